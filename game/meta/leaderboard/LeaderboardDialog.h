#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/leaderboard/LeaderboardHelper.h"

namespace game {

class DialogManager;
class LeaderboardInnerPanel;
class LeaderboardPanel;

// The global ranking the backend returns, with tabs; only the global list is filled. Its request's
// reply, its waits and its orientation check all stop with the dialog: a reply after the close still
// fills the helper's cache but touches nothing here.
class LeaderboardDialog : public DialogScript {
public:
    engine::Ref<engine::RectTransform> DialogCanvasRect;
    std::vector<engine::Ref<LeaderboardInnerPanel>> InnerPanels;
    engine::Ref<LeaderboardPanel> GlobalPanel;
    engine::Ref<engine::GameObject> InnerPanelHolder;
    engine::Ref<DialogManager> _currentDialogManager;
    engine::Ref<engine::Camera> UiCamera;
    bool _isPortrait = true;
    engine::Vector2 _originalCanvasRectSize;

    void ArrangeDialog(DialogManager* dialogManager, engine::Camera* uiCamera);
    void OnTabSelected(int tabId);
    void OpenLastSeason();
    void CloseLastSeason();
    void OnInviteClicked();
    void OnFacebookConnectClicked();
    void BackButtonClicked() override { CancelClicked(); }
    void LeaderboardUpdater(const LeaderboardHelper::Rows& global, int myGlobalOrder,
                            const LeaderboardHelper::Rows& globalLastSeason, int myGlobalLastSeasonOrder,
                            const LeaderboardHelper::Rows& local, int myLocalOrder);
    void ResizeDialogCanvas();
    void OnDestroy() override;

private:
    LeaderboardHelper::LeaderboardUpdater Updater();
    engine::Routine GetListFromServer();
    engine::Routine WatchOrientation();
};

}  // namespace game
