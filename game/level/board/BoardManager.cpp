/*
 * Runs one board from level set-up through its turns to a win or a loss. Init builds bricks, cell
 * slots and balls; Update turns pointer input into an aim, and Fire starts the launch coroutine.
 * Landings arrive through StopBall, where the first one fixes the next launch point. When the
 * launch is over and no ball is out, StartTurnEnd runs CoStopBall, which steps the bricks down and
 * calls RunCheck. The state field decides which input counts. Release must empty the board before
 * another Init, because Init appends to the same lists.
 */
#include "game/level/board/BoardManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BallItem.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/board/GuideLine.h"
#include "game/level/board/ShooterHandler.h"
#include "game/level/board/ShooterJoystickHandler.h"
#include "game/level/boosters/FastForwardHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/CoinAddBlock.h"
#include "game/level/bricks/GameWarningHandler.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// The gap between two launches is counted in physics steps, not seconds, so the spacing of the
// volley does not depend on the frame rate.
constexpr int kStepsBetweenBalls = 3;
constexpr float kTurnEndWait = 0.5f;
constexpr float kRevivalCheckDelay = 0.5f;

engine::Vector3 DirectionOf(float degree) {
    const float rad = degree * std::numbers::pi_v<float> / 180.f;
    return {std::cos(rad), std::sin(rad), 0.f};
}

std::uint64_t PhysicsSteps() {
    auto* physics = engine::Engine::Get().FindSystem<engine::Physics2D>();
    return physics ? physics->world().StepCount() : 0;
}

// The template a tile kind is taken from; empty for a kind outside the table.
std::string TemplateFor(TileType type, int rotDir) {
    // Several kinds share a template and differ by the tile data given to the brick afterwards.
    // The strings are pool keys, and CreateBlock falls back to a plain or empty brick when the
    // pool lacks the one returned here.
    switch (type) {
        case TileType::NONE:
            return "EmptyBlock";
        case TileType::NORMAL:
        case TileType::CO:
        case TileType::CC:
            return "BoxBlock";
        case TileType::LD:
            return "LDBlock";
        case TileType::LU:
            return "LUBlock";
        case TileType::RD:
            return "RDBlock";
        case TileType::RU:
            return "RUBlock";
        case TileType::ROWHIT:
            return "RowHitBlock";
        case TileType::COLUMNHIT:
            return "ColumnHitBlock";
        case TileType::MOVEUP:
            return "MoveUpBlock";
        case TileType::FIXED:
            return "FixedBlock";
        case TileType::INFINITYFIXED:
            return "InfinityFixedBlock";
        case TileType::FCO:
        case TileType::FCC:
            return "FixedChangeBlock";
        case TileType::BOMB:
        case TileType::COLUMNBOMB:
        case TileType::CROSSBOMB:
        case TileType::AROUNDBOMB:
            return "BombBlock";
        case TileType::BALLADD:
        case TileType::BALLADD2:
        case TileType::BALLADD3:
            return "BallAddBlock";
        case TileType::BOOSTER:
            return "BoosterBlock";
        case TileType::COINADD:
            return "CoinAddBlock";
        case TileType::KEY:
            return "KeyBlock";
        case TileType::LOCK:
            return "LockBlock";
        case TileType::GO:
        case TileType::GC:
            return "GhostBlock";
        case TileType::CHAIN:
            return "ChainBlock";
        case TileType::TXT:
            return "TxTBlock";
        case TileType::ROT:
            return rotDir != 0 ? "RotBlockNew" : "RotBlock";
    }
    return {};
}

}  // namespace

// Until SeedRandom replaces it, the generator runs from seed 1.
BoardManager::BoardManager() : random_(std::make_unique<RandomGenerator>(1)) {}
BoardManager::~BoardManager() = default;

void BoardManager::Awake() {
    // The first board to wake keeps the instance. OnDestroy clears it just when it points to the
    // board being destroyed, so the end of a second board leaves the first one registered.
    if (!instance_) {
        instance_ = this;
    }
    boosters_ = gameObject()->GetOrAddComponent<BoardBoosters>();
}

BoardBoosters& BoardManager::Boosters() const {
    if (!boosters_) {
        // A template wires the buttons before the board's object is first active, so before Awake.
        boosters_ = gameObject()->GetComponent<BoardBoosters>();
    }
    if (!boosters_) {
        throw std::logic_error(
            "BoardManager > the boosters are asked before Awake or after the board is gone");
    }
    return *boosters_;
}

void BoardManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void BoardManager::SeedRandom(int seed) {
    random_ = std::make_unique<RandomGenerator>(seed);
}

ObjectPoolDicManager* BoardManager::BlockPool() const {
    LevelManager* level = LevelManager::Instance();
    return level ? level->BlockPoolDicManager.get() : nullptr;
}

ObjectPoolDicManager* BoardManager::EffectPool() const {
    LevelManager* level = LevelManager::Instance();
    return level ? level->EffectPoolDicManager.get() : nullptr;
}

void BoardManager::ReleaseEffect(engine::GameObject* object) {
    if (!object) {
        return;
    }
    // Reached through the instance rather than a board argument; with no board or no pool the
    // object is merely deactivated.
    ObjectPoolDicManager* effects = instance_ ? instance_->EffectPool() : nullptr;
    if (effects) {
        effects->Release(object);
    } else {
        object->SetActive(false);
    }
}

// State changes go through here so that the joystick is told of each one. Assigning the field
// directly would leave the joystick on the previous state.
void BoardManager::SetState(STATE value) {
    state = value;
    if (joystickHandler) {
        joystickHandler->SetJoystick(value);
    }
}

// ---------------------------------------------------------------- set-up

void BoardManager::InitBoardSize(bool isSmallBlock) {
    // The column count and the two height limits must be set before Init sizes the slots and
    // places bricks, since both calculations use them. The limits are static in CBlock, so they
    // apply to all bricks at once.
    const BoardGeometry g = GameConstants::ApplyBoardForWidth(isSmallBlock ? 17 : 9);
    width = g.width;
    widthGap = g.widthGap;
    if (blockParent) {
        blockParent->setLocalPosition(g.parentPosition);
    }
    CBlock::GAMEOVER_HEIGHT = g.gameOverHeight;
    CBlock::WARNING_HEIGHT = g.warningHeight;
    if (warningHandler) {
        warningHandler->UpdateShowLine(isSmallBlock);
    }
}

