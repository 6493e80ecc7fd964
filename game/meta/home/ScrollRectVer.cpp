#include "game/meta/home/ScrollRectVer.h"

#include <cmath>

#include "game/meta/home/HomeManager.h"
#include "game/meta/home/ScrollRectHor.h"

namespace game {

void ScrollRectVer::OnBeginDrag(engine::PointerEventData& data) {
    if (ScrollRectHor* strip = ScrollRectHor::Instance()) {
        strip->OnBeginDrag(data);
    }
    mouseStart = data.pressPosition.y;
    engine::ScrollRect::OnBeginDrag(data);
}

void ScrollRectVer::OnDrag(engine::PointerEventData& data) {
    if (ScrollRectHor* strip = ScrollRectHor::Instance()) {
        strip->OnDrag(data);
    }
    HomeManager* home = HomeManager::Instance();
    if (home) {
        if (home->homeState == HomeState::hor) {
            return;
        }
        if (std::fabs(mouseStart - data.position.y) > gap && home->homeState != HomeState::ver) {
            home->homeState = HomeState::ver;
        }
    }
    engine::ScrollRect::OnDrag(data);
}

void ScrollRectVer::OnEndDrag(engine::PointerEventData& data) {
    if (ScrollRectHor* strip = ScrollRectHor::Instance()) {
        strip->OnEndDrag(data);
    }
    if (HomeManager* home = HomeManager::Instance()) {
        home->homeState = HomeState::normal;
    }
    engine::ScrollRect::OnEndDrag(data);
}

}  // namespace game
