// The pre-level boosters on the board, beside the board's other work: what the
// player chose in the pre-level window is placed while the level is built and used up once.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/framework/utils/GameplayStatistics.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/CrownItemParticles.h"
#include "game/level/bricks/BombBlock.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

namespace {

constexpr int kPuzzleCells = 5;
constexpr int kTntCells = 2;
// Pick takes one entry per round, so this cap matters only for a request of more than 1000 cells.
constexpr int kMaxPickRounds = 1000;
constexpr int kPuzzleLife = 100;
constexpr float kTimerDelay = 0.9f;
// Used when tiles were changed. An entry animation lasts 0.1 + 0.8 + 0.38 + 3 × 0.1 = 1.58 s, so
// one started along with this delay ends before the line moves at 1.9 s.
constexpr float kTimerDelayAfterChange = 1.9f;
constexpr float kEntryWait = 0.1f;
constexpr float kEntryHidden = 0.8f;
constexpr float kEntryGrow = 0.38f;
constexpr float kEntryBounce = 0.1f;

// The kinds that need not be cleared do not make a row or column "full enough" for a placed item.
bool CountsForPlacement(int type) {
    static constexpr int kSkipped[] = {-1, 5, 6, 7, 9, 15, 16, 24, 25};
    return std::find(std::begin(kSkipped), std::end(kSkipped), type) == std::end(kSkipped);
}

// Up to count entries drawn from candidates, each once, uniformly over those left.
std::vector<int> Pick(std::vector<int> candidates, int count) {
    // The list is taken by value, so erasing drawn entries leaves the caller's copy alone. With
    // fewer candidates than count, all of them are returned in random order.
    std::vector<int> picked;
    for (int round = 0;
         !candidates.empty() && static_cast<int>(picked.size()) < count && round < kMaxPickRounds; ++round) {
        // The result is used directly as an index, so it has to lie between 0 and size - 1.
        const int at = GameplayStatistics::Next(static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<std::size_t>(at)]);
        candidates.erase(candidates.begin() + at);
    }
    return picked;
}

bool Selected(const std::vector<InventoryItemType>& selection, InventoryItemType type) {
    return std::find(selection.begin(), selection.end(), type) != selection.end();
}

}  // namespace

// Counts the counting tiles in the cell's row and in its column and returns the smaller number.
// The cell itself is part of both. At width 5, index 7 is row 1, column 2: the row covers cells 5
// to 9, the column 2, 7, 12 and so on. With 4 counted in the row and 2 in the column the result is
// 2. An index outside the list gives 0.
int BoardManager::FindMinRowAndColumnBlockCount(int index, const LevelData& levelData) const {
    const int size = static_cast<int>(levelData.tiles.size());
    if (width <= 0 || index < 0 || index >= size) {
        return 0;
    }
    // Cells outside the tile list count as absent.
    const auto counts = [&](int i) {
        return i >= 0 && i < size && CountsForPlacement(levelData.tiles[i].type);
    };
    const int row = index / width;
    const int column = index % width;
    int inRow = 0;
    for (int c = 0; c < width; ++c) {
        inRow += counts(row * width + c) ? 1 : 0;
    }
    int inColumn = 0;
    // The limit is on the cell index rather than a row number, so a last row that is cut short is
    // handled.
    for (int r = 0; r * width + column < size; ++r) {
        inColumn += counts(r * width + column) ? 1 : 0;
    }
    return std::min(inRow, inColumn);
}

