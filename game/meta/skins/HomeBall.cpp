/*
 * Shows the table of ball skins as a scrolling grid that holds cells just for rows near the view.
 * OnEnable loads the table and the current choice, Init sizes the scroll content, and Update
 * compares the scroll position with the last handled step to fill or empty rows. Cells come from
 * the level controller's pool when there is one, otherwise they are instantiated and later
 * destroyed. Closing runs the opener's action, hands the cells back and then destroys the page, in
 * that order.
 */
#include "game/meta/skins/HomeBall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Yield.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/skins/BallSelect.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/pool/ObjectPool.h"
#include "game/shell/dialogs/WindowBall.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

// Nothing reads the bool; its initialiser is there to make the registration call run at static
// initialisation.
const bool registered = engine::StaticReset::Keep(ResetLayer::Meta, "HomeBall", HomeBall::Instance);

// The grid keeps rows 500 units past its first one before it gives them back.
constexpr float kWindowSlack = 500.f;

// Null when there is no level controller. FillRow and EmptyRow both ask here, so that a cell made
// without a pool is destroyed instead of recycled.
ObjectPool* CellPool() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->BallPool.get() : nullptr;
}

// Waiting for the end of the frame lets listeners that are added later in the same frame still
// receive the event.
engine::Routine BroadcastAtEndOfFrame() {
    co_yield engine::WaitForEndOfFrame{};
    EventCenter::BroadCast(EventType::BallSelect);
}

}  // namespace

void HomeBall::OnEnable() {
    Instance = this;
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    sd = persister.GetSaveData();
    shopBallData = persister.GetShopBallData();
    if (!shopBallData) {
        LogManager::Error(LogTags::GENERAL,
                          "HomeBall > the ball-skin table is missing; the grid stays empty");
    }
    ChooseId = persister.GetSelectBallName();
    // Set before Init runs, because the content height and the position of each row both include
    // PaddingTop.
    if (!IsHome && OrientationManager::IsIphoneX()) {
        PaddingTop = 175.f;
    }
    // With no stored choice the first skin of the table becomes the choice, and it is written back
    // so that other readers of the stored name agree with this page.
    if (ChooseId.empty() && shopBallData && !shopBallData->ShopBallInfoList.empty()) {
        ChooseId = shopBallData->ShopBallInfoList.front().spriteName;
        persister.SetSelectBallName(ChooseId);
    }
    StartCoroutine(BroadcastAtEndOfFrame());
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &HomeBall::UpdateCoin));
}

void HomeBall::OnDisable() {
    // The callback is built again from the same object and method as in OnEnable; the two must
    // stay a matching pair.
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &HomeBall::UpdateCoin));
}

void HomeBall::OnDestroy() {
    // Another view enabled later has taken over Instance, and destroying this one must not clear
    // that view's reference.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void HomeBall::Start() {
    Init();
}

int HomeBall::Rows() const {
    return shopBallData ? RowCount(static_cast<int>(shopBallData->ShopBallInfoList.size())) : 0;
}

void HomeBall::Init() {
    UpdateCoin();
    if (engine::RectTransform* content = Content.get()) {
        // Seven skins make 3 rows, so with the default sizes the height is (265 + 25) * 3 + 25 =
        // 895.
        const float h = (height + SpacingY) * static_cast<float>(Rows()) + PaddingTop;
        content->setSizeDelta({content->sizeDelta().x, h});
        content->setAnchoredPosition({0.f, 0.f});
    }
    EventCenter::BroadCast(EventType::BallSelect);
}

void HomeBall::Update() {
    ballPoolInit();
}

void HomeBall::ballPoolInit() {
    engine::RectTransform* content = Content.get();
    if (!content || !shopBallData) {
        return;
    }
    const float p = Pitch();
    // Scrolling has no effect on the rows until it passes the slack: at y = 400 this is 0, at y =
    // 1400 it is 900.
    ContentHeight = std::max(0.f, content->anchoredPosition().y - kWindowSlack);
    const int first = static_cast<int>(ContentHeight / p);
    // Rows change only when the scroll crosses a whole pitch, which keeps the scan below out of
    // most frames. CurIndex starts at -1, so the first pass gets through even at the top.
    if (first == CurIndex) {
        return;
    }
    CurIndex = first;
    const int rows = Rows();
    // A row is live while its top offset lies strictly between low and high. At the top, with
    // default sizes, the limits are -580 and 1517.5, so rows 0 to 5 (offsets 25 to 1475) are live.
    // At y = 1400 the limits are 320 and 2387.5, so row 1 at 315 goes and row 2 at 605 stays.
    const float low = ContentHeight - 2.f * p;
    const float high =
        3.f * p + (CellSize.y * 0.5f + PaddingTop) + p * static_cast<float>(CurIndex) + kWindowSlack - 10.f;
    for (int k = 0; k < rows; ++k) {
        const float t = p * static_cast<float>(k) + PaddingTop;
        const bool live = t > low && t < high;
        auto it = std::find_if(_rows.begin(), _rows.end(), [k](const Row& r) { return r.index == k; });
        if (live && it == _rows.end()) {
            Row row;
            row.index = k;
            FillRow(row);
            _rows.push_back(std::move(row));
        } else if (!live && it != _rows.end()) {
            EmptyRow(*it);
            _rows.erase(it);
        }
    }
}