void BoardManager::Init(LevelData& levelData) {
    BoardPlayerData& player = BoardPlayerData::Current();
    if (AdsAddBallButton) {
        AdsAddBallButton->SetActive(player.maxReachedLevel() > GameConstants::UnlockedInGameAddBallLevel);
    }
    const bool isPassed = player.isPassed(levelData.LevelNo());
    InitBoardSize(levelData.IsSmallBlock());
    AddSelectedPreLevelBooster(levelData);

    engine::Engine::Get().time().setTimeScale(1.f);
    if (gameStart) {
        gameStart->SetActive(false);
    }
    PlayBoardSound(AudioTag::Start, PlayMode::Frame);
    // Kept before currentLevel is overwritten, so the booster handler can be told further down
    // whether the same level is being played again.
    const int previousLevel = currentLevel;
    currentLevel = levelData.LevelNo();
    moveballCount = returnedballCount = 0;

    bonusBallCount = player.vipSecondsLeft() > 0 ? 5 : 0;
    // The bonus joins the level's own balls, so one loop creates them all, and the label separates
    // them again: 50 level balls with a bonus of 5 make 55 in the list, shown as 50 and 5.
    levelData.ballCount += bonusBallCount;

    hasEndPoint = false;
    endPoint = prevEndPoint = {};
    if (guideLine) {
        guideLine->Init();
    }
    Boosters().Init(currentLevel);
    InitAdsAddBall();

    SetState(STATE::CAN_INPUT);
    if (boxCollider2D) {
        boxCollider2D->setEnabled(true);
    }
    if (warningHandler) {
        warningHandler->gameObject()->SetActive(false);
    }
    if (joystickHandler) {
        joystickHandler->Init();
    }
    // A launch or turn end still open from earlier play must not run on into the new level.
    StopLaunch();
    turnEndPending_ = turnEnding_ = pressBegan_ = false;
    // A level left from the pause window was never resumed.
    paused_ = false;
    pausedSteps_ = 0;

    height = width > 0 ? static_cast<int>(levelData.tiles.size()) / width : 0;
    if (fastForwardHandler) {
        fastForwardHandler->Init();
    }
    blockMaxLife_ = turnCount_ = addOneTimeBallCount = 0;
    if (stopBallHandler) {
        stopBallHandler->Init();
    }

    // One slot row for each height from the game-over line up to the top of the board, both
    // included, which is where the extra 1 comes from. A negative result is raised to zero before
    // the list is sized.
    const int cells = width * (GameConstants::BlockBoardHeight - CBlock::GAMEOVER_HEIGHT + 1);
    slots.assign(static_cast<std::size_t>(std::max(cells, 0)), BlockSlot{});

    int boosterTiles = 0;
    for (std::size_t i = 0; i < levelData.tiles.size(); ++i) {
        TileData& tile = levelData.tiles[i];
        if (tile.type == static_cast<int>(TileType::BOOSTER)) {
            ++boosterTiles;
        }
        CBlock* block = CreateBlock(static_cast<int>(i), tile, isPassed);
        if (!block) {
            continue;
        }
        blocks.push_back(block);
        // Slot rows count from the game-over line, while tile rows count from zero. With 9 columns
        // and a game-over height of -2, tile 0 belongs in cell 18. Tiles above the board fall
        // outside the range and get no slot yet.
        const int cell = static_cast<int>(i) - width * CBlock::GAMEOVER_HEIGHT;
        if (!block->HasMoveRange() && cell >= 0 && cell < static_cast<int>(slots.size())) {
            slots[static_cast<std::size_t>(cell)].Block = block;
        }
    }
    if (boosterHandler) {
        boosterHandler->Init(boosterTiles, levelData.LevelNo() == previousLevel);
    }

    baseBallCount = levelData.ballCount;
    for (int i = 0; i < baseBallCount; ++i) {
        AddBall({}, true);
    }
    if (!ballList.empty()) {
        // The balls were just placed at the launch point, so the world position of the last one
        // gives the starting end point. It has to be known before the shooter and the ball label
        // are placed.
        endPoint = ballList.back()->transform()->position();
    }
    if (ballList.size() >= 3) {
        ballList[0]->SetVisible(true);
        ballList[1]->SetVisible(true);
    }

    for (auto& block : blocks) {
        if (block) {
            block->SetInfo();
        }
    }

    LevelData::StarScores stars{levelData.star1, levelData.star2, levelData.star3};
    // A level without star scores gets them from its must-clear bricks at 100 points each: 20
    // bricks make 2000, so the stars stand at 200, 800 and 1720.
    if (stars.star1 == 0 && stars.star2 == 0 && stars.star3 == 0) {
        const int m = static_cast<int>(removeBlocks.size()) * 100;
        stars = {static_cast<int>(m * 0.1), static_cast<int>(m * 0.4), static_cast<int>(m * 0.86)};
    }
    if (scoreHandler) {
        scoreHandler->Init(stars.star1, stars.star2, stars.star3);
    }
    totalRemoveBlockCount = static_cast<int>(removeBlocks.size());
    if (shooterHandler) {
        shooterHandler->Init(endPoint);
    }
    UpdateBallCount(static_cast<int>(ballList.size()) - bonusBallCount, bonusBallCount);
    SetBlockBG(true);
    if (tutorialHandler) {
        tutorialHandler->CheckTutorial(levelData.index + 1);
    }
    // The start sign stays hidden while a lesson is running, whether it belongs to the tutorial
    // handler or to a booster.
    const bool tutorial = (tutorialHandler && tutorialHandler->IsTutorial()) || Boosters().AnyTutorial();
    if (gameStart && !tutorial) {
        gameStart->SetActive(true);
    }
}

