// The board's side of the in-level boosters: the click decision (refusal, lock, free use, stock, coins,
// shop) and what hammer, thunder, laser, double ball and the add-balls video do to the board.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/ui/Button.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/level/windows/RewardedVideo.h"
#include "game/services/data/GameConstants.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

constexpr float kBoosterCheckDelay = 0.5f;
// Shorter than kBoosterCheckDelay, so the bricks are hit at 0.3 seconds and the result check at
// 0.5 sees the board after the damage. Raising this above the check delay would reverse that
// order.
constexpr float kBoosterHitDelay = 0.3f;
constexpr float kThunderShare = 0.3f;
constexpr float kAddBallDelay = 1.f;

// A pooled effect put at a position with no rotation; none without the scene's pool.
engine::GameObject* PlaceEffect(ObjectPoolDicManager* pool, const char* name, engine::Vector3 position) {
    engine::GameObject* effect = pool ? pool->GetObject(name) : nullptr;
    if (effect) {
        effect->transform()->setPosition(position);
        effect->transform()->setEulerAngles({});
    }
    return effect;
}

}  // namespace

void BoardManager::InitBoosters() {
    // This allows one rewarded video again for the new level set-up, and the button below is made
    // clickable to match.
    adsAddBallUsed_ = adsAddBallWaiting_ = false;
    if (AdsAddBallButton) {
        if (auto* button = AdsAddBallButton->GetComponent<engine::Button>()) {
            button->setInteractable(true);
        }
    }
}

BoardBoosters BoardManager::Boosters() const {
    return BoardBoosters(doubleBallHandler.get(), hammerHandler.get(), thunderHandler.get(),
                         laserBallHandler.get());
}

void BoardManager::UpdateBoosterCosts() {
    Boosters().UpdateCosts();
}

void BoardManager::BoosterToast(const std::string& key) {
    if (showToast) {
        showToast(key);
    }
}

void BoardManager::SendBoosterEvent(const char* eventId) const {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event(eventId, std::to_string(currentLevel));
    }
}

// Returns true when the booster may act at once, having already taken an item or coins unless it
// is free. The caller can then use the handler without a null check. With exclusive set, the
// booster is also refused while the power ball, the other exclusive booster or the booster itself
// is on.
bool BoardManager::PayForBooster(BoosterButtonHandler* handler, bool exclusive) {
    if (!handler) {
        return false;
    }
    const BoardBoosters boosters = Boosters();
    if (boosters.AnyTutorial(handler)) {
        return false;
    }
    const bool laserOn = boosters.LaserOn();
    const bool doubleOn = boosters.DoubleOn();
    if (exclusive) {
        // The exclusive callers are laser and double ball, so whichever of them was not clicked is
        // the other one.
        const bool otherOn = handler == laserBallHandler.get() ? doubleOn : laserOn;
        if ((boosterHandler && boosterHandler->useBooster) || otherOn) {
            BoosterToast("BoosterUseTips");
            return false;
        }
    }
    // Tested before the turn state, so a locked button shows its text even when the board is not
    // taking input. The other buttons' lock texts are cleared first, leaving one visible.
    if (handler->IsLock()) {
        boosters.DisableLockTexts();
        handler->ShowLockText();
        return false;
    }
    const bool selfOn = handler == laserBallHandler.get() ? laserOn : doubleOn;
    if ((tutorialHandler && tutorialHandler->IsTutorial()) || state != STATE::CAN_INPUT ||
        (exclusive && selfOn)) {
        return false;
    }
    if (handler->IsFree()) {
        return true;
    }
    BoardPlayerData& player = BoardPlayerData::Current();
    const InventoryItemType type = handler->ItemType();
    if (player.itemCount(type) > 0) {
        player.removeItem(type, 1);
        return true;
    }
    // Coins equal to the price are enough: 50 coins pay for a price of 50 and leave none.
    if (player.coins() >= handler->Price()) {
        player.spendCoins(handler->Price());
        OnUpdateCoin.Invoke();
        return true;
    }
    // The dialog can outlive the board, so the callback checks a Ref before refreshing the coin
    // display and the price labels.
    engine::Ref<BoardManager> self = this;
    auto afterClose = [self] {
        if (self) {
            self->OnUpdateCoin.Invoke();
            self->UpdateBoosterCosts();
        }
    };
    if (openShop) {
        openShop(afterClose);
    } else {
        ILevelMetaDialogs::Get().ShowShopDialog(afterClose);
    }
    // Refused for this click whatever happens in the shop; the player has to press the button
    // again after buying.
    return false;
}

