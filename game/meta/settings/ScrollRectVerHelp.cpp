#include "game/meta/settings/ScrollRectVerHelp.h"

#include <cmath>

#include "game/meta/home/HomeManager.h"
#include "game/meta/settings/ScrollRectHorHelp.h"

namespace game {

void ScrollRectVerHelp::OnBeginDrag(engine::PointerEventData& data) {
    if (ScrollRectHorHelp* strip = ScrollRectHorHelp::Instance()) {
        strip->OnBeginDrag(data);
    }
    mouseStart = data.pressPosition.y;
    engine::ScrollRect::OnBeginDrag(data);
}

void ScrollRectVerHelp::OnDrag(engine::PointerEventData& data) {
    if (ScrollRectHorHelp* strip = ScrollRectHorHelp::Instance()) {
        strip->OnDrag(data);
    }
    if (HomeManager* home = HomeManager::Instance()) {
        if (home->homeState == HomeState::hor) {
            return;
        }
        if (std::fabs(mouseStart - data.position.y) > gap) {
            home->homeState = HomeState::ver;
        }
    }
    engine::ScrollRect::OnDrag(data);
}

void ScrollRectVerHelp::OnEndDrag(engine::PointerEventData& data) {
    if (ScrollRectHorHelp* strip = ScrollRectHorHelp::Instance()) {
        strip->OnEndDrag(data);
    }
    if (HomeManager* home = HomeManager::Instance()) {
        home->homeState = HomeState::normal;
    }
    engine::ScrollRect::OnEndDrag(data);
}

}  // namespace game
