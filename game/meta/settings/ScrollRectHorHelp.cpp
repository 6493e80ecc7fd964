#include "game/meta/settings/ScrollRectHorHelp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/screen/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/home/HomeManager.h"
#include "game/services/events/EventCenter.h"

namespace game {

namespace {

constexpr float kMoveDuration = 0.3f;
constexpr int kPageShare = 4;  // tenths of the screen width a swipe must pass to turn a page

}  // namespace

void ScrollRectHorHelp::Awake() {
    // Only this component moves the strip; the scroll view's own drag and inertia stay off.
    setHorizontal(false);
    setVertical(false);
    setInertia(false);
    setMovementType(MovementType::Unrestricted);
    ScreenKey = static_cast<float>(engine::Screen::Get().width() / 10);
}

void ScrollRectHorHelp::OnEnable() {
    instance_ = this;
    if (HomeManager* home = HomeManager::Instance()) {
        home->SetHelpIndex(kFirstPage);
    }
    EventCenter::AddListener(this, EventType::PageSwitch,
                             CallBack::Of(this, &ScrollRectHorHelp::MoveToIndex));
    // The window opens on its first page, already in place.
    if (content()) {
        content()->setAnchoredPosition(
            {width * static_cast<float>(kFirstPage), content()->anchoredPosition().y});
    }
}

void ScrollRectHorHelp::OnDisable() {
    EventCenter::RemoveListener(EventType::PageSwitch, CallBack::Of(this, &ScrollRectHorHelp::MoveToIndex));
    engine::ScrollRect::OnDisable();
}

void ScrollRectHorHelp::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void ScrollRectHorHelp::OnBeginDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnBeginDrag(data);
    mouseStart = data.pressPosition.x;
    contentX = content() ? content()->anchoredPosition().x : 0.f;
}

void ScrollRectHorHelp::OnDrag(engine::PointerEventData& data) {
    HomeManager* home = HomeManager::Instance();
    if (!home || home->homeState == HomeState::ver || !content()) {
        return;
    }
    const float d = mouseStart - data.position.x;
    if (std::fabs(d) <= ScreenKey) {
        return;
    }
    home->homeState = HomeState::hor;
    engine::Tweens::Kill(engine::TweenId(content()));
    const float s = d > 0.f ? ScreenKey : -ScreenKey;
    const float x = std::clamp(contentX - (d - s), -width, 2.f * width);
    content()->setAnchoredPosition({x, content()->anchoredPosition().y});
}

void ScrollRectHorHelp::OnEndDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnEndDrag(data);
    HomeManager* home = HomeManager::Instance();
    if (!home || home->homeState == HomeState::ver) {
        return;
    }
    home->homeState = HomeState::normal;
    LogManager::Debug(LogTags::GENERAL, "ScrollRectHorHelp > help page {0}", home->GetHelpIndex());
    const float d = mouseStart - data.position.x;
    const int page = home->GetHelpIndex();
    if (std::fabs(d) > kPageShare * ScreenKey) {
        if (d > 0.f) {
            home->SetHelpIndex(page == kLastPage ? page : page - 1);
        } else {
            home->SetHelpIndex(page == kFirstPage ? page : page + 1);
        }
    } else {
        MoveToIndex();
    }
}

void ScrollRectHorHelp::MoveToIndex() {
    HomeManager* home = HomeManager::Instance();
    if (!home || !content()) {
        return;
    }
    engine::Tweens::Kill(engine::TweenId(content()));
    engine::Tweens::AnchorPosX(content(), width * static_cast<float>(home->GetHelpIndex()), kMoveDuration)
        .SetId(engine::TweenId(content()));
    LogManager::Debug(LogTags::GENERAL, "ScrollRectHorHelp > moving to help page {0}", home->GetHelpIndex());
}

}  // namespace game