void BoardManager::AddBall(engine::Vector3 worldPosition, bool atLaunchPoint) {
    ObjectPoolDicManager* effects = EffectPool();
    Ball* ball = effects ? effects->GetObject<Ball>("Ball") : nullptr;
    if (!ball) {
        return;
    }
    // The parent is set before the position: the launch point is local to the ball parent, while a
    // pickup's position is in world space and must hold after the parenting.
    ball->transform()->SetParent(ballParent.get(), false);
    if (atLaunchPoint) {
        ball->transform()->setLocalPosition({0.f, Ball::kRestY, 0.f});
    } else {
        ball->transform()->setPosition(worldPosition);
    }
    ball->Init(camera ? camera->orthographicSize() : 0.f);
    // The map finds a ball from the object in a contact; the list holds the launch order. Both
    // must gain and lose the same balls, or a landing would go unrecognised.
    balls[ball->gameObject()] = ball;
    ballList.push_back(ball);
}

CBlock* BoardManager::CreateBlock(int index, TileData& tile, bool isClear) {
    if (!IsKnownTileType(tile.type)) {
        return nullptr;
    }
    auto type = static_cast<TileType>(tile.type);
    if (type == TileType::COINADD) {
        // A coin tile that counts as taken becomes a normal brick. The tile itself is rewritten
        // too, because SetInfo reads it below.
        if (CoinAddBlock::IsTaken(isClear, BoardPlayerData::Current().collectedCoinTiles(), index)) {
            tile.type = static_cast<int>(TileType::NORMAL);
            type = TileType::NORMAL;
        }
    }
    ObjectPoolDicManager* pool = BlockPool();
    if (!pool) {
        return nullptr;
    }
    std::string name = TemplateFor(type, tile.rotDir);
    if (!pool->HasObject(name)) {
        // Kinds whose bricks are not made yet: must-clear ones play as plain bricks, items as empty cells.
        const std::string fallback = IsMustClearTileType(tile.type) ? "BoxBlock" : "EmptyBlock";
        LogManager::Debug(LogTags::BOARD, "BoardManager > no \"{0}\" yet: tile {1} plays as \"{2}\"", name,
                          index, fallback);
        name = fallback;
    }
    CBlock* block = pool->GetObject<CBlock>(name);
    if (!block) {
        return nullptr;
    }
    if (type == TileType::FCO) {
        block->ChangeInfoPerTurn(1);
    } else if (type == TileType::FCC || type == TileType::TXT) {
        block->ChangeInfoPerTurn(0);
    }
    block->transform()->SetParent(blockParent.get(), false);
    // Tiles run row by row from the bottom: with 9 columns, index 20 is column 2 of row 2.
    const int x = index % width;
    const int row = index / width;
    block->SetLayer();
    block->SetInfo(tile);
    block->Init(camera ? camera->orthographicSize() : 0.f, index, x, row);
    const engine::Vector3 size = CBlock::GetSize();
    // The column is shifted left by widthGap, and a brick with a move range sits at z -1, apart
    // from the resting bricks at 0.
    block->transform()->setLocalPosition({size.x * static_cast<float>(x) - widthGap,
                                          size.y * static_cast<float>(row),
                                          tile.moveRange != 0 ? -1.f : 0.f});
    if (tile.extra == GameConstants::PreGameBooster) {
        StartCoroutine(CreateSpecialItemEventsAnimation(block),
                       "BoardManager.CreateSpecialItemEventsAnimation");
    }
    // Comes after SetInfo, because the list is chosen by the brick's own type and not by the
    // template it was taken from.
    AddRemoveBlocks(block);
    return block;
}

void BoardManager::AddRemoveBlocks(CBlock* block) {
    if (!block || !IsMustClearTileType(static_cast<int>(block->TT()))) {
        return;
    }
    // An undo adds bricks back through this method, so one that is still listed must not be
    // entered twice and counted double.
    if (std::find(removeBlocks.begin(), removeBlocks.end(), engine::Ref<CBlock>(block)) !=
        removeBlocks.end()) {
        return;
    }
    removeBlocks.push_back(block);
}

void BoardManager::RemoveBlock(CBlock* block) {
    if (!block) {
        return;
    }
    block->PauseAnimation();
    if (block->HasMoveRange()) {
        // Turns the brick's height into a slot row by subtracting the game-over height. The range
        // check matters because a side-mover can still be above the board, where there are no
        // slots.
        const int cell = block->X() + width * (block->Height() - CBlock::GAMEOVER_HEIGHT);
        if (cell >= 0 && cell < static_cast<int>(slots.size())) {
            BlockSlot& slot = slots[static_cast<std::size_t>(cell)];
            if (slot.HasBlock()) {
                slot.Block->SetCollider(true);
            }
            // The brick resting under a removed side-mover can be hit again.
            if (slot.MoveBlock == block) {
                slot.MoveBlock = nullptr;
            }
        }
    }
    if (LevelManager* level = LevelManager::Instance()) {
        level->UpdateBlockCount();
    }
    if (ObjectPoolDicManager* pool = BlockPool()) {
        pool->Release(block->gameObject());
    } else {
        block->gameObject()->SetActive(false);
    }
    // The brick leaves the must-clear list but stays in blocks, which is what lets OnClickUndo
    // find it and bring it back.
    std::erase(removeBlocks, engine::Ref<CBlock>(block));
}

bool BoardManager::IsExistBlock(int x, int y) const {
    const int cell = x + y * width;
    // The column is tested by itself because the cell number alone would wrap: with 9 columns, x 9
    // in row 0 is cell 9, the first cell of row 1. The y here is a slot row, not a brick height.
    if (x < 0 || x >= width || cell < 0 || cell >= static_cast<int>(slots.size())) {
        return false;
    }
    return slots[static_cast<std::size_t>(cell)].HasBlock();
}

bool BoardManager::IsCellTaken(int column, int row, const CBlock* self) const {
    // Up to the top of the board the slots give the answer, after changing the height into a slot
    // row. Above it there are no slots, so the resting bricks are searched one by one, leaving out
    // the asking brick.
    if (row <= GameConstants::BlockBoardHeight) {
        return IsExistBlock(column, row - CBlock::GAMEOVER_HEIGHT);
    }
    if (column < 0 || column >= width) {
        return false;
    }
    return std::any_of(blocks.begin(), blocks.end(), [&](const engine::Ref<CBlock>& b) {
        return b && b.get() != self && !b->IsRemove() && b->TT() != TileType::NONE && !b->HasMoveRange() &&
               b->Covers(column, row);
    });
}

