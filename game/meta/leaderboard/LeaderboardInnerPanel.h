#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/meta/leaderboard/LeaderboardPanelType.h"

namespace game {

// One tab's panel of the leaderboard dialog. Only the global list is filled; the other tabs show their
// notice that nothing could be loaded.
class LeaderboardInnerPanel : public engine::Component {
public:
    LeaderboardPanelType PanelType = LeaderboardPanelType::Global;
    engine::Ref<engine::GameObject> NoConnectionWarningGo;
    engine::Ref<engine::GameObject> IlvoLoadingGo;
    int MyOrder = 0;
    bool _didSentEvt = false;

    virtual void InitPanel() {}
    // Shows the panel when it is the selected tab's, else hides it.
    virtual void SetActive(bool select);
    void SendEvt() { _didSentEvt = true; }
};

}  // namespace game
