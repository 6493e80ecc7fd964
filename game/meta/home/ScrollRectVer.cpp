/*
 * Lets a vertical view and the horizontal strip compete for one drag through HomeManager's
 * homeState. Every drag event goes to the strip first and then to this view. Whichever passes its
 * own dead zone first sets the state, and the other then stops responding until the drag ends.
 */
#include "game/meta/home/ScrollRectVer.h"

#include <cmath>

#include "game/meta/home/HomeManager.h"
#include "game/meta/home/ScrollRectHor.h"

namespace game {

PageStrip* ScrollRectVer::Strip() const {
    return ScrollRectHor::Instance();
}

void ScrollRectVer::OnBeginDrag(engine::PointerEventData& data) {
    if (PageStrip* strip = Strip()) {
        strip->OnBeginDrag(data);
    }
    mouseStart = data.pressPosition.y;
    engine::ScrollRect::OnBeginDrag(data);
}

void ScrollRectVer::OnDrag(engine::PointerEventData& data) {
    if (PageStrip* strip = Strip()) {
        strip->OnDrag(data);
    }
    HomeManager* home = HomeManager::Instance();
    if (home) {
        if (home->homeState == HomeState::hor) {
            return;
        }
        // With gap at 20, a vertical move of 21 pixels claims the drag. Before that the view
        // already scrolls, as long as the strip has not claimed it.
        if (std::fabs(mouseStart - data.position.y) > gap && home->homeState != HomeState::ver) {
            home->homeState = HomeState::ver;
        }
    }
    engine::ScrollRect::OnDrag(data);
}

void ScrollRectVer::OnEndDrag(engine::PointerEventData& data) {
    if (PageStrip* strip = Strip()) {
        strip->OnEndDrag(data);
    }
    if (HomeManager* home = HomeManager::Instance()) {
        // Reset only after the strip's OnEndDrag, which must still see ver to leave the page
        // alone.
        home->homeState = HomeState::normal;
    }
    engine::ScrollRect::OnEndDrag(data);
}

}  // namespace game