int BoardManager::GetTotalRowLife(int line) const {
    int total = 0;
    for (int c = 0; c < width; ++c) {
        const int cell = line * width + c;
        if (cell < 0 || cell >= static_cast<int>(slots.size())) {
            continue;
        }
        const BlockSlot& slot = slots[static_cast<std::size_t>(cell)];
        if (slot.MoveBlock && !slot.MoveBlock->IsRemove()) {
            total += slot.MoveBlock->Life();
        }
        if (slot.Block && !slot.Block->IsRemove()) {
            total += slot.Block->Life();
        }
    }
    return total;
}

int BoardManager::GetSpriteIndex(float rate) {
    // Rounds up, so any remaining life shows at least the first sprite: if the count were 10, a
    // rate of 0.31 would give 4 and a rate of 0 would still give 1.
    const float scaled = GameConstants::BlockSpriteBgCount * rate;
    return std::max(1, static_cast<int>(std::ceil(scaled)));
}

void BoardManager::SetBlockBG(bool resetRange) {
    // Dead references are dropped first, since the code below uses the entries without testing
    // them.
    std::erase_if(removeBlocks, [](const engine::Ref<CBlock>& b) { return !b; });
    if (removeBlocks.empty()) {
        return;
    }
    if (removeBlocks.size() == 1) {
        removeBlocks.front()->SetSprite(7);
        return;
    }
    if (resetRange) {
        blockMaxLife_ = removeBlocks.front()->Life();
        for (std::size_t i = 1; i < removeBlocks.size(); ++i) {
            if (removeBlocks[i]->Height() <= GameConstants::BlockBoardHeight) {
                blockMaxLife_ = std::max(blockMaxLife_, removeBlocks[i]->Life());
            }
        }
    }
    for (auto& b : removeBlocks) {
        if (b->Height() <= GameConstants::BlockBoardHeight) {
            // The share of life left picks the sprite. A range maximum of zero would divide by
            // zero, so the rate is then taken as 1.
            const float rate =
                blockMaxLife_ > 0 ? static_cast<float>(b->Life()) / static_cast<float>(blockMaxLife_) : 1.f;
            // Without a new range a brick can hold more life than the stored maximum, so the index
            // is capped at the last sprite.
            b->SetSprite(std::min(GetSpriteIndex(rate), static_cast<int>(GameConstants::BlockSpriteBgCount)));
        }
    }
}

void BoardManager::UpdateBallCount(int count, int bonusCount) {
    OnUpdateBallCount.Invoke(count, bonusCount);
    if (ballTextTrans) {
        // Over the launch point, but kept inside the walls when the launch point is at one.
        float x = endPoint.x;
        const float half = BallCountHalfWidth();
        // A width of 0 means the label could not be measured. One at least as wide as the allowed
        // span would turn the clamp's bounds around, which std::clamp does not permit. In both
        // cases the label stays centred on the launch point.
        if (half > 0.f && half < kLaunchClamp) {
            x = std::clamp(x, half - kLaunchClamp, kLaunchClamp - half);
        }
        ballTextTrans->setPosition({x, endPoint.y + 0.16f, 100.f});
    }
}

float BoardManager::BallCountHalfWidth() const {
    const auto* label =
        ballTextTrans ? ballTextTrans->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>();
    if (!label || !renderer || label->text().empty()) {
        return 0.f;
    }
    constexpr int kMeasureSize = 100;
    const int pixels = renderer->fonts().MeasureWidth(label->fontStyle(), kMeasureSize, label->text());
    // The text is measured at size 100 and scaled to the label: 120 pixels with a font size of 0.2
    // is 0.24 wide, so half is 0.12.
    return 0.5f * label->fontSize() * static_cast<float>(pixels) / static_cast<float>(kMeasureSize);
}

CBlock* BoardManager::GetBlock(int x, int y) const {
    const int i = x + y * width;
    return i >= 0 && i < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(i)].get()
                                                         : nullptr;
}

void BoardManager::CreateBallItem(engine::Vector3 position) {
    ObjectPoolDicManager* effects = EffectPool();
    BallItem* item = effects ? effects->GetObject<BallItem>("BallItem") : nullptr;
    if (!item) {
        return;
    }
    item->Init();
    // The position must be set between these two calls: Init kills movement left from an earlier
    // use, and MoveAndChange slides straight down from wherever the item is then.
    item->transform()->setPosition(position);
    item->MoveAndChange(endPoint);
    ballItems.push_back(item);
}

void BoardManager::Release() {
    engine::Engine::Get().time().setTimeScale(1.f);
    StopLaunch();
    // Nothing of this board may act on the next one.
    StopAllCoroutines();
    StopEntryAnimations();
    if (tutorialHandler) {
        tutorialHandler->Release();
    }
    turnEndPending_ = turnEnding_ = pressBegan_ = false;
    ObjectPoolDicManager* blockPool = BlockPool();
    for (auto& item : ballItems) {
        if (item) {
            // Tweens end before the object goes back to the pool; otherwise an old movement would
            // drag it along in its next use. The bricks and balls below follow the same order.
            engine::Tweens::Kill(item->transform());
            ReleaseEffect(item->gameObject());
        }
    }
    for (auto& block : blocks) {
        if (block) {
            block->KillAnimation();
            blockPool ? blockPool->Release(block->gameObject()) : block->gameObject()->SetActive(false);
        }
    }
    for (auto& ball : ballList) {
        if (ball) {
            engine::Tweens::Kill(ball->transform());
            ReleaseEffect(ball->gameObject());
        }
    }
    if (guideLine) {
        guideLine->Release();
    }
    // Emptied last, after the loops above have handed the objects back through these lists.
    removeBlocks.clear();
    blocks.clear();
    balls.clear();
    ballList.clear();
    ballItems.clear();
    slots.clear();
}

// ---------------------------------------------------------------- turn cycle

Ball* BoardManager::FindBall(const engine::GameObject* object) const {
    auto it = balls.find(object);
    // Null for anything that is not a listed ball. StopBall relies on this, because the floor
    // passes on whatever touched it.
    return it == balls.end() ? nullptr : it->second;
}

