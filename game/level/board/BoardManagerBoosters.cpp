// The board's side of the in-level boosters: the four buttons' clicks, handed to BoardBoosters, and what
// hammer, thunder, double ball and the add-balls video do to the bricks and balls.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/ui/Button.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/data/GameConstants.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

namespace {

// Hammer and thunder both start their effect at once and wait this long before they touch a brick.
constexpr float kBoosterHitDelay = 0.3f;
constexpr float kThunderShare = 0.3f;
constexpr float kAddBallDelay = 1.f;

// A pooled effect put at a position with no rotation; none without the scene's pool.
engine::GameObject* PlaceEffect(ObjectPoolDicManager* pool, const char* name, engine::Vector3 position) {
    engine::GameObject* effect = pool ? pool->GetObject(name) : nullptr;
    if (effect) {
        effect->transform()->setPosition(position);
        // A pooled object may still carry the rotation of its last use, so it is cleared on each
        // placement.
        effect->transform()->setEulerAngles({});
    }
    return effect;
}

}  // namespace

// Opens the video offer again: neither taken nor pending, with the button enabled. Both flags have
// to be cleared, since either one alone makes OnClickAddBall return silently.
void BoardManager::InitAdsAddBall() {
    adsAddBallUsed_ = adsAddBallWaiting_ = false;
    if (AdsAddBallButton) {
        if (auto* button = AdsAddBallButton->GetComponent<engine::Button>()) {
            button->setInteractable(true);
        }
    }
}

void BoardManager::UpdateBoosterCosts() {
    Boosters().UpdateCosts();
}

void BoardManager::BoosterToast(const std::string& key) {
    if (showToast) {
        showToast(key);
    }
}

void BoardManager::OnClickHammer() {
    Boosters().OnClick(BoardBoosters::Hammer);
}

void BoardManager::OnClickThunder() {
    Boosters().OnClick(BoardBoosters::Thunder);
}

void BoardManager::OnClickLaser() {
    Boosters().OnClick(BoardBoosters::Laser);
}

void BoardManager::OnClickDoubleBall() {
    Boosters().OnClick(BoardBoosters::DoubleBall);
}

// The bonus share is doubled before the balls are added, so the counter at the end can split the
// longer list correctly. With 15 balls, 5 of them bonus, and n = 15, the bonus share becomes 10,
// the list grows to 30 and the counter receives 20 and 10.
void BoardManager::AddDoubleBalls(int n) {
    if (bonusBallCount > 0) {
        bonusBallCount *= 2;
    }
    for (int i = 0; i < n; ++i) {
        AddBall(endPoint, false);
        // The new ball is expected at the back of the list, and is put at endPoint explicitly.
        if (!ballList.empty() && ballList.back()) {
            ballList.back()->PlaceAt(endPoint);
        }
    }
    UpdateBallCount(static_cast<int>(ballList.size()) - bonusBallCount, bonusBallCount);
}

// Picks the bricks with the smallest Height in removeBlocks. The row is copied before the delay,
// so later changes to removeBlocks do not alter which bricks are removed.
void BoardManager::RemoveLowerLine() {
    // Empty references go first: both loops below dereference every entry, and the effect needs at
    // least one real brick.
    std::erase_if(removeBlocks, [](const engine::Ref<CBlock>& b) { return !b; });
    if (removeBlocks.empty()) {
        return;
    }
    PlayBoardSound(AudioTag::ItemBomb, PlayMode::Frame);
    int lowest = std::numeric_limits<int>::max();
    CBlock* first = nullptr;
    for (const auto& b : removeBlocks) {
        if (b->Height() < lowest) {
            lowest = b->Height();
            first = b.get();
        }
    }
    std::vector<engine::Ref<CBlock>> row;
    for (const auto& b : removeBlocks) {
        if (b->Height() == lowest) {
            row.push_back(b);
        }
    }
    // Across the whole row, at the height of its first brick.
    engine::Vector3 at = first->transform()->position();
    at.x = transform()->position().x;
    PlaceEffect(EffectPool(), "FireLine", at);
    StartCoroutine(CoRemoveLowerLine(std::move(row)), "BoardManager.CoRemoveLowerLine");
}

engine::Routine BoardManager::CoRemoveLowerLine(std::vector<engine::Ref<CBlock>> row) {
    co_yield engine::WaitForSeconds{kBoosterHitDelay};
    for (auto& block : row) {
        // A brick can disappear or be removed by something else during the wait, so each one is
        // checked again.
        if (block && !block->IsRemove()) {
            block->RemoveBlock();
        }
    }
}

void BoardManager::FullScreenDamage() {
    PlayBoardSound(AudioTag::ItemBomb, PlayMode::Frame);
    PlaceEffect(EffectPool(), "Thunder", transform()->position());
    StartCoroutine(CoFullScreenDamage(), "BoardManager.CoFullScreenDamage");
}

