/*
 * Prepares the pre-level window: it unlocks or hides the booster slots, draws a miniature of the
 * level and passes the chosen boosters on when play starts. Init must set the block scale before
 * the map is built, because columns, cell size and shades depend on it. Preview blocks are
 * borrowed from a shared pool, and the must-clear ones are handed back before the window closes
 * for play, cancel or a purchase. Dialogs opened from here get copies of the level and the
 * selection, so their actions can reopen the window after this one is gone.
 */
#include "game/level/windows/WindowStart.h"

#include "game/level/bricks/CoinAddBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/level/bricks/PreviewBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/level/windows/StartProp.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// Takes null so that Init can switch optional parts without checking each one.
void SetActive(engine::GameObject* object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

// Null when the manager, its pool object or the pool component is missing. Callers then create
// blocks directly or leave them where they are.
ObjectPool* BlockPool() {
    DialogManager* manager = DialogManager::Instance.get();
    engine::GameObject* pool = manager ? manager->WindowBlockPool.get() : nullptr;
    return pool ? pool->GetComponent<ObjectPool>() : nullptr;
}

}  // namespace

void WindowStart::ArrangePopup(int level, const LevelData& levelData, engine::Camera* uiCamera,
                               const std::vector<int>& selectType) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    // Stored before Init, whose delayed call later reads it to restore the selection.
    SelectType = selectType;
    Init(level, levelData);
}

