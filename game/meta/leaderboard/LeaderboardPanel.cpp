/*
 * Shows a long ranking with a few row views that are reused while it scrolls. PopulateRowData
 * stores the list, builds the rows around the player's place and sizes the content for the full
 * list. Update then lets ArrangeRows move rows between the two ends and the pool. Rows that arrive
 * before InitPanel are kept and shown once it has run. The deque of views stays in row order
 * without gaps, which the work at its ends depends on.
 */
#include "game/meta/leaderboard/LeaderboardPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/NetworkHelper.h"

namespace game {

void LeaderboardPanel::InitPanel() {
    InitLeaderboard();
    if (_waitedList) {
        LogManager::Debug(LogTags::DIALOG, "LeaderboardPanel > showing the rows that came before the set-up");
        // Moved out and cleared first, so the next InitPanel does not show the same old rows
        // again.
        std::vector<LeaderboardRowData> list = std::move(*_waitedList);
        _waitedList.reset();
        PopulateRowData(list, _waitedOrder);
    }
}

void LeaderboardPanel::InitLeaderboard() {
    // This block runs once; stopping the scroll and refreshing the notice happen each time the tab
    // is opened.
    if (!_isInited) {
        _isInited = true;
        if (ScrollContent) {
            _scrollContentParentRect = dynamic_cast<engine::RectTransform*>(ScrollContent->parent());
        }
        _scrollRect = gameObject()->GetComponentInChildren<engine::ScrollRect>(true);
        Users.clear();
        MyOrder = 0;
        _poolRemoveLimit = 2.f * kRowHeight;
        _poolAddLimit = kRowHeight;
    }
    if (auto* scroll = _scrollRect.get()) {
        scroll->setVelocity({0.f, 0.f});
    }
    ArrangeNoConnectionView();
}

void LeaderboardPanel::SetActive(bool select) {
    _isSelected = select;
    gameObject()->SetActive(select);
    if (select) {
        _didEverSelected = true;
        SendEvt();
        ArrangeNoConnectionView();
    }
}

float LeaderboardPanel::VisibleHeight() const {
    const engine::RectTransform* view = _scrollContentParentRect.get();
    return view ? view->rect().height : 0.f;
}

void LeaderboardPanel::PopulateRowData(const std::vector<LeaderboardRowData>& list, int myOrder) {
    // Only the newest early list is kept: a second one replaces the first.
    if (!_isInited) {
        _waitedList = list;
        _waitedOrder = myOrder;
        return;
    }
    const bool completedBefore = _updateCompleted;
    _updateCompleted = true;
    Users = list;
    MyOrder = myOrder;
    CreateRowViews();
    if (MyLeaderBoardRowView* mine = MyRow.get(); mine && !Users.empty()) {
        const auto me = std::find_if(Users.begin(), Users.end(), [](const auto& row) { return row.IsMe(); });
        // A player who is not in the list gets a fixed text in place of a rank.
        mine->Init(me != Users.end() ? std::to_string(me->Order) : std::string("200+"));
        mine->gameObject()->SetActive(true);
    }
    if (!completedBefore && ScrollContent) {
        const float v = VisibleHeight();
        // With MyOrder 10 and a view 1200 high: 4 + 120 * 9.5 - 600 = 544. The clamp keeps it
        // within what the content can scroll.
        const float target = kStartOffset + kRowHeight * (static_cast<float>(MyOrder) - 0.5f) - v / 2.f;
        _myRowOffset = std::clamp(target, 0.f, std::max(0.f, ScrollContent->sizeDelta().y - v));
    }
    if (_isSelected) {
        ArrangeNoConnectionView();
    }
}

void LeaderboardPanel::RecycleRow(LeaderboardRowView* row) {
    if (GameObjectPool* pool = LeaderboardRowViewPool.get()) {
        pool->Recycle(row->gameObject(), true);
    } else {
        row->gameObject()->SetActive(false);
    }
}

void LeaderboardPanel::CreateRowViews() {
    for (auto& ref : _rowViews) {
        if (LeaderboardRowView* row = ref.get()) {
            RecycleRow(row);
        }
    }
    _rowViews.clear();
    const int count = static_cast<int>(Users.size());
    // MyOrder 20 among 200 users gives rows 12 to 26; MyOrder 0 gives rows 0 to 6. With no users
    // the upper end is -1 and no row is made.
    const int from = std::max(0, MyOrder - kRowsAbove);
    const int to = std::min(MyOrder + kRowsBelow, count - 1);
    for (int i = from; i <= to; ++i) {
        CreateSingleRowView(i, true);
    }
    // Sized for the full list, not the rows alive, so the scroll range is right: 200 users make
    // 24004 units.
    if (auto* content = ScrollContent.get()) {
        content->setSizeDelta(
            {content->sizeDelta().x, kStartOffset + kRowHeight * static_cast<float>(count)});
    }
}

void LeaderboardPanel::CreateSingleRowView(int rowNumber, bool addToEnd) {
    GameObjectPool* pool = LeaderboardRowViewPool.get();
    engine::GameObject* object = pool ? pool->GetPooledObject() : nullptr;
    LeaderboardRowView* row = object ? object->GetComponent<LeaderboardRowView>() : nullptr;
    if (!row || !ScrollContent) {
        return;
    }
    if (object->transform()->parent() != ScrollContent.get()) {
        object->transform()->SetParent(ScrollContent.get(), false);
    }
    engine::RectTransform* rect = row->MyRectTransform();
    rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->setPivot({0.5f, 1.f});
    // Measured down from the content's top edge: row 3 sits at -4 - 360 = -364.
    rect->setAnchoredPosition({0.f, -kStartOffset - kRowHeight * static_cast<float>(rowNumber)});
    row->InitRow(rowNumber, Users[static_cast<std::size_t>(rowNumber)]);
    // The deque and the sibling order must both follow the row number, so a row is added only at
    // the end it belongs to.
    if (addToEnd) {
        object->transform()->SetAsLastSibling();
        _rowViews.emplace_back(row);
    } else {
        object->transform()->SetAsFirstSibling();
        _rowViews.emplace_front(row);
    }
}

void LeaderboardPanel::Update() {
    for (int i = 0; i < kMaxArrangesPerFrame && ArrangeRows(); ++i) {
    }
}

bool LeaderboardPanel::ArrangeRows() {
    // Destroyed views go first, so the front and back taken below are alive.
    std::erase_if(_rowViews, [](const auto& ref) { return !ref; });
    if (Users.empty() || _rowViews.empty() || !ScrollContent) {
        return false;
    }
    const float y = ScrollContent->anchoredPosition().y;
    LeaderboardRowView* first = _rowViews.front().get();
    // How far the first row's top is above the view's top. Scrolled to 1000, row 5 at -604 gives
    // 396 and is recycled, while row 7 at -844 gives 156 and stays.
    const float t = y + first->MyRectTransform()->anchoredPosition().y;
    // One row is kept at all times, as new rows are numbered from those at the ends.
    if (t > _poolRemoveLimit && _rowViews.size() > 1) {
        RecycleRow(first);
        _rowViews.pop_front();
        return true;
    }
    // The two limits are one row height apart, so a row just added is not removed by the next
    // pass, nor the reverse.
    if (t < _poolAddLimit && first->RowNumber > 0) {
        CreateSingleRowView(first->RowNumber - 1, false);
        return true;
    }
    LeaderboardRowView* last = _rowViews.back().get();
    // The last row's top measured from the view's bottom, negative when below it. In a view 1200
    // high scrolled to 1000, row 19 at -2284 gives -84, so row 20 is added.
    const float b = y + last->MyRectTransform()->anchoredPosition().y + VisibleHeight();
    if (b < -_poolRemoveLimit && _rowViews.size() > 1) {
        RecycleRow(last);
        _rowViews.pop_back();
        return true;
    }
    if (b > -_poolAddLimit && last->RowNumber + 1 < static_cast<int>(Users.size())) {
        CreateSingleRowView(last->RowNumber + 1, true);
        return true;
    }
    return false;
}

void LeaderboardPanel::ArrangeNoConnectionView() {
    const bool rows = !Users.empty();
    // Loading shows only until the first update: an empty reply counts as completed and brings up
    // the notice instead.
    const bool loading = !rows && NetworkHelper::CanConnect() && !_updateCompleted;
    if (auto* go = IlvoLoadingGo.get()) {
        go->SetActive(loading);
    }
    if (auto* go = NoConnectionWarningGo.get()) {
        go->SetActive(!rows && !loading);
    }
}

}  // namespace game