void BoardManager::Fire(engine::Vector3 direction) {
    SetState(STATE::MOVE_BALL);
    hasEndPoint = false;
    turnEndPending_ = turnEnding_ = false;
    // The snapshot is taken before a ball moves, while the bricks, the score and the launch point
    // are still those of the turn's start.
    SetUndoData();
    StopLaunch();
    launchRoutine = StartCoroutine(CoMoveBall(direction), "BoardManager.CoMoveBall");
    ReleaseGuide();
}

void BoardManager::SetUndoData() {
    for (auto& block : blocks) {
        if (block) {
            block->SetUndoData();
        }
    }
    prevEndPoint = endPoint;
    if (boosterHandler) {
        boosterHandler->SetUndoData();
    }
    if (scoreHandler) {
        scoreHandler->SetUndoData();
    }
}

engine::Routine BoardManager::CoMoveBall(engine::Vector3 direction) {
    ++turnCount_;
    if (warningHandler) {
        warningHandler->gameObject()->SetActive(false);
    }
    Boosters().HammerGlow(false);
    if (stopBallHandler) {
        stopBallHandler->StartTime();
    }
    if (tutorialHandler && tutorialHandler->IsTutorial()) {
        tutorialHandler->HideTutorial();
    }
    // Read once, so the pairing cannot change halfway through the volley.
    const bool doubled = Boosters().DoubleOn();
    const int group = doubled ? 2 : 1;
    // By index: balls may join the list while it launches.
    for (std::size_t i = 0; i < ballList.size(); i += static_cast<std::size_t>(group)) {
        if (Ball* ball = ballList[i].get()) {
            ball->Move(direction);
            ++moveballCount;
        }
        // In a doubled volley the balls leave in pairs, the second mirrored left to right: 6 balls
        // make 3 launches. With an odd number the last one goes alone.
        if (doubled && i + 1 < ballList.size()) {
            if (Ball* twin = ballList[i + 1].get()) {
                twin->Move({-direction.x, direction.y, 0.f});
                ++moveballCount;
            }
        }
        // The wait runs on play steps, which stand still during a pause, so resuming does not
        // release the next ball early.
        const std::uint64_t until = PlaySteps() + kStepsBetweenBalls;
        co_yield engine::WaitUntil{[this, until] { return !paused_ && PlaySteps() >= until; }};
    }
    if (fastForwardHandler) {
        fastForwardHandler->StartFastForword();
    }
    if (boosterHandler) {
        boosterHandler->ReleaseBoosterBallEffect();
    }
    // Must be cleared before StartTurnEnd, which would otherwise take the launch for still running
    // and merely mark the turn end as pending again.
    launchRoutine = 0;
    if (turnEndPending_) {
        StartTurnEnd();
    }
}

void BoardManager::StopLaunch() {
    if (launchRoutine != 0) {
        StopCoroutine(launchRoutine);
        // A pending turn end is left as it is. The coroutine that would have served it is gone, so
        // StopAllBall checks that flag itself after stopping a launch.
        launchRoutine = 0;
    }
}

void BoardManager::StartTurnEnd() {
    // The turn ends once the whole volley is out and home, and only once.
    if (launchRoutine != 0) {
        turnEndPending_ = true;
        return;
    }
    turnEndPending_ = false;
    // Stays set until CoStopBall has finished, so a second request in that time does not step the
    // bricks down twice.
    if (turnEnding_) {
        return;
    }
    turnEnding_ = true;
    ++turnEnds_;
    StartCoroutine(CoStopBall(), "BoardManager.CoStopBall");
}

// Handles one ball that has to come home. With isAll it halts in mid-air and flies back from
// there; otherwise it is first set down at rest height. The first ball down decides the launch
// point for the next turn, and later ones fly to it.
void BoardManager::StopBall(engine::GameObject* ballObject, bool isAll) {
    Ball* ball = FindBall(ballObject);
    // A ball is home once per volley, whatever the floor reports.
    if (!ball || !ball->IsMove()) {
        return;
    }
    if (isAll) {
        ball->StopInPlace();
    } else {
        ball->Stop();
        if (!hasEndPoint) {
            // The first ball is already at the launch point and makes no flight, so its counts
            // change here and not in HomecomingStep.
            --moveballCount;
            ++returnedballCount;
            engine::Vector3 p = ball->transform()->position();
            // Keeps the next launch point within the clamp on both sides. PlaceAt then moves the
            // body as well, since this can run inside a contact callback.
            p.x = std::clamp(p.x, -kLaunchClamp, kLaunchClamp);
            ball->PlaceAt(p);
            endPoint = p;
            hasEndPoint = true;
            UpdateBallCount(returnedballCount, 0);
            if (shooterHandler) {
                shooterHandler->Init(endPoint);
            }
            if (moveballCount <= 0) {
                StartTurnEnd();
            }
            return;
        }
    }
    engine::Ref<Ball> ref = ball;
    // The counts change when the flight is over, not at the floor contact, so the turn cannot end
    // with balls still in the air. The reference is tested because the ball may be gone by then.
    ball->MoveToEndPoint(endPoint, [this, ref] {
        if (ref) {
            HomecomingStep(ref.get());
        }
    });
}

void BoardManager::HomecomingStep(Ball* ball) {
    --moveballCount;
    ++returnedballCount;
    // The first two balls home stay visible at the launch point and those from the third on are
    // hidden. The one that fixed the point counts as the first.
    if (returnedballCount > 2) {
        ball->SetVisible(false);
    }
    UpdateBallCount(returnedballCount, 0);
    if (moveballCount <= 0) {
        StartTurnEnd();
    }
}

