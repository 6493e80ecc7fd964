// The dialog manager's openers of the chest and collect-all popups, beside the popups.
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/rewards/OpenBox.h"
#include "game/meta/rewards/WindowGetAllProp.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// Returns null both when the template gives no object and when its root lacks the component T. In
// the second case the object is destroyed, so that no dead popup is left under the full-screen
// parent. Callers have to handle null.
template <typename T>
T* MakeFullScreen(DialogManager& manager, const char* templateName) {
    engine::GameObject* object = manager.PrepareUnderFullScreen(templateName);
    T* popup = object ? object->GetComponent<T>() : nullptr;
    if (!popup) {
        LogManager::Error(LogTags::DIALOG, "DialogManager > no popup from template {0}", templateName);
        if (object) {
            engine::Engine::Get().Destroy(object);
        }
    }
    return popup;
}

// May be null; both popups accept that and show their items without new pictures.
const GameImageResource* Images() {
    return engine::Engine::Get().FindObjectOfType<GameImageResource>(true);
}

}  // namespace

void DialogManager::ShowBox(int index, engine::Vector3 startPOs,
                            const std::map<InventoryItemType, int>& reward, Action ac) {
    LogManager::Debug(LogTags::DIALOG, "DialogManager > ShowBox {0}", index);
    OpenBox* box = MakeFullScreen<OpenBox>(*this, "OpenBox");
    if (!box) {
        // The rewards were granted already; the ladder refreshes as it would behind the dark screen.
        if (ac) {
            ac();
        }
        return;
    }
    // The map becomes a list in key order, whose positions then match the chest's slots. The
    // action is handed over and runs once the screen is fully dark.
    box->Init(index, startPOs, OpenBox::Rewards(reward.begin(), reward.end()), std::move(ac), Images());
}

void DialogManager::ShowGetAllPropDialog(const std::map<InventoryItemType, int>& dic, int type,
                                         Action cancel) {
    LogManager::Debug(LogTags::DIALOG, "DialogManager > ShowGetAllPropDialog {0}", type);
    WindowGetAllProp* popup = MakeFullScreen<WindowGetAllProp>(*this, "WindowGetAllProp");
    // With no popup there is no close button to run the cancel action, so it runs here at once and
    // whatever waits for it still goes on.
    if (!popup) {
        if (cancel) {
            cancel();
        }
        return;
    }
    popup->Init(dic, type, std::move(cancel), Images());
}

}  // namespace game
