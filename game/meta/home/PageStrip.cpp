/*
 * Turns a horizontal drag into movement of the content and, at its end, into a page change.
 * OnBeginDrag records the start of the finger and of the content, OnDrag places the content
 * relative to both, and OnEndDrag either sets a new page or eases back. HomeManager's homeState
 * decides who owns the drag: hor is claimed here, ver makes the strip stand aside. The page itself
 * comes from the subclass through Page and SetPage.
 */
#include "game/meta/home/PageStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/screen/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/meta/home/HomeManager.h"
#include "game/services/events/EventCenter.h"

namespace game {

namespace {

constexpr float kMoveDuration = 0.3f;
constexpr int kPageShare = 4;  // tenths of the screen width a swipe must pass to turn a page

}  // namespace

void PageStrip::Awake() {
    // The strip moves only by this component's hand, never by the scroll view's own drag or inertia.
    setHorizontal(false);
    setVertical(false);
    setInertia(false);
    setMovementType(MovementType::Unrestricted);
    // The division is between integers: a width of 1085 pixels gives 108. The dead zone stays in
    // screen pixels, like the pointer positions it is compared with.
    ScreenKey = static_cast<float>(engine::Screen::Get().width() / 10);
}

void PageStrip::OnEnable() {
    EventCenter::AddListener(this, EventType::PageSwitch, CallBack::Of(this, &PageStrip::MoveToIndex));
}

void PageStrip::OnDisable() {
    EventCenter::RemoveListener(EventType::PageSwitch, CallBack::Of(this, &PageStrip::MoveToIndex));
    engine::ScrollRect::OnDisable();
}

float PageStrip::PixelsToUnits(float pixels) const {
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // At a scale factor of 1.5, 150 pixels become 100 units. A scale of zero or less would break
    // the division, so the pixels are then returned unchanged.
    return scale > 0.f ? pixels / scale : pixels;
}

void PageStrip::OnBeginDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnBeginDrag(data);
    // From where the finger went down: the drag only begins once it has moved past the threshold.
    mouseStart = data.pressPosition.x;
    contentX = content() ? content()->anchoredPosition().x : 0.f;
}

void PageStrip::OnDrag(engine::PointerEventData& data) {
    HomeManager* home = HomeManager::Instance();
    if (!home || home->homeState == HomeState::ver || !content()) {
        return;
    }
    // Positive when the finger has moved left.
    const float d = mouseStart - data.position.x;
    if (std::fabs(d) <= ScreenKey) {
        return;
    }
    home->homeState = HomeState::hor;
    // An ease still running from an earlier page change would keep pulling the content away from
    // the finger.
    engine::Tweens::Kill(engine::TweenId(content()));
    // The dead zone is taken off the distance so that the content does not jump when the drag gets
    // through it: with ScreenKey 72 and d 100, it moves by 28 pixels.
    const float s = d > 0.f ? ScreenKey : -ScreenKey;
    const float x = std::clamp(contentX - PixelsToUnits(d - s), width * static_cast<float>(LowestPage()),
                               width * static_cast<float>(HighestPage()));
    content()->setAnchoredPosition({x, content()->anchoredPosition().y});
}

void PageStrip::OnEndDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnEndDrag(data);
    HomeManager* home = HomeManager::Instance();
    if (!home || home->homeState == HomeState::ver) {
        return;
    }
    home->homeState = HomeState::normal;
    const float d = mouseStart - data.position.x;
    // With ScreenKey at 72 the finger must end more than 288 pixels from its start. Only the end
    // position counts, so a drag that comes back turns no page.
    if (std::fabs(d) > kPageShare * ScreenKey) {
        const int page = Page();
        SetPage(d > 0.f ? std::max(page - 1, LowestPage()) : std::min(page + 1, HighestPage()));
    } else {
        MoveToIndex();
    }
}

void PageStrip::MoveToIndex() {
    if (!HomeManager::Instance() || !content()) {
        return;
    }
    // The new tween carries the same id that is killed here and in OnDrag, so at most one ease
    // drives the content and a drag can interrupt it.
    engine::Tweens::Kill(engine::TweenId(content()));
    engine::Tweens::AnchorPosX(content(), width * static_cast<float>(Page()), kMoveDuration)
        .SetId(engine::TweenId(content()));
}

}  // namespace game