// Writes the chosen boosters into the level's tiles, so it has to run before bricks are made from
// levelData. Cells are collected first, then drawn, then overwritten; the timer and the extra
// balls run as coroutines instead of changing tiles.
void BoardManager::AddSelectedPreLevelBooster(LevelData& levelData) {
    // This is a reference to the shared selection, so the clear at the end empties LevelManager's
    // own list.
    std::vector<InventoryItemType>& selection = LevelManager::SelectedInGameBoosters;
    if (selection.empty()) {
        return;
    }
    std::vector<int> empties;
    std::vector<int> plains;
    for (int i = 0; i < static_cast<int>(levelData.tiles.size()); ++i) {
        // A row equal to BlockBoardHeight is still accepted, only higher ones are left out. Cells
        // whose row or column holds at most one counting tile are passed over as well.
        if (width <= 0 || i / width > GameConstants::BlockBoardHeight ||
            FindMinRowAndColumnBlockCount(i, levelData) <= 1) {
            continue;
        }
        const int type = levelData.tiles[static_cast<std::size_t>(i)].type;
        if (type == static_cast<int>(TileType::NONE)) {
            empties.push_back(i);
        } else if (type == static_cast<int>(TileType::NORMAL)) {
            plains.push_back(i);
        }
    }
    // Both picks are drawn whatever was chosen, so the cells depend only on the level file.
    const std::vector<int> puzzleCells = Pick(std::move(empties), kPuzzleCells);
    const std::vector<int> tntCells = Pick(std::move(plains), kTntCells);
    bool changed = false;
    if (Selected(selection, InventoryItemType::Puzzle)) {
        static constexpr TileType kKinds[] = {TileType::ROWHIT, TileType::COLUMNHIT, TileType::BALLADD};
        for (int i : puzzleCells) {
            TileData& tile = levelData.tiles[static_cast<std::size_t>(i)];
            // The kind is drawn only after both sets of cells are fixed, so choosing Puzzle does
            // not move the Tnt cells.
            tile.type = static_cast<int>(kKinds[GameplayStatistics::Next(3)]);
            tile.life = kPuzzleLife;
            tile.extra = std::string(GameConstants::PreGameBooster);
            changed = true;
        }
    }
    if (Selected(selection, InventoryItemType::Tnt)) {
        for (int i : tntCells) {
            TileData& tile = levelData.tiles[static_cast<std::size_t>(i)];
            // Only type and extra change here: life keeps the value the plain brick had, unlike
            // the puzzle cells, which are given kPuzzleLife.
            tile.type = static_cast<int>(TileType::CROSSBOMB);
            tile.extra = std::string(GameConstants::PreGameBooster);
            changed = true;
        }
    }
    if (Selected(selection, InventoryItemType::Timer)) {
        // The longer delay applies only if a tile was really replaced; a chosen Puzzle or Tnt that
        // found no cell leaves the short one.
        StartCoroutine(UserTimeBooster(changed ? kTimerDelayAfterChange : kTimerDelay),
                       "BoardManager.UserTimeBooster");
    }
    if (Selected(selection, InventoryItemType::AddBalls)) {
        AdsAddOneTimeBalls(GameConstants::PreGameAdsAddBallCount, 1.f);
    }
    // Every selected booster is reported as used, even one that found no cell. Clearing the list
    // afterwards keeps the next level build from applying and reporting them again.
    for (InventoryItemType type : selection) {
        HelperLocator::InventoryHelper().BoosterUsed(type, true);
    }
    selection.clear();
}

engine::Routine BoardManager::UserTimeBooster(float delay) {
    co_yield engine::WaitForSeconds{delay};
    MoveLineUp(1);
}

// Cuts short the entry animations and makes their bricks visible: tweens are killed, sprites are
// enabled, opaque and back on the Default layer, and a bomb's life text is shown.
void BoardManager::StopEntryAnimations() {
    for (auto& block : entryBlocks_) {
        if (!block) {
            continue;
        }
        // The scale tween runs on this transform and the closing bounce uses it as its id, so one
        // call is aimed at both. The fades run on the sprites and are killed separately below.
        engine::Tweens::Kill(block->transform());
        auto* bomb = dynamic_cast<BombBlock*>(block.get());
        for (engine::SpriteRenderer* sprite :
             {block->spriteRenderer.get(), bomb ? bomb->bombTypeSpriteRenderer.get() : nullptr}) {
            if (sprite) {
                engine::Tweens::Kill(sprite);
                sprite->setEnabled(true);
                sprite->setColor(sprite->color().WithAlpha(1.f));
                sprite->setSortingLayerName("Default");
            }
        }
        if (bomb && bomb->textLife) {
            bomb->textLife->gameObject()->SetActive(true);
        }
    }
    // Emptying the list means a second call finds nothing to do.
    entryBlocks_.clear();
}