// The slots are read after the wait, so the damage falls on the bricks present when the hit lands,
// not on those at the click.
engine::Routine BoardManager::CoFullScreenDamage() {
    co_yield engine::WaitForSeconds{kBoosterHitDelay};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        BlockSlot& slot = slots[i];
        // A slot gives at most one target, and its MoveBlock takes precedence over its Block.
        CBlock* block = slot.MoveBlock ? slot.MoveBlock.get() : slot.Block.get();
        if (!block || block->IsRemove()) {
            continue;
        }
        // In single precision on purpose: 100 hits take 31.
        const float share = static_cast<float>(block->Life()) * kThunderShare;
        // Rounded up and never below one: life 7 gives 2.1 and takes 3 hits, while life 1 gives
        // 0.3 and takes 1.
        const int damage = std::max(1, static_cast<int>(std::ceil(share)));
        if (block->TT() == TileType::TXT) {
            // The slot index is turned into board coordinates, with rows starting at
            // GAMEOVER_HEIGHT. At width 10, index 23 is column 3, two rows above that base value.
            // A TXT brick is damaged through this slot only if IsHit accepts the cell.
            const int column = static_cast<int>(i) % width;
            const int row = CBlock::GAMEOVER_HEIGHT + static_cast<int>(i) / width;
            auto* four = dynamic_cast<TxTBlock*>(block);
            if (!four || !four->IsHit(column, row)) {
                continue;
            }
        }
        block->HitBlock(damage);
    }
}

// The checks run in order: board state, reward already taken or pending, then video readiness. The
// first and last show a toast, the middle one stays silent.
void BoardManager::OnClickAddBall() {
    if (state != STATE::CAN_INPUT) {
        BoosterToast("BallMovingTips");
        return;
    }
    // One video per level set-up; a second tap while it plays is not a second reward.
    if (adsAddBallUsed_ || adsAddBallWaiting_) {
        return;
    }
    if (!RewardedVideo::IsReady()) {
        BoosterToast(std::string(RewardedVideo::kNoAds));
        return;
    }
    // The answer can come after the board is gone, so the callback holds a Ref and tests it before
    // touching any member.
    engine::Ref<BoardManager> self = this;
    // Set first: a platform without videos answers before Show returns.
    adsAddBallWaiting_ = true;
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_Inside_BALL_ADD, [self](bool watched) {
        if (!self) {
            return;
        }
        // Every answer ends the waiting state, but only a watched video marks the offer as used,
        // so a video broken off can be tried again.
        self->adsAddBallWaiting_ = false;
        if (!watched) {
            self->BoosterToast(std::string(RewardedVideo::kNotWatched));
            return;
        }
        self->adsAddBallUsed_ = true;
        if (self->AdsAddBallButton) {
            if (auto* button = self->AdsAddBallButton->GetComponent<engine::Button>()) {
                button->setInteractable(false);
            }
        }
        self->AdsAddOneTimeBalls(GameConstants::InGameAdsAddBallCount, kAddBallDelay);
    });
    // When no video was shown the waiting flag is dropped, or the button would stay dead until the
    // next InitAdsAddBall.
    if (!shown) {
        adsAddBallWaiting_ = false;
    }
}

void BoardManager::AdsAddOneTimeBalls(int addBallCount, float delay) {
    StartCoroutine(AddOneTimeBalls(addBallCount, delay), "BoardManager.AddOneTimeBalls");
}

// The delay is split around the effect: with a delay of 1 s the effect appears at 0.5 s and the
// balls at 1 s.
engine::Routine BoardManager::AddOneTimeBalls(int addBallCount, float delay) {
    co_yield engine::WaitForSeconds{delay * 0.5f};
    // Double ball is read after the first half of the delay, so switching it on during that half
    // still doubles the grant. The count is then fixed for the second half.
    const bool doubled = Boosters().DoubleOn();
    const int count = doubled ? addBallCount * 2 : addBallCount;
    // Added to what an earlier grant left for the same volley, so the turn end takes all of them.
    addOneTimeBallCount += count;
    PlaceEffect(EffectPool(), "BallAdder", endPoint);
    co_yield engine::WaitForSeconds{delay * 0.5f};
    const engine::Vector3 from = ballParent ? ballParent->position() : transform()->position();
    for (int i = 0; i < count; ++i) {
        CreateBallItem(from);
    }
    AddBonusBall();
    // The counter is refreshed last, from the list and bonus count as they stand after the balls
    // were added.
    UpdateBallCount(static_cast<int>(ballList.size()) - bonusBallCount, bonusBallCount);
}

}  // namespace game
