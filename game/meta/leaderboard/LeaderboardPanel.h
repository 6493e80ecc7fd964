#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/leaderboard/GameObjectPool.h"
#include "game/meta/leaderboard/LeaderboardInnerPanel.h"
#include "game/meta/leaderboard/LeaderboardRowView.h"
#include "game/meta/leaderboard/MyLeaderBoardRowView.h"
#include "game/services/persistence/LeaderboardRowData.h"

namespace game {

// The global list: a virtual list of rows 120 units high. Only the rows near the visible part exist;
// they come from a small pool and go back to it as the list scrolls, at most five a frame.
class LeaderboardPanel : public LeaderboardInnerPanel {
public:
    static constexpr float kRowHeight = 120.f;
    static constexpr float kStartOffset = 4.f;
    static constexpr int kRowsAbove = 8;
    static constexpr int kRowsBelow = 6;
    static constexpr int kMaxArrangesPerFrame = 5;

    engine::Ref<GameObjectPool> LeaderboardRowViewPool;
    engine::Ref<engine::RectTransform> ScrollContent;
    engine::Ref<MyLeaderBoardRowView> MyRow;
    std::vector<LeaderboardRowData> Users;

    float _poolRemoveLimit = 240.f;
    float _poolAddLimit = 120.f;
    bool _didEverSelected = false;
    bool _isSelected = false;
    bool _isInited = false;
    bool _updateCompleted = false;
    // The offset that would bring the player's row to the middle (computed, not applied).
    float _myRowOffset = 0.f;

    void InitPanel() override;
    void SetActive(bool select) override;
    void PopulateRowData(const std::vector<LeaderboardRowData>& list, int myOrder);
    void Update() override;

    // Row views alive now, top to bottom.
    const std::deque<engine::Ref<LeaderboardRowView>>& RowViews() const { return _rowViews; }
    // One pass at the edges of the list; true when it added or dropped a row.
    bool ArrangeRows();

private:
    void InitLeaderboard();
    void CreateRowViews();
    void CreateSingleRowView(int rowNumber, bool addToEnd);
    void RecycleRow(LeaderboardRowView* row);
    void ArrangeNoConnectionView();
    float VisibleHeight() const;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _scrollContentParentRect;
    std::deque<engine::Ref<LeaderboardRowView>> _rowViews;
    std::optional<std::vector<LeaderboardRowData>> _waitedList;
    int _waitedOrder = 0;
};

}  // namespace game
