/*
 * Binds the strip to HomeManager, whose index is both the page it reads and the page it sets. The
 * strip enabled last is the one Instance() returns, and it stays so while disabled, until
 * destroyed.
 */
#include "game/meta/home/ScrollRectHor.h"

#include "game/meta/home/HomeManager.h"

namespace game {

void ScrollRectHor::OnEnable() {
    instance_ = this;
    PageStrip::OnEnable();
}

void ScrollRectHor::OnDestroy() {
    // Another strip may have taken the slot since, and must keep it.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

int ScrollRectHor::Page() const {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->GetIndex() : 0;
}

void ScrollRectHor::SetPage(int page) {
    if (HomeManager* home = HomeManager::Instance()) {
        home->SetIndex(page);
    }
}

int ScrollRectHor::LowestPage() const {
    return HomeManager::kMinIndex;
}

int ScrollRectHor::HighestPage() const {
    return HomeManager::kMaxIndex;
}

}  // namespace game
