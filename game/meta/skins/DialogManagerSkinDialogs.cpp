// The dialog manager's openers of the ball-skin page and of its purchase confirmation.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/meta/skins/HomeBall.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/dialogs/WindowBall.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

// Opens the page through PrepareUnderFullScreen and gives afterClose to the HomeBall view found in
// it. Without that view nothing could run the callback, so the page is dropped.
void DialogManager::ShowBallDialog(Action afterClose) {
    LogWord("Ball");
    engine::GameObject* page = PrepareUnderFullScreen("WindowBall");
    HomeBall* view = page ? page->GetComponentInChildren<HomeBall>(true) : nullptr;
    if (!view) {
        DropBroken(page, "WindowBall");
        return;
    }
    if (auto* shell = page->GetComponent<WindowBall>()) {
        shell->ArrangePopup(UiCamera.get());
    }
    if (afterClose) {
        // The stored action moves into the new one, so a callback added later joins the earlier
        // one instead of replacing it. With A added and then B, HomeBall::Close runs A, then B.
        Action before = std::move(view->UpdateBall);
        view->UpdateBall = [before = std::move(before), afterClose = std::move(afterClose)] {
            if (before) {
                before();
            }
            afterClose();
        };
    }
}

void DialogManager::ShowConfirmDialog(const std::string& sp, int Diamond, Action onCancelButtonClicked,
                                      Action onOKButtonClicked) {
    LevelManager* level = LevelManager::Instance();
    // With no level controller or image resource the popup still opens, just with a null sprite.
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    engine::SpritePtr sprite = images ? images->GetBallSprite(sp) : nullptr;
    // The arranging lambda borrows locals by reference, so it must not outlive this call. The OK
    // action goes in ahead of the cancel one, the reverse of this method's parameters.
    ShowFullScreenPopup<WindowConfirm>(
        "WindowConfirm", "Confirm", "Confirm",
        [&](WindowConfirm& w) { w.ArrangePopup(UiCamera.get(), sprite, Diamond); },
        std::move(onOKButtonClicked), std::move(onCancelButtonClicked));
}

}  // namespace game