void BoardManager::OnClickHammer() {
    if (!PayForBooster(hammerHandler.get(), false)) {
        return;
    }
    // The state changes before the damage starts, so a second click during the delay is refused by
    // PayForBooster.
    SetState(STATE::HAMMER);
    hammerHandler->Use();
    RemoveLowerLine();
    if (scoreHandler) {
        scoreHandler->Reset();
    }
    CheckGameState(kBoosterCheckDelay);
    SendBoosterEvent("UseHammerItem");
}

void BoardManager::OnClickThunder() {
    if (!PayForBooster(thunderHandler.get(), false)) {
        return;
    }
    SetState(STATE::THUNDER);
    thunderHandler->Use();
    FullScreenDamage();
    if (scoreHandler) {
        scoreHandler->Reset();
    }
    CheckGameState(kBoosterCheckDelay);
    SendBoosterEvent("UseThunderItem");
}

void BoardManager::OnClickLaser() {
    if (!PayForBooster(laserBallHandler.get(), true)) {
        return;
    }
    laserBallHandler->Use();
    // Raised for free and stocked uses too, while PayForBooster raises it only when coins were
    // spent.
    OnUpdateCoin.Invoke();
    SendBoosterEvent("UseLaserItem");
}

void BoardManager::OnClickDoubleBall() {
    if (!PayForBooster(doubleBallHandler.get(), true)) {
        return;
    }
    // Taken before the loop because AddBall makes ballList grow; testing the live size instead
    // would keep the loop running.
    const int n = static_cast<int>(ballList.size());
    doubleBallHandler->Use(n);
    // ballList includes the bonus balls, so their share has to double along with the list. With 10
    // balls of which 2 are bonus, the list grows to 20 and the bonus to 4, and the label update
    // below gets 16 and 4.
    if (bonusBallCount > 0) {
        bonusBallCount *= 2;
    }
    for (int i = 0; i < n; ++i) {
        AddBall(endPoint, false);
        if (!ballList.empty() && ballList.back()) {
            ballList.back()->PlaceAt(endPoint);
        }
    }
    UpdateBallCount(static_cast<int>(ballList.size()) - bonusBallCount, bonusBallCount);
    SendBoosterEvent("UseDoubleItem");
}

void BoardManager::RemoveLowerLine() {
    // Drops references to bricks that no longer exist, since the loops below dereference every
    // entry without a check.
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
    // The row is collected now, so the bricks hit after the delay are the ones that were lowest at
    // the click, even if the board changes meanwhile.
    std::vector<engine::Ref<CBlock>> row;
    for (const auto& b : removeBlocks) {
        if (b->Height() == lowest) {
            row.push_back(b);
        }
    }
    // Across the whole row, at the height of its first brick.
    engine::Vector3 at = first->transform()->position();
    // Only x comes from the board, which centres the effect on it; y and z stay those of the
    // brick.
    at.x = transform()->position().x;
    PlaceEffect(EffectPool(), "FireLine", at);
    // The row is moved into the coroutine, which takes it by value. A reference to this local
    // vector would dangle once the method returns.
    StartCoroutine(CoRemoveLowerLine(std::move(row)), "BoardManager.CoRemoveLowerLine");
}

