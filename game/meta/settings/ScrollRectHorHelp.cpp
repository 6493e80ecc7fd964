/*
 * Gives the shared page strip its page number, which is kept in the home manager, and registers
 * this strip for the vertical scrollers to find.
 */
#include "game/meta/settings/ScrollRectHorHelp.h"

#include "engine/core/RectTransform.h"
#include "game/meta/home/HomeManager.h"

namespace game {

void ScrollRectHorHelp::OnEnable() {
    instance_ = this;
    // Reset before the base class enables, so Page() already answers 2 there.
    if (HomeManager* home = HomeManager::Instance()) {
        home->SetHelpIndex(kFirstPage);
    }
    PageStrip::OnEnable();
    // The window opens on its first page, already in place.
    if (content()) {
        // At width 640 page 2 stands at x = 1280; y is kept.
        content()->setAnchoredPosition(
            {width * static_cast<float>(kFirstPage), content()->anchoredPosition().y});
    }
}

void ScrollRectHorHelp::OnDestroy() {
    // A newer strip may hold the slot by now; leave that one registered.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

int ScrollRectHorHelp::Page() const {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->GetHelpIndex() : kFirstPage;
}

void ScrollRectHorHelp::SetPage(int page) {
    if (HomeManager* home = HomeManager::Instance()) {
        home->SetHelpIndex(page);
    }
}

}  // namespace game