void BoardManager::StopAllBall() {
    // An undo keeps its own state, because CoStopBall uses it to leave out the booster release and
    // the step down.
    if (state != STATE::UNDO) {
        SetState(STATE::STOPBALL);
    }
    // If no ball has landed, the old launch point stands. Setting the flag also frees pickups that
    // are waiting for a point to roll to.
    hasEndPoint = true;
    if (stopBallHandler) {
        stopBallHandler->Stop();
    }
    StopLaunch();
    const std::size_t count = ballList.size();
    for (std::size_t i = 0; i < count && i < ballList.size(); ++i) {
        Ball* ball = ballList[i].get();
        if (!ball) {
            continue;
        }
        if (ball->IsMove()) {
            StopBall(ball->gameObject(), true);
        } else if (ball->IsReturning()) {
            // A ball already flying home keeps its homecoming, but lands where the launch point is
            // now (an undo puts it back).
            ball->RedirectReturn(endPoint);
        } else {
            // A ball that has not been launched, or is already home, was not counted as moving, so
            // it gets a plain tween without a homecoming step.
            engine::Tweens::Kill(ball->transform());
            engine::Tweens::Move(ball->transform(), endPoint, Ball::kReturnTime);
        }
    }
    // With nothing in the air no homecoming will end the turn, so it is ended here. Otherwise the
    // last ball to arrive does it.
    if (moveballCount <= 0 || turnEndPending_) {
        StartTurnEnd();
    }
}

void BoardManager::RemoveLastBalls(int count) {
    for (int i = 0; i < count && !ballList.empty(); ++i) {
        engine::Ref<Ball> ball = ballList.back();
        // Leaves the list and the map before the object is released, so a pooled ball cannot be
        // taken for one of this board's.
        ballList.pop_back();
        if (ball) {
            balls.erase(ball->gameObject());
            engine::Tweens::Kill(ball->transform());
            ReleaseEffect(ball->gameObject());
        }
    }
}

void BoardManager::AddBonusBall() {
    for (auto& item : ballItems) {
        if (!item) {
            continue;
        }
        AddBall(item->transform()->position(), false);
        if (!ballList.empty()) {
            Ball* ball = ballList.back().get();
            // A pickup that is still sliding has not turned into a ball yet, so the ball made from
            // it starts hidden. Its flight is a plain tween and changes no counts.
            ball->SetVisible(item->IsChanged());
            engine::Tweens::Move(ball->transform(), endPoint, Ball::kReturnTime);
        }
        engine::Tweens::Kill(item->transform());
        ReleaseEffect(item->gameObject());
    }
    ballItems.clear();
}

engine::Routine BoardManager::CoStopBall() {
    // Balls flying home may land behind the pause window; the rows step down, and the level is decided,
    // only once the board is resumed, so no result window opens over the pause window.
    if (paused_) {
        co_yield engine::WaitUntil{[this] { return !paused_; }};
    }
    if (shooterHandler) {
        shooterHandler->Init(endPoint);
    }
    returnedballCount = 0;
    moveballCount = 0;
    if (fastForwardHandler) {
        fastForwardHandler->ReleaseFastForward();
    }
    // After an undo the shot counts as not fired: boosters and extra balls are kept, and the score
    // is not reset here.
    if (state != STATE::UNDO) {
        if (boosterHandler) {
            boosterHandler->ReleaseBooster();
        }
        if (scoreHandler) {
            scoreHandler->Reset();
        }
        if (const std::optional<int> twins = Boosters().ReleaseVolley()) {
            // Twins and one-time balls are taken from the end of the list. This has to happen
            // before AddBonusBall appends the collected balls, or those would be removed in their
            // place.
            RemoveLastBalls(*twins);
            if (bonusBallCount > 0) {
                bonusBallCount /= 2;
            }
        }
        if (addOneTimeBallCount > 0) {
            RemoveLastBalls(addOneTimeBallCount);
            addOneTimeBallCount = 0;
        }
    }
    AddBonusBall();
    UpdateBallCount(static_cast<int>(ballList.size()) - bonusBallCount, bonusBallCount);
    if (state != STATE::UNDO) {
        SetState(STATE::MOVE_BLOCK);
        MoveBlocks();
        // When just ghost bricks that have not sunk below -3 remain, the board steps a second time
        // in the same turn.
        if (CheckGhostBlock()) {
            co_yield engine::WaitForEndOfFrame{};
            MoveBlocks();
        }
    }
    co_yield engine::WaitForSeconds{kTurnEndWait};
    if (tutorialHandler && tutorialHandler->IsTutorial()) {
        tutorialHandler->NextTutorial();
    }
    // Decides the result, or returns the state to CAN_INPUT. Until then the state is MOVE_BLOCK or
    // UNDO, so the player cannot aim while the turn is closing.
    RunCheck();
    if (joystickHandler) {
        joystickHandler->Reset();
    }
    if (stopBallHandler) {
        stopBallHandler->Stop();
    }
    engine::Engine::Get().time().setTimeScale(1.f);
    co_yield nullptr;
    turnEnding_ = false;
}

void BoardManager::MoveBlocks() {
    for (auto& block : blocks) {
        if (!block || block->IsRemove()) {
            continue;
        }
        block->MoveDown();
        // A brick that has just come down into the top row becomes visible. Sprites are
        // recalculated afterwards, because it now counts towards the largest life on the board.
        if (block->Height() == GameConstants::BlockBoardHeight) {
            block->Show();
        }
    }
    SetBlockBG(true);
}

bool BoardManager::CheckGhostBlock() const {
    for (const auto& b : removeBlocks) {
        if (!b || b->TT() != TileType::GC || b->Height() < -3) {
            return false;
        }
    }
    // An empty list also gives true, since nothing in it speaks against a second step.
    return true;
}

bool BoardManager::ShowHammerGlow() const {
    const HammerHandler* hammer = Boosters().HammerButton();
    if (!hammer || hammer->IsLock()) {
        return false;
    }
    // The glow appears when the row just above the game-over line holds more life than there are
    // balls: 30 balls against 45 life is enough.
    if (static_cast<int>(ballList.size()) < GetTotalRowLife(1)) {
        return true;
    }
    for (const auto& b : removeBlocks) {
        if (b && b->Height() < -3 && b->TT() == TileType::GC) {
            return true;
        }
    }
    return false;
}

void BoardManager::CheckGameState(float delay) {
    StartCoroutine(CoCheckGameState(delay), "BoardManager.CoCheckGameState");
}

engine::Routine BoardManager::CoCheckGameState(float delay) {
    // A delay of zero or less skips the wait and goes straight to the check.
    if (delay > 0.f) {
        co_yield engine::WaitForSeconds{delay};
    }
    RunCheck();
}