engine::Routine BoardManager::CoRemoveLowerLine(std::vector<engine::Ref<CBlock>> row) {
    co_yield engine::WaitForSeconds{kBoosterHitDelay};
    for (auto& block : row) {
        // A brick may have been destroyed or marked as removed during the delay, so both are
        // checked again here.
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

engine::Routine BoardManager::CoFullScreenDamage() {
    co_yield engine::WaitForSeconds{kBoosterHitDelay};
    // Walks the slots by index rather than by iterator, because the index also gives the brick's
    // column and row further down.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        BlockSlot& slot = slots[i];
        // A slot can hold both a moving and a standing brick; the moving one takes the hit and the
        // other is left alone.
        CBlock* block = slot.MoveBlock ? slot.MoveBlock.get() : slot.Block.get();
        if (!block || block->IsRemove()) {
            continue;
        }
        // In single precision on purpose: 100 hits take 31.
        const float share = static_cast<float>(block->Life()) * kThunderShare;
        // Rounded up with a floor of 1, so every hit does something: a life of 1 gives 0.3 and
        // takes 1, a life of 5 gives 1.5 and takes 2.
        const int damage = std::max(1, static_cast<int>(std::ceil(share)));
        if (block->TT() == TileType::TXT) {
            // Slots are stored row by row, starting at GAMEOVER_HEIGHT. If width were 10, slot 23
            // would be column 3, two rows above that start value.
            const int column = static_cast<int>(i) % width;
            const int row = CBlock::GAMEOVER_HEIGHT + static_cast<int>(i) / width;
            auto* four = dynamic_cast<TxTBlock*>(block);
            // A TXT brick takes damage through this slot only if it accepts the slot's own cell as
            // a hit.
            if (!four || !four->IsHit(column, row)) {
                continue;
            }
        }
        block->HitBlock(damage);
    }
}

void BoardManager::OnClickAddBall() {
    if (state != STATE::CAN_INPUT) {
        BoosterToast("BallMovingTips");
        return;
    }
    // One video per level set-up; a second tap while it plays is not a second reward.
    if (adsAddBallUsed_ || adsAddBallWaiting_) {
        return;
    }
    // Checked before the waiting flag is set, so having no video ready leaves the button usable
    // for a later try.
    if (!RewardedVideo::IsReady()) {
        BoosterToast(std::string(RewardedVideo::kNoAds));
        return;
    }
    engine::Ref<BoardManager> self = this;
    // Set first: a platform without videos answers before Show returns.
    adsAddBallWaiting_ = true;
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_Inside_BALL_ADD, [self](bool watched) {
        if (!self) {
            return;
        }
        self->adsAddBallWaiting_ = false;
        // An unfinished video gives no balls and leaves adsAddBallUsed_ unset, so the player can
        // try again.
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
    if (!shown) {
        // The callback may never come when nothing was shown; a flag left set would block the
        // button until the next InitBoosters.
        adsAddBallWaiting_ = false;
    }
}

void BoardManager::AdsAddOneTimeBalls(int addBallCount, float delay) {
    StartCoroutine(AddOneTimeBalls(addBallCount, delay), "BoardManager.AddOneTimeBalls");
}

engine::Routine BoardManager::AddOneTimeBalls(int addBallCount, float delay) {
    // The delay is split in two so the effect appears halfway: with a delay of 1 second, it shows
    // at 0.5 and the balls are created at 1.
    co_yield engine::WaitForSeconds{delay * 0.5f};
    const bool doubled = Boosters().DoubleOn();
    // With double ball on, the grant doubles as well: a grant of 5 becomes 10.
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
    // The first argument excludes the bonus balls and the second carries them: 15 balls with 5
    // bonus are passed as 10 and 5.
    UpdateBallCount(static_cast<int>(ballList.size()) - bonusBallCount, bonusBallCount);
}

}  // namespace game