// Plays the entry of one placed brick: a short wait, 0.8 s hidden, then a fade-in while it shrinks
// to below its normal size, and a bounce. The coroutine ends once the tweens are started; the
// landing is handled in the completion callback.
engine::Routine BoardManager::CreateSpecialItemEventsAnimation(engine::Ref<CBlock> block) {
    // Registered before the first wait, so StopEntryAnimations can reach the brick from the very
    // start.
    entryBlocks_.push_back(block);
    co_yield engine::WaitForSeconds{kEntryWait};
    if (!block || !block->spriteRenderer) {
        co_return;
    }
    auto* bomb = dynamic_cast<BombBlock*>(block.get());
    engine::SpriteRenderer* sprite = block->spriteRenderer.get();
    engine::SpriteRenderer* bombSprite = bomb ? bomb->bombTypeSpriteRenderer.get() : nullptr;
    const engine::Color hidden = sprite->color().WithAlpha(0.f);
    sprite->setEnabled(false);
    if (bombSprite) {
        bombSprite->setColor(hidden);
    }
    if (bomb && bomb->textLife) {
        bomb->textLife->gameObject()->SetActive(false);
    }
    co_yield engine::WaitForSeconds{kEntryHidden};
    // The sprite pointers were taken from the brick before the wait, so they are used only after
    // checking that it still exists.
    if (!block) {
        co_return;
    }
    // The colour is made transparent before the sprite is enabled, otherwise the brick would show
    // at full strength before the fade.
    sprite->setColor(hidden);
    sprite->setEnabled(true);
    engine::GameObject* crown = nullptr;
    if (ObjectPoolDicManager* effects = EffectPool()) {
        crown = effects->GetObject(CrownItemParticles::kName);
        if (crown) {
            crown->transform()->setPosition(block->transform()->position());
        }
    }
    sprite->setSortingLayerName("VeryFront");
    if (bombSprite) {
        bombSprite->setSortingLayerName("VeryFront");
    }
    const float s = GameConstants::BlockScale;
    // The brick starts at one and a half times its current scale. With that scale and s both 1, it
    // goes from 1.5 down to 0.7, then through 1.15 and 0.925 to rest at 1.
    const float start = 1.5f * block->transform()->localScale().x;
    block->transform()->setLocalScale({start, start, start});
    // The fades and the shrink share one duration, so the brick is fully opaque when it lands.
    engine::RenderTweens::Fade(sprite, 1.f, kEntryGrow).SetEase(engine::Ease::InOutSine);
    if (bombSprite) {
        engine::RenderTweens::Fade(bombSprite, 1.f, kEntryGrow).SetEase(engine::Ease::InOutSine);
    }
    // The completion callback runs after this coroutine has finished and the brick or crown may be
    // gone by then, so it captures references it can test instead of raw pointers.
    engine::Ref<CBlock> ref = block;
    engine::Ref<engine::GameObject> crownRef = crown;
    engine::Tweens::Scale(block->transform(), s * 0.7f, kEntryGrow)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([ref, crownRef, s] {
            if (!ref) {
                return;
            }
            auto* landed = dynamic_cast<BombBlock*>(ref.get());
            if (ref->spriteRenderer) {
                // The raised layer is needed only while the brick comes in; on landing it goes
                // back among the other bricks.
                ref->spriteRenderer->setSortingLayerName("Default");
            }
            if (landed && landed->bombTypeSpriteRenderer) {
                landed->bombTypeSpriteRenderer->setSortingLayerName("Default");
            }
            if (landed && landed->textLife) {
                landed->textLife->gameObject()->SetActive(true);
            }
            if (crownRef) {
                // The crown was placed when the brick reappeared, but its particles burst only
                // now, at the landing.
                if (auto* particles = crownRef->GetComponent<CrownItemParticles>()) {
                    particles->GenericBlockExplodeParticle();
                }
            }
            engine::Transform* t = ref->transform();
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::Scale(t, s * 1.15f, kEntryBounce).SetEase(engine::Ease::OutSine))
                .Append(engine::Tweens::Scale(t, s * 0.925f, kEntryBounce).SetEase(engine::Ease::InOutSine))
                .Append(engine::Tweens::Scale(t, s, kEntryBounce).SetEase(engine::Ease::InOutSine))
                .SetId(t);
            PlayBoardSound(AudioTag::SpecialItemPlace, PlayMode::Frame);
        });
}

}  // namespace game