// Reads shopBallData without a check, so the caller must have made sure the table is there. A cell
// that can't be made is logged and skipped, and its neighbours keep their own columns.
void HomeBall::FillRow(Row& row) {
    const auto& list = shopBallData->ShopBallInfoList;
    ObjectPool* pool = CellPool();
    for (int c = 0; c < 3; ++c) {
        const std::size_t entry = static_cast<std::size_t>(row.index * 3 + c);
        // The last row may be short: with 7 skins, row 2 holds entry 6 and stops at entry 7.
        if (entry >= list.size()) {
            break;
        }
        engine::GameObject* object =
            pool ? pool->GetPooledObject() : engine::Engine::Get().Instantiate(BallSelectTemplate);
        BallSelect* cell = object ? object->GetComponent<BallSelect>() : nullptr;
        if (!cell) {
            LogManager::Error(LogTags::GENERAL, "HomeBall > no ball-skin cell to show {0}",
                              list[entry].spriteName);
            continue;
        }
        object->SetActive(true);
        object->transform()->SetParent(Content.get(), false);
        object->transform()->setLocalScale({1.f, 1.f, 1.f});
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        // Anchored to the top centre of the content, so x counts from the middle and y runs
        // downwards as negative values.
        rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
        // With the default sizes the three columns land at -218, 0 and 218, evenly about the
        // centre.
        const float x = CellSize.x * 0.5f + 15.5f + PaddingLeft +
                        (CellSize.x + SpacingX) * static_cast<float>(c) - ScreenWidthRadius;
        const float y = -(Pitch() * static_cast<float>(row.index) + CellSize.y * 0.5f + PaddingTop);
        rect->setAnchoredPosition({x, y});
        cell->Init(list[entry], row.index);
        row.cells.emplace_back(cell);
    }
}

void HomeBall::EmptyRow(Row& row) {
    ObjectPool* pool = CellPool();
    for (auto& ref : row.cells) {
        BallSelect* cell = ref.get();
        if (!cell) {
            continue;
        }
        engine::GameObject* object = cell->gameObject();
        if (pool) {
            pool->Recycle(object, true);
            // Moved under the pool so that the cell is no longer a child of the page when Close
            // destroys it.
            object->transform()->SetParent(pool->transform(), false);
        } else {
            engine::Engine::Get().Destroy(object);
        }
    }
    row.cells.clear();
}

void HomeBall::ReturnAll() {
    for (Row& row : _rows) {
        EmptyRow(row);
    }
    _rows.clear();
    // Back to the starting value, so a later ballPoolInit would fill the rows again instead of
    // seeing an unchanged step.
    CurIndex = -1;
}

bool HomeBall::HasIndex(int index) const {
    return std::any_of(_rows.begin(), _rows.end(), [index](const Row& r) { return r.index == index; });
}

// Cells destroyed in the meantime are left out, so the result can be shorter than the row was when
// filled.
std::vector<BallSelect*> HomeBall::RowCells(int row) const {
    std::vector<BallSelect*> cells;
    for (const Row& r : _rows) {
        if (r.index == row) {
            for (const auto& ref : r.cells) {
                if (BallSelect* cell = ref.get()) {
                    cells.push_back(cell);
                }
            }
        }
    }
    return cells;
}

void HomeBall::UpdateCoin() {
    if (engine::Text* text = DiamondText.get()) {
        text->setText(
            std::to_string(HelperLocator::InventoryHelper().GetInventoryItemCount(InventoryItemType::Coin)));
    }
}

void HomeBall::Close() {
    AudioManager::Play(AudioTag::UiClick);
    if (UpdateBall) {
        // A copy: the action may open something that reaches this page again.
        Action done = UpdateBall;
        done();
    }
    // Must come before the page is destroyed, while the pooled cells can still be moved out of it.
    ReturnAll();
    // The view stands inside the page opened over the board: the page goes with its background.
    engine::GameObject* page = gameObject();
    if (auto* shell = gameObject()->GetComponentInParent<WindowBall>()) {
        page = shell->gameObject();
    }
    engine::Engine::Get().Destroy(page);
}

}  // namespace game
