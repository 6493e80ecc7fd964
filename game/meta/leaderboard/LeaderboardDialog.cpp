/*
 * Runs the leaderboard window: its tabs, its request for rows and its fit to the screen.
 * ArrangeDialog must come first, since it stores the camera, the manager and the canvas size that
 * the other methods read. It opens the first tab, asks the helper for rows at once, then starts
 * one routine for the server request and one that watches the orientation. Both answers come back
 * through the same callback into the global panel.
 */
#include "game/meta/leaderboard/LeaderboardDialog.h"

#include <algorithm>

#include "engine/routine/Yield.h"
#include "engine/screen/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/meta/leaderboard/LeaderboardInnerPanel.h"
#include "game/meta/leaderboard/LeaderboardPanel.h"
#include "game/services/HelperLocator.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

constexpr float kFirstRequestWait = 0.2f;
constexpr float kOrientationCheck = 0.1f;
constexpr float kShortScreenRatio = 1.5f;
constexpr float kShortScreenCut = 80.f;
constexpr int kLastSeasonTab = 3;

}  // namespace

// The callback carries a reference instead of a bare pointer, because the helper may call it after
// the dialog is destroyed; it then does nothing.
LeaderboardHelper::LeaderboardUpdater LeaderboardDialog::Updater() {
    engine::Ref<LeaderboardDialog> self(this);
    return
        [self](const LeaderboardHelper::Rows& global, int myGlobalOrder, const LeaderboardHelper::Rows& last,
               int myLastOrder, const LeaderboardHelper::Rows& local, int myLocalOrder) {
            if (LeaderboardDialog* dialog = self.get()) {
                dialog->LeaderboardUpdater(global, myGlobalOrder, last, myLastOrder, local, myLocalOrder);
            }
        };
}

void LeaderboardDialog::ArrangeDialog(DialogManager* dialogManager, engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    UiCamera = uiCamera;
    _currentDialogManager = dialogManager;
    _isPortrait = OrientationManager::IsPortrait(uiCamera);
    if (auto* rect = DialogCanvasRect.get()) {
        // Taken before the first resize, because ResizeDialogCanvas works from this size each
        // time. Repeated turns of the device therefore don't add up their cuts.
        _originalCanvasRectSize = rect->sizeDelta();
    }
    if (auto* holder = InnerPanelHolder.get()) {
        holder->SetActive(true);
    }
    // Opening the tab also sets up its panel, so rows that arrive from the next call can be shown
    // straight away.
    OnTabSelected(0);
    HelperLocator::LeaderboardHelper().GetLeaderboardImmediately(Updater());
    StartCoroutine(GetListFromServer(), "GetListFromServer");
    ResizeDialogCanvas();
    StartCoroutine(WatchOrientation(), "WatchOrientation");
}

// The short wait applies only with a connection; without one the request is made at the routine's
// first step.
engine::Routine LeaderboardDialog::GetListFromServer() {
    if (NetworkHelper::CanConnect()) {
        co_yield engine::WaitForSeconds{kFirstRequestWait};
    }
    HelperLocator::LeaderboardHelper().RequestLeaderboard(Updater());
}

engine::Routine LeaderboardDialog::WatchOrientation() {
    for (;;) {
        co_yield engine::WaitForSeconds{kOrientationCheck};
        const bool portrait = OrientationManager::IsPortrait(UiCamera.get());
        // Resizes only on a change, so the canvas is not laid out again ten times a second.
        if (portrait != _isPortrait) {
            _isPortrait = portrait;
            ResizeDialogCanvas();
        }
    }
}

void LeaderboardDialog::ResizeDialogCanvas() {
    engine::RectTransform* rect = DialogCanvasRect.get();
    if (!rect) {
        return;
    }
    if (!_isPortrait) {
        rect->setSizeDelta(_originalCanvasRectSize);
        return;
    }
    const auto& screen = engine::Screen::Get();
    // At least 1, so that the ratio below never divides by zero.
    const float w = static_cast<float>(std::max(1, screen.width()));
    const float h = static_cast<float>(std::max(1, screen.height()));
    // Long side over short side, so 1536 x 2048 gives 1.33 and loses 80 units of height, while
    // 1080 x 1920 gives 1.78 and keeps its size.
    if (std::max(w, h) / std::min(w, h) <= kShortScreenRatio) {
        rect->setSizeDelta({_originalCanvasRectSize.x, _originalCanvasRectSize.y - kShortScreenCut});
    }
}

void LeaderboardDialog::OnTabSelected(int tabId) {
    // The panel is set up before it is shown, since its SetActive relies on that state. An id
    // outside the list sets up nothing, and the loop below then hides all the panels.
    if (tabId >= 0 && tabId < static_cast<int>(InnerPanels.size())) {
        if (LeaderboardInnerPanel* panel = InnerPanels[static_cast<std::size_t>(tabId)].get()) {
            panel->InitPanel();
        }
    }
    AudioManager::Play(AudioTag::UiClick);
    for (std::size_t i = 0; i < InnerPanels.size(); ++i) {
        if (LeaderboardInnerPanel* panel = InnerPanels[i].get()) {
            panel->SetActive(static_cast<int>(i) == tabId);
        }
    }
}

void LeaderboardDialog::OpenLastSeason() {
    if (auto* holder = InnerPanelHolder.get()) {
        holder->SetActive(false);
    }
    OnTabSelected(kLastSeasonTab);
}

void LeaderboardDialog::CloseLastSeason() {
    if (auto* holder = InnerPanelHolder.get()) {
        holder->SetActive(true);
    }
    OnTabSelected(0);
}

void LeaderboardDialog::OnInviteClicked() {
    AudioManager::Play(AudioTag::UiClick);
    CancelClicked();
}

void LeaderboardDialog::OnFacebookConnectClicked() {
    AudioManager::Play(AudioTag::UiClick);
    // Copied out of the dialog because the action is tied to its closing: it must not reach back
    // into this object, and the manager itself may be gone too.
    engine::Ref<DialogManager> manager = _currentDialogManager;
    CloseAndExecute([manager] {
        if (!NetworkHelper::CanConnect()) {
            if (DialogManager* d = manager.get()) {
                d->ShowNoConnectionDialog();
            }
        }
    });
}

// The last-season and local lists are accepted to fit the callback's signature and ignored.
void LeaderboardDialog::LeaderboardUpdater(const LeaderboardHelper::Rows& global, int myGlobalOrder,
                                           const LeaderboardHelper::Rows&, int,
                                           const LeaderboardHelper::Rows&, int) {
    if (LeaderboardPanel* panel = GlobalPanel.get()) {
        panel->PopulateRowData(global, myGlobalOrder);
    }
}

void LeaderboardDialog::OnDestroy() {
    GlobalPanel = nullptr;
}

}  // namespace game
