// The dialog manager's openers of the shop, the limited-time pack and the booster bag.
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/shop/BeginnerGift.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/shop/WindowProps.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// The page root's second child, its first child, that one's first child: the scroll view's content.
Shop* FindShop(engine::GameObject* page) {
    // A missing page or child turns the pointer null and it stays null for the remaining steps, so
    // a prefab with another layout yields no shop instead of a bad index.
    engine::Transform* t = page ? page->transform() : nullptr;
    for (int index : {1, 0, 0}) {
        t = t && t->childCount() > index ? t->GetChild(index) : nullptr;
    }
    return t ? t->gameObject()->GetComponent<Shop>() : nullptr;
}

}  // namespace

void DialogManager::ShowShopDialog(Action afterClose) {
    LogManager::Debug(LogTags::DIALOG, "DialogManager > Shop Button Clicked");
    engine::GameObject* page = PrepareUnderFullScreen(ShopUsDialogPrefab);
    Shop* shop = FindShop(page);
    if (!shop) {
        LogManager::Error(LogTags::DIALOG, "DialogManager > {0} has no shop; nothing opens",
                          ShopUsDialogPrefab);
        // The page was already prepared, so it has to be removed again; afterClose still runs, and
        // a caller waiting on it is not left hanging.
        if (page) {
            engine::Engine::Get().Destroy(page);
        }
        if (afterClose) {
            afterClose();
        }
        return;
    }
    // The shop sits three levels below the page root, so it is told which object is the whole
    // page.
    shop->parent = page;
    if (afterClose) {
        // The shop's own Cancel is moved into the new action before the assignment replaces it,
        // and runs first; without an afterClose it stays untouched.
        shop->Cancel = [before = std::move(shop->Cancel), after = std::move(afterClose)] {
            if (before) {
                before();
            }
            after();
        };
    }
}

void DialogManager::ShowBeginnerGiftDialog(Action Cancel) {
    ShowPopup<BeginnerGift>(
        "BeginnerGift", "BeginnerGift", "BeginnerGift",
        [&](BeginnerGift& w) {
            w.ArrangePopup(UiCamera.get());
            // Copied, not moved, because the same action is passed again below as the popup's
            // cancel; the dialog's copy serves the purchase path.
            w.Cancel = Cancel;
        },
        nullptr, Cancel);
}

void DialogManager::ShowPropsDialog() {
    ShowPopup<WindowProps>("WindowProps", "propsus", "Props",
                           [&](WindowProps& w) { w.ArrangePopup(UiCamera.get()); });
}

}  // namespace game