void WindowStart::Init(int level, const LevelData& levelData) {
    sd = HelperLocator::GetIDataPersister().GetSaveData();
    // Early levels offer no video, so its button is hidden and the play button moves to x 0 at its
    // own height.
    if (level < kFirstVideoLevel) {
        SetActive(AdsBtn.get(), false);
        if (auto* play = PlayBtn.get()) {
            auto* rect = static_cast<engine::RectTransform*>(play->transform());
            rect->setAnchoredPosition({0.f, rect->anchoredPosition().y});
        }
    }
    engine::GameObject* slots = PropGroup ? PropGroup->gameObject() : nullptr;
    // There are three states: below the first slot level the lock replaces the slots; from that
    // level on the slots show under a mask with guide marks; once the introduction has been
    // dismissed and saved, the slots show alone.
    if (level < kFirstSlotLevel) {
        SetActive(Mask.get(), false);
        SetActive(lockGroup.get(), true);
        SetActive(slots, false);
    } else {
        SetActive(lockGroup.get(), false);
        SetActive(slots, true);
        if (sd->UnlockedPreGameBoosterLevel) {
            SetActive(Mask.get(), false);
        } else {
            SetActive(Mask.get(), true);
            Guide(false);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (StartProp* slot = Slot(i)) {
            // The slot gets its window and the save data before its own Init runs.
            slot->Dialog = this;
            slot->sd = sd;
            slot->Init();
        }
    }
    // BlockScale is shared by the whole game, so the value set here stays in force after this
    // window. InitMap compares it to choose the width, and GetSize multiplies by it.
    InitBoardSize(levelData.IsSmallBlock());
    data = levelData;
    Level = level;
    if (auto* title = Title.get()) {
        title->setText(TranslationHelper::Instance().GetTextValueWithParams("strLevelNo", level));
    }
    InitMap(levelData);
    engine::Ref<WindowStart> self = this;
    // The earlier selection is applied a tenth of a second later, when the slots have been set up,
    // and only if the window still exists.
    engine::Tweens::DelayedCall(this, 0.1f, [self] {
        if (self) {
            self->UpdateProp();
        }
    });
}

void WindowStart::InitBoardSize(bool isSmallBlock) {
    GameConstants::BlockScale =
        isSmallBlock ? GameConstants::SmallBlockScale : GameConstants::NormalBlockScale;
}

void WindowStart::InitMap(const LevelData& levelData) {
    const bool isClear = UserLevelDataHelper::GetDataOfLevel(levelData.LevelNo()).IsPassed;
    const bool wide = GameConstants::BlockScale == GameConstants::SmallBlockScale;
    width = wide ? GameConstants::SmallBlockBoardWidth : GameConstants::NormalBlockBoardWidth;
    const float scale = wide ? GameConstants::SmallBlockScale : GameConstants::NormalBlockScale;
    // Tiles are stored row by row: with a width of 10, 100 tiles make 10 rows.
    height = static_cast<int>(levelData.tiles.size()) / width;
    if (Content) {
        // The rows whose whole brick fits below the view's top edge; row 0 stands at the map's origin.
        const float cellRows = GameConstants::NormalBlockSize.y * scale * 100.f;
        const float viewHeight = Content->sizeDelta().y;
        const float bottom = Map ? Map->transform()->localPosition().y + viewHeight / 2.f : 0.f;
        // The map's y is measured from the middle of the view, so half the height is added to get
        // the distance from the bottom edge. With a view of 600, a map at -200 and rows of 50,
        // bottom is 100 and room is 475. That gives floor(9.5) + 1 = 10 rows: the tenth ends at
        // 575, an eleventh would end at 625. At least one row is shown even when none fits.
        const float room = viewHeight - bottom - cellRows / 2.f;
        visibleRows = std::max(1, static_cast<int>(std::floor(room / cellRows)) + 1);
    }
    for (std::size_t i = 0; i < levelData.tiles.size(); ++i) {
        CreateBlockStart(static_cast<int>(i), levelData.tiles[i], isClear);
    }
    // Colouring waits until all blocks exist, because each shade depends on the highest life among
    // the must-clear blocks.
    SetBlockBG(true);
    if (wide && Map) {
        const engine::Vector3 at = Map->transform()->localPosition();
        // The blocks are already children of the map and move with it. The shift is added to the
        // present position, so it relies on the map being built once per window.
        Map->transform()->setLocalPosition({at.x - 10.f, at.y, at.z});
    }
}

engine::GameObject* WindowStart::TakePreviewBlock() {
    if (ObjectPool* pool = BlockPool()) {
        return pool->GetPooledObject();
    }
    // Without a pool the preview still works, with a newly created block for each tile.
    return engine::Engine::Get().Instantiate("PreviewBlock");
}

void WindowStart::CreateBlockStart(int index, const TileData& tileData, bool isClear) {
    engine::GameObject* object = TakePreviewBlock();
    PreviewBlock* block = object ? object->GetComponent<PreviewBlock>() : nullptr;
    // A tile whose object cannot be had, or lacks the PreviewBlock component, is left out; the
    // others keep their places because position comes from the index.
    if (!block) {
        return;
    }
    block->Type = static_cast<TileType>(tileData.type);
    if (block->Type == TileType::COINADD) {
        // A coin block counts as taken according to whether the level was passed, the saved list
        // of taken indexes and this index.
        if (CoinAddBlock::IsTaken(isClear, HelperLocator::GetIDataPersister().GetCoinAddBlockIndexList(),
                                  index)) {
            block->Type = TileType::NORMAL;
        }
    }
    // A pooled block has been used before, so any animation left on it is stopped before it is
    // placed.
    block->KillAnimation();
    if (Map) {
        object->transform()->SetParent(Map->transform(), false);
    }
    // The miniature draws within the window's own place, under any window stacked above it.
    for (engine::SortedRenderer* r : object->GetComponentsInChildren<engine::SortedRenderer>(true)) {
        r->setSortingGroup(DialogCanvas.get());
    }
    // Rows count upwards from the map's origin: with a width of 10, index 23 is column 3 of row 2.
    // Its position is then 3 cell widths less widthGap across and 2 cell heights up.
    const int column = index % width;
    const int row = index / width;
    block->widthGap = widthGap;
    block->SetInfo(tileData);
    const engine::Camera* main = engine::Camera::main();
    block->Init(main ? main->orthographicSize() : 0.f, index, column, row);
    const engine::Vector3 cell = GetSize();
    object->transform()->setLocalPosition(
        {cell.x * static_cast<float>(column) - widthGap, cell.y * static_cast<float>(row), 0.f});
    // Rows above the view are the ones that come down later.
    if (row >= visibleRows) {
        block->Hide();
    }
    // Hidden blocks are registered as well, so they are coloured with the rest and, if must-clear,
    // returned to the pool.
    AddRemoveBlocks(block);
}

void WindowStart::AddRemoveBlocks(PreviewBlock* block) {
    // Each block goes into blocks, and a must-clear one also goes into removeBlocks, at most once.
    // That second list sets the colour range and names what ReturnMustClearBlocks gives back, so a
    // duplicate would be recycled twice.
    if (block->IsMustClear() && std::find(removeBlocks.begin(), removeBlocks.end(),
                                          engine::Ref<PreviewBlock>(block)) == removeBlocks.end()) {
        removeBlocks.emplace_back(block);
    }
    blocks.emplace_back(block);
}

int WindowStart::GetSpriteIndex(float rate) {
    // Rounds up and starts at 1: with 10 shades, a rate of 0.31 gives 4 and a rate of 0 gives 1.
    return std::max(1, static_cast<int>(std::ceil(GameConstants::BlockSpriteBgCount * rate)));
}

void WindowStart::SetBlockBG(bool resetRange) {
    if (removeBlocks.empty()) {
        return;
    }
    // The board's colouring, so a brick shows the same colour here as on the board: the range is
    // taken over the rows the board shows, a lone brick takes shade 7, and no range the last shade.
    const int topRow = GameConstants::BlockScale == GameConstants::SmallBlockScale
                           ? GameConstants::SmallBlockBoardHeight
                           : GameConstants::NormalBlockBoardHeight;
    // Passing false keeps the maximum found earlier, so blocks are shaded against the old range.
    if (resetRange) {
        blockMaxLife = 0;
        for (const auto& b : removeBlocks) {
            if (b && b->height <= topRow) {
                blockMaxLife = std::max(blockMaxLife, b->life);
            }
        }
    }
    const bool lone = removeBlocks.size() == 1;
    auto shade = [this, lone](const PreviewBlock& b) {
        if (lone) {
            return 7;
        }
        const float rate =
            blockMaxLife > 0 ? static_cast<float>(b.life) / static_cast<float>(blockMaxLife) : 1.f;
        // Blocks above topRow do not raise the maximum but are still coloured, so their rate can
        // exceed 1. With a maximum of 20, a life of 5 gives 0.25, while a life of 30 gives 1.5 and
        // is capped at the last shade.
        return std::min(GetSpriteIndex(rate), static_cast<int>(GameConstants::BlockSpriteBgCount));
    };
    for (auto* list : {&blocks, &removeBlocks}) {
        for (const auto& b : *list) {
            if (b) {
                b->SetSprite(shade(*b), std::string());
            }
        }
    }
}

engine::Vector3 WindowStart::GetSize() const {
    return GameConstants::NormalBlockSize * GameConstants::BlockScale;
}

StartProp* WindowStart::Slot(int i) const {
    engine::Transform* row = PropGroup.get();
    // Each child of PropGroup is a holder whose first child carries the slot. An index out of
    // range, an empty holder or a missing component gives null, which callers treat as no slot.
    if (!row || i < 0 || i >= row->childCount()) {
        return nullptr;
    }
    engine::Transform* holder = row->GetChild(i);
    return holder->childCount() > 0 ? holder->GetChild(0)->gameObject()->GetComponent<StartProp>() : nullptr;
}

std::vector<int> WindowStart::Selection() const {
    // The result has three entries in slot order, in the same form as SelectType: the first and
    // third slots chosen give 1, 0, 1. A missing slot reads as 0.
    std::vector<int> selection(3, 0);
    for (int i = 0; i < 3; ++i) {
        if (StartProp* slot = Slot(i); slot && slot->Opt) {
            selection[static_cast<std::size_t>(i)] = 1;
        }
    }
    return selection;
}

void WindowStart::UpdateProp() {
    for (std::size_t i = 0; i < SelectType.size() && i < 3; ++i) {
        if (SelectType[i] == 1) {
            if (StartProp* slot = Slot(static_cast<int>(i))) {
                // Restoring goes through the slot's ordinary click, so it follows the same rules
                // as a press. A click toggles, so this must run just once on slots that start
                // unselected.
                slot->OnClick();
            }
        }
    }
}

void WindowStart::Guide(bool Pass) {
    engine::Transform* row = PropGroup.get();
    if (!row) {
        return;
    }
    for (int i = 0; i < row->childCount(); ++i) {
        engine::Transform* holder = row->GetChild(i);
        // The guide mark is the holder's third child, after the slot itself at index 0. Holders
        // with fewer children have none and are passed over. Pass means the introduction is over,
        // so true hides the marks.
        if (holder->childCount() > 2) {
            holder->GetChild(2)->gameObject()->SetActive(!Pass);
        }
    }
}

void WindowStart::HideMask() {
    SetActive(Mask.get(), false);
}

void WindowStart::BuyBooster(StartProp& slot) {
    // Everything the later actions need is copied first, because the slot and data belong to a
    // window that is about to close.
    const std::vector<int> selection = Selection();
    const InventoryItemType type = slot.Type;
    const int price = slot.DiamondCount;
    const LevelData level = data;
    // The blocks hang under this window's map, so they go back to the pool before the close can
    // take them along.
    ReturnMustClearBlocks();
    CancelClicked();
    DialogManager* manager = DialogManager::Instance.get();
    if (!manager) {
        return;
    }
    // Both answers reopen the pre-level window for the same level. Declining passes no selection;
    // buying passes the one that stood before the purchase.
    manager->ShowConfirmDialog(
        type,
        [level] {
            if (LevelManager* controller = LevelManager::Instance()) {
                controller->OpenPrelevelPopup(level);
            }
        },
        [level, selection, type, price] {
            auto& inventory = HelperLocator::InventoryHelper();
            inventory.AddInventoryItem(type, 1, "");
            inventory.RemoveInventoryItem(InventoryItemType::Coin, price, "");
            if (LevelManager* controller = LevelManager::Instance()) {
                controller->OpenPrelevelPopup(level, selection);
            }
            // Sent after the booster is added and the price taken off, so listeners read the final
            // balance.
            EventCenter::BroadCast(EventType::UpdateCoin);
        });
}

void WindowStart::ReturnMustClearBlocks() {
    ObjectPool* pool = BlockPool();
    for (const auto& b : removeBlocks) {
        PreviewBlock* block = b.get();
        // A block that no longer exists is skipped.
        if (!block) {
            continue;
        }
        block->KillAnimation();
        if (pool) {
            // Moved out of the window before recycling, so the block no longer depends on this
            // window's lifetime. Without a pool it stays in the window with its animation stopped.
            block->transform()->SetParent(pool->transform(), false);
            pool->Recycle(block->gameObject(), true);
        }
    }
    // Emptying the list makes a second call do nothing, so no block is returned twice.
    removeBlocks.clear();
}

void WindowStart::Play() {
    const std::vector<int> selection = Selection();
    // This only checks for a life and takes none. Without one, the window closes and the lives
    // dialog's action opens a new pre-level window with the same level and boosters.
    if (LivesHelper::GetLifeCount() <= 0) {
        AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
        CloseDialog();
        if (DialogManager* manager = DialogManager::Instance.get()) {
            // A copy is captured because data goes away with this window, while the action runs
            // later.
            const LevelData level = data;
            manager->ShowMoreLifeDialog([level, selection] {
                if (LevelManager* controller = LevelManager::Instance()) {
                    controller->OpenPrelevelPopup(level, selection);
                }
                EventCenter::BroadCast(EventType::LifeUpdate);
            });
        }
        return;
    }
    ReturnMustClearBlocks();
    // The boosters are recorded before OkClicked, so the OK handler already finds them in the
    // level manager.
    SelecProp();
    OkClicked();
}

void WindowStart::SelecProp() {
    LevelManager* controller = LevelManager::Instance();
    // Runs before the save data is fetched, so the counts below go into the record as the rollover
    // left it.
    DailyRollover::Run();
    sd = HelperLocator::GetIDataPersister().GetSaveData();
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        StartProp* slot = Slot(i);
        if (!slot || !slot->Opt) {
            continue;
        }
        if (controller) {
            auto& chosen = controller->SelectedInGameBoosters;
            // A type already in the list is not added again, for instance when it was chosen in an
            // earlier pass through this window.
            if (std::find(chosen.begin(), chosen.end(), slot->Type) == chosen.end()) {
                chosen.push_back(slot->Type);
            }
        }
        // Choosing a booster counts for the daily booster task and its lifetime counter.
        if (sd && DailyRollover::CountDailyTask(*sd, TaskType::booster)) {
            changed = true;
        }
    }
    if (changed) {
        // One write covers all chosen slots and is left out when no count changed.
        HelperLocator::GetIDataPersister().SetSaveData(sd, true);
    }
}

