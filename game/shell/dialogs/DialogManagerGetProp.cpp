// The dialog manager's openers of the item reward popup, beside the popup.
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/dialogs/WindowGetProp.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// The popup made under the full-screen layer, or null (logged) when the template is missing or broken.
WindowGetProp* MakeGetProp(DialogManager& manager) {
    engine::GameObject* object = manager.PrepareUnderFullScreen(manager.GetPropPrefab);
    WindowGetProp* popup = object ? object->GetComponent<WindowGetProp>() : nullptr;
    if (!popup) {
        LogManager::Error(LogTags::DIALOG, "DialogManager > ShowGetProp: no popup from template {0}",
                          manager.GetPropPrefab);
        if (object) {
            engine::Engine::Get().Destroy(object);
        }
    }
    return popup;
}

}  // namespace

void DialogManager::ShowGetProp(InventoryItemType sp, int count, Action cancel) {
    WindowGetProp* popup = MakeGetProp(*this);
    if (!popup) {
        // The reward was granted already; the caller's chain goes on without the picture.
        if (cancel) {
            cancel();
        }
        return;
    }
    const auto* images = engine::Engine::Get().FindObjectOfType<GameImageResource>(true);
    popup->Init(sp, count, std::move(cancel), images);
}

void DialogManager::ShowGetProp(engine::SpritePtr sp) {
    if (WindowGetProp* popup = MakeGetProp(*this)) {
        popup->Init1(std::move(sp));
    }
}

}  // namespace game
