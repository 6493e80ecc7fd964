// The dialog manager's openers of the gold pass page and its purchase dialog, beside them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/pass/PassScroll.h"
#include "game/meta/pass/VIPPASS.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

// PassScroll builds itself in its own Start, so nothing has to be called on the page here; the
// method only makes sure the component is there.
void DialogManager::ShowPassDialog() {
    LogManager::Debug(LogTags::DIALOG, "DialogManager > Pass Button Clicked");
    engine::GameObject* page = PrepareUnderFullScreen("PassScroll");
    if (!page || !page->GetComponent<PassScroll>()) {
        LogManager::Error(LogTags::DIALOG,
                          "DialogManager > ShowPassDialog: no page from template PassScroll");
        // An object without PassScroll would also be without the page's Close, so it is destroyed
        // rather than left on screen.
        if (page) {
            engine::Engine::Get().Destroy(page);
        }
    }
}

void DialogManager::ShowVIPPASSDialog() {
    ShowFullScreenPopup<VIPPASS>("VIPPASS", "VIPPASS", "VIPPASS",
                                 [&](VIPPASS& d) { d.ArrangePopup(UiCamera.get()); });
}

}  // namespace game
