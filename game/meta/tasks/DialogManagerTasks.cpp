// The dialog manager's opener of the tasks window, beside the window.
#include "game/meta/tasks/WindowTask.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowTaskDialog() {
    ShowPopup<WindowTask>("WindowTask", "taskus", "Task",
                          [&](WindowTask& w) { w.ArrangePopup(UiCamera.get()); });
}

}  // namespace game