void WindowStart::AddBall() {
    engine::Ref<WindowStart> self = this;
    // Shared by both failure cases. The message appears at the slot row, or at the window's own
    // position when there is no row, and is dropped if the window has gone.
    auto toast = [self](std::string_view key) {
        WindowStart* window = self.get();
        if (!window) {
            return;
        }
        const engine::Camera* camera = window->DialogCanvas ? window->DialogCanvas->worldCamera() : nullptr;
        const engine::Vector3 at =
            window->PropGroup ? window->PropGroup->position() : window->transform()->position();
        AlertViewManager::ShowAlert(RewardedVideo::Text(key), camera, at);
    };
    const bool shown =
        RewardedVideo::Show(VellAdPosition::POSITION_Inside_BALL_ADD, [self, toast](bool watched) {
            WindowStart* window = self.get();
            if (!window) {
                return;
            }
            if (!watched) {
                toast(RewardedVideo::kNotWatched);
                return;
            }
            if (LevelManager* controller = LevelManager::Instance()) {
                // Added before Play, because Play may start the level at once. The reward is
                // independent of the three slots and needs no stock.
                controller->SelectedInGameBoosters.push_back(InventoryItemType::AddBalls);
            }
            window->Play();
        });
    if (!shown) {
        toast(RewardedVideo::kNoAds);
    }
}

void WindowStart::Close() {
    // The must-clear blocks are returned first here too, as on every path that cancels the window.
    ReturnMustClearBlocks();
    CancelClicked();
}

void WindowStart::CloseMask() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    Guide(true);
    HideMask();
    // The saved flag makes later windows skip the mask and the guide marks. sd is set by Init, so
    // this must not run before it.
    sd->UnlockedPreGameBoosterLevel = true;
    HelperLocator::GetIDataPersister().SetSaveData(sd, true);
}

}  // namespace game