void BoardManager::RunCheck() {
    // The result is decided once: a won level stays won, a lost one waits for a revival.
    if (state == STATE::GAMECLEAR || state == STATE::GAMEOVER) {
        return;
    }
    if (warningHandler) {
        warningHandler->gameObject()->SetActive(false);
    }
    Boosters().HammerGlow(false);
    std::erase_if(removeBlocks, [](const engine::Ref<CBlock>& b) { return !b; });
    // A win is tested before the lines, so a board with no must-clear bricks left is won whatever
    // other bricks stand low.
    if (removeBlocks.empty()) {
        SetState(STATE::GAMECLEAR);
        OnGameResult.Invoke(true, scoreHandler ? scoreHandler->ResultStars() : 0);
        return;
    }
    // Any brick past the line ends the level, wherever it stands in the list.
    bool warning = false;
    for (const auto& b : removeBlocks) {
        if (b->Height() <= CBlock::GAMEOVER_HEIGHT) {
            SetState(STATE::GAMEOVER);
            OnGameResult.Invoke(false, 0);
            return;
        }
        warning = warning || b->Height() <= CBlock::WARNING_HEIGHT;
    }
    if (warning) {
        PlayBoardSound(AudioTag::Warning, PlayMode::Single);
        if (warningHandler) {
            warningHandler->gameObject()->SetActive(true);
        }
        if (ShowHammerGlow()) {
            Boosters().HammerGlow(true);
        }
    }
    // Reached when the level goes on, whichever state led here, so this also ends the UNDO and
    // REVIVAL states.
    SetState(STATE::CAN_INPUT);
}

void BoardManager::Revival(int count) {
    // The state must leave GAMEOVER first, because RunCheck returns at once in that state and the
    // delayed check would do nothing.
    SetState(STATE::REVIVAL);
    MoveLineUp(count);
    CheckGameState(kRevivalCheckDelay);
}

void BoardManager::MoveLineUp(int count) {
    PlayBoardSound(AudioTag::Up, PlayMode::Frame);
    // Bricks were added from the bottom row up, so going backwards moves the upper rows first and
    // clears the space the lower ones move into.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        CBlock* block = it->get();
        if (!block || block->IsRemove()) {
            continue;
        }
        block->MoveUp(count);
        // The reverse of MoveBlocks: a brick pushed above the top row is hidden until it comes
        // down again.
        if (block->Height() > GameConstants::BlockBoardHeight) {
            block->Hide();
        }
    }
}

void BoardManager::OnClickUndo() {
    if (Boosters().AnyTutorial({BoardBoosters::Hammer, BoardBoosters::DoubleBall}) || state == STATE::UNDO ||
        moveballCount <= 0) {
        return;
    }
    BoardPlayerData& player = BoardPlayerData::Current();
    if (player.coins() < GameConstants::UndoPrice()) {
        return;
    }
    // Coins are taken after all refusals. The UNDO state set below turns away a second click, so
    // one shot is not paid for twice.
    player.spendCoins(GameConstants::UndoPrice());
    OnUpdateCoin.Invoke();
    SetState(STATE::UNDO);
    --turnCount_;
    // Has to be restored before StopAllBall, which sends the balls to this point.
    endPoint = prevEndPoint;
    for (auto& item : ballItems) {
        if (item) {
            engine::Tweens::Kill(item->transform());
            ReleaseEffect(item->gameObject());
        }
    }
    ballItems.clear();
    for (auto& block : blocks) {
        // No life in the snapshot means the brick was already gone before the shot, so it stays
        // gone.
        if (!block || block->PrevLife() <= 0) {
            continue;
        }
        if (block->IsRemove()) {
            block->gameObject()->SetActive(true);
            block->Undo();
            block->PlayAnimation();
            // RemoveBlock took the brick out of the must-clear list; without this the level could
            // be won with it still standing.
            AddRemoveBlocks(block.get());
        } else {
            block->Undo();
        }
    }
    StopAllBall();
    if (boosterHandler) {
        boosterHandler->Undo();
    }
    if (scoreHandler) {
        scoreHandler->Undo();
    }
    SetBlockBG(true);
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event("UseUndoItem", std::to_string(currentLevel));
    }
}

std::uint64_t BoardManager::PlaySteps() const {
    // Physics steps without the paused ones. Paused at step 100 and resumed at 160, the board has
    // 60 to leave out, so step 170 reads as 110. During the pause the value stays where it was.
    return (paused_ ? pausedAt_ : PhysicsSteps()) - pausedSteps_;
}

void BoardManager::OnPuaseGame() {
    // The pause window's opener pauses again what its button paused.
    if (!paused_) {
        paused_ = true;
        pausedAt_ = PhysicsSteps();
    }
    for (auto& ball : ballList) {
        if (ball) {
            ball->Pause();
        }
    }
    if (stopBallHandler) {
        stopBallHandler->Pause();
    }
    if (fastForwardHandler) {
        fastForwardHandler->Pause();
    }
}

void BoardManager::OnResumeGame() {
    if (paused_) {
        paused_ = false;
        // Added just when a pause really ends, so a second resume does not count the same steps
        // again.
        pausedSteps_ += PhysicsSteps() - pausedAt_;
    }
    for (auto& ball : ballList) {
        if (ball) {
            ball->Resume();
        }
    }
    if (stopBallHandler) {
        stopBallHandler->Resume();
    }
    if (fastForwardHandler) {
        fastForwardHandler->Resume();
    }
}

// ---------------------------------------------------------------- aiming

engine::Vector3 BoardManager::GetDirection(engine::Vector3 p) const {
    const engine::Vector3 e = endPoint;
    // The angle runs from the launch point to the pointer: one unit right and one up is 45
    // degrees, a direction of about {0.71, 0.71}.
    float a = std::atan2(p.y - e.y, p.x - e.x) * 180.f / std::numbers::pi_v<float>;
    // At or below the launch height, straight below included, the aim is almost flat to its side.
    if (p.y <= e.y) {
        a = p.x > e.x ? kMinAim : kMaxAim;
    }
    if (std::fabs(a) < kMinAim) {
        a = kMinAim;
    } else if (std::fabs(a) > kMaxAim) {
        a = kMaxAim;
    }
    return DirectionOf(a);
}

