// The Show... operations of dialogs that are not part of the game yet. Each logs that its dialog is
// missing and shows nothing, so callers link and run. When a dialog arrives, its Show... moves beside
// it (level/windows, meta/<feature>, or the shell's own dialogs) and leaves this file.
#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

void Missing(const char* operation) {
    LogManager::Warning(LogTags::DIALOG, "DialogManager > {0}: this dialog is not part of the game yet",
                        operation);
}

}  // namespace

// Shell dialogs: splash notices, support, nickname.
void DialogManager::ShowSupportSentDialog() {
    Missing("ShowSupportSentDialog");
}
void DialogManager::ShowChangeNameSuccessDialog(Action) {
    Missing("ShowChangeNameSuccessDialog");
}


// Meta game.

}  // namespace game
