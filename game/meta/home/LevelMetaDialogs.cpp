/*
 * Carries calls made through ILevelMetaDialogs to the DialogManager on the same object. Awake
 * registers this component as the implementation and OnDestroy withdraws it. In between, each
 * opener goes through WithManager, which looks the manager up anew at every call.
 */
#include "game/meta/home/LevelMetaDialogs.h"

#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// The dialog manager of the layer this component sits on.
template <typename Open>
void WithManager(engine::Component& self, Open&& open) {
    // Without a manager the call does nothing: the callback is neither passed on nor run.
    if (DialogManager* manager = self.GetComponent<DialogManager>()) {
        open(*manager);
    }
}

}  // namespace

void LevelMetaDialogs::Awake() {
    ILevelMetaDialogs::Register(this);
}

void LevelMetaDialogs::OnDestroy() {
    ILevelMetaDialogs::Unregister(this);
}

void LevelMetaDialogs::ShowShopDialog(Action afterClose) {
    // Capturing by reference is enough because WithManager runs the lambda before it returns.
    WithManager(*this, [&](DialogManager& m) { m.ShowShopDialog(std::move(afterClose)); });
}

void LevelMetaDialogs::ShowBallDialog(Action afterClose) {
    WithManager(*this, [&](DialogManager& m) { m.ShowBallDialog(std::move(afterClose)); });
}

void LevelMetaDialogs::ShowPassDialog() {
    WithManager(*this, [](DialogManager& m) { m.ShowPassDialog(); });
}

void LevelMetaDialogs::ShowWinningStreakDialog() {
    WithManager(*this, [](DialogManager& m) { m.ShowWinningStreakDialog(); });
}

void LevelMetaDialogs::ShowBeginnerGiftDialog() {
    WithManager(*this, [](DialogManager& m) { m.ShowBeginnerGiftDialog(); });
}

void LevelMetaDialogs::ShowHelpDialog(Action cancel) {
    WithManager(*this, [&](DialogManager& m) { m.ShowHelpDialog(std::move(cancel)); });
}

}  // namespace game