bool BoardManager::DialogOpen() const {
    // A predicate set from outside replaces the dialog manager's answer entirely. With neither
    // present, no dialog counts as open.
    if (isDialogOpen) {
        return isDialogOpen();
    }
    DialogManager* dialogs = DialogManager::Instance.get();
    return dialogs && dialogs->OpenOrQueuedPopups() > 0;
}

bool BoardManager::AimingBlocked() const {
    if (joystickHandler && joystickHandler->IsUse()) {
        return true;
    }
    if (Boosters().AnyTutorial()) {
        return true;
    }
    // A lesson panel over the board takes the touches.
    if (tutorialHandler && tutorialHandler->BlocksBoardInput()) {
        return true;
    }
    return state != STATE::CAN_INPUT;
}

void BoardManager::ReleaseGuide() {
    if (guideLine) {
        guideLine->Release();
    }
}

void BoardManager::ShowGuide(engine::Vector3 d, bool withArrow) {
    // The old guide is cleared first, since this runs again for each frame of a held press and
    // lines would otherwise pile up.
    ReleaseGuide();
    if (withArrow && shooterHandler) {
        shooterHandler->Show(endPoint, d);
    }
    if (!guideLine) {
        return;
    }
    if (guideLine->IsGoldenAim()) {
        guideLine->UpdateGuideLineGoldenAim(endPoint, d);
    } else {
        guideLine->UpdateGuideLine(endPoint, d);
    }
    // The second line shows the path of the twins and mirrors the direction the same way as
    // CoMoveBall does.
    if (withArrow && Boosters().DoubleOn()) {
        guideLine->UpdateGuideLine(endPoint, {-d.x, d.y, 0.f});
    }
}

void BoardManager::OnPointerOverBoard(engine::Vector3 p, bool pressed, bool released) {
    if (AimingBlocked()) {
        // A press is forgotten once aiming is blocked, so holding it until the block ends does not
        // fire a shot.
        pressBegan_ = false;
        return;
    }
    if (released) {
        // Only a press that began on the board, with no dialog over it, fires.
        const bool fire = pressBegan_ && !DialogOpen();
        pressBegan_ = false;
        if (fire) {
            Fire(GetDirection(p));
        }
        return;
    }
    if (!pressed) {
        return;
    }
    if (DialogOpen()) {
        ReleaseGuide();
        return;
    }
    Boosters().DisableLockTexts();
    ShowGuide(GetDirection(p), true);
}

void BoardManager::OnPointerExitBoard() {
    ReleaseGuide();
    // While the balls are moving the shooter is left alone; at other times it returns to its
    // resting look.
    if (state != STATE::MOVE_BALL && shooterHandler) {
        shooterHandler->Reset();
    }
}

bool BoardManager::PressOnUi(engine::Vector3 screen) const {
    // A button, a page or a panel over the board takes the press; the board never sees it.
    auto* events = engine::Engine::Get().FindSystem<engine::EventSystem>();
    return events && !events->RaycastAll({screen.x, screen.y}).empty();
}

void BoardManager::Update() {
    auto* input = engine::Engine::Get().FindSystem<engine::Input>();
    if (!input || !camera) {
        return;
    }
    const bool dialogOpen = DialogOpen();
    if (dialogOpen) {
        // A dialog coming up ends the aim under it: no guide stays behind it or after it.
        if (pressBegan_ || (guideLine && !guideLine->guideList().empty())) {
            ReleaseGuide();
            if (state != STATE::MOVE_BALL && shooterHandler) {
                shooterHandler->Reset();
            }
        }
        pressBegan_ = false;
    }
    const engine::Vector3 screen = input->mousePosition();
    engine::Vector3 p = camera->ScreenToWorldPoint(screen);
    p.z = 0.f;
    // Without a collider the whole screen counts as the board. With one, the pointer must lie
    // within half its size of its centre, and a disabled collider counts as not being there.
    bool over = true;
    if (boxCollider2D) {
        const engine::Vector3 c = boxCollider2D->transform()->position();
        const engine::Vector2 half = boxCollider2D->size() * 0.5f;
        over = boxCollider2D->enabled() && boxCollider2D->gameObject()->activeInHierarchy() &&
               std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y;
    }
    if (input->GetMouseButtonDown(0)) {
        // Decided once, when the button goes down, and before the board handler runs, so a valid
        // press already aims in the same frame.
        pressBegan_ = over && !dialogOpen && !PressOnUi(screen);
    }
    if (over) {
        pointerWasOver_ = true;
        // A press that began elsewhere (on a dialog, a button, off the board) neither aims nor fires.
        OnPointerOverBoard(p, input->GetMouseButton(0) && pressBegan_, input->GetMouseButtonUp(0));
    } else {
        // The exit step runs once, on the frame the pointer leaves, and not on each frame it stays
        // outside.
        if (pointerWasOver_) {
            OnPointerExitBoard();
        }
        pointerWasOver_ = false;
        if (input->GetMouseButtonUp(0)) {
            // A release off the board cancels the press, so coming back later cannot fire it.
            pressBegan_ = false;
        }
    }
}

void BoardManager::MoveAsJoystick(float degree) {
    if (state != STATE::CAN_INPUT) {
        return;
    }
    // The slider's guide is drawn without the shooter arrow and without the mirrored line.
    ShowGuide(DirectionOf(std::clamp(degree, kMinAim, kMaxAim)), false);
}

void BoardManager::MoveAsJoystickUp(float degree) {
    if (state != STATE::CAN_INPUT) {
        return;
    }
    // The slider keeps to the same angles as the pointer.
    Fire(DirectionOf(std::clamp(degree, kMinAim, kMaxAim)));
    if (boxCollider2D) {
        boxCollider2D->setEnabled(true);
    }
}

void BoardManager::JoystickDown() {
    if (boxCollider2D) {
        // With the board's area off, Update no longer sees the pointer over the board, so dragging
        // the slider does not also aim or fire by touch. MoveAsJoystickUp after a shot, or
        // JoystickExit without one, turns it on again.
        boxCollider2D->setEnabled(false);
    }
}

void BoardManager::JoystickExit() {
    ReleaseGuide();
    if (boxCollider2D) {
        boxCollider2D->setEnabled(true);
    }
}

}  // namespace game
