/*
 * Turns a click on one of the four booster buttons into at most one use. OnClick runs Pay, which
 * refuses the click or takes the price, then Use, which acts on the board, then Report, which
 * sends the event. A true result from Pay is what lets Use dereference the board and the handler
 * unchecked. The handlers sit in one array indexed by Kind, so Bind and the typed getters depend
 * on the same order. The other methods let the board query or update the buttons, passing over
 * unbound ones.
 */
#include "game/level/boosters/BoardBoosters.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/level/ui/TutorialHandler.h"

namespace game {

namespace {

// Hammer and thunder hand the board to the result check after this long.
constexpr float kBoosterCheckDelay = 0.5f;

// Laser and double ball are one-at-a-time and wait for the power ball.
constexpr bool IsExclusive(BoardBoosters::Kind kind) {
    return kind == BoardBoosters::Laser || kind == BoardBoosters::DoubleBall;
}

constexpr const char* EventId(BoardBoosters::Kind kind) {
    switch (kind) {
        case BoardBoosters::DoubleBall:
            return "UseDoubleItem";
        case BoardBoosters::Hammer:
            return "UseHammerItem";
        case BoardBoosters::Thunder:
            return "UseThunderItem";
        case BoardBoosters::Laser:
            return "UseLaserItem";
    }
    return "";
}

}  // namespace

void BoardBoosters::Awake() {
    board_ = gameObject()->GetComponent<BoardManager>();
    if (!board_) {
        LogManager::Error(LogTags::BOARD,
                          "BoardBoosters > no BoardManager on its object: every click is refused");
    }
}

void BoardBoosters::Bind(DoubleBallHandler* doubleBall, HammerHandler* hammer, ThunderHandler* thunder,
                         LaserBallHandler* laser) {
    // The order must match Kind: DoubleBall is 0, Hammer 1, Thunder 2, Laser 3. The typed getters
    // use static_cast, so a handler in the wrong slot would be treated as another class with no
    // check.
    handlers_ = {doubleBall, hammer, thunder, laser};
}

// The slots are typed by Bind, so each cast is to what the slot was given.
DoubleBallHandler* BoardBoosters::DoubleBallButton() const {
    return static_cast<DoubleBallHandler*>(Handler(DoubleBall));
}
HammerHandler* BoardBoosters::HammerButton() const {
    return static_cast<HammerHandler*>(Handler(Hammer));
}
ThunderHandler* BoardBoosters::ThunderButton() const {
    return static_cast<ThunderHandler*>(Handler(Thunder));
}
LaserBallHandler* BoardBoosters::LaserButton() const {
    return static_cast<LaserBallHandler*>(Handler(Laser));
}

void BoardBoosters::Init(int currentLevel) const {
    for (const auto& each : handlers_) {
        if (each) {
            each->Init(currentLevel);
        }
    }
}

bool BoardBoosters::AnyTutorial(const BoosterButtonHandler* except) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [except](const auto& each) {
        // Pay passes the clicked button as the exception, so a lesson blocks the other boosters
        // but not the one it is teaching.
        return each && each.get() != except && each->IsTutorial();
    });
}

bool BoardBoosters::AnyTutorial(std::initializer_list<Kind> kinds) const {
    return std::any_of(kinds.begin(), kinds.end(), [this](Kind kind) {
        const BoosterButtonHandler* each = Handler(kind);
        return each && each->IsTutorial();
    });
}

void BoardBoosters::DisableLockTexts() const {
    for (const auto& each : handlers_) {
        if (each) {
            each->DisableLockText();
        }
    }
}

void BoardBoosters::UpdateCosts() const {
    for (const auto& each : handlers_) {
        // A free button is skipped because UpdateCost would replace its free label with a price or
        // a stock count.
        if (each && !each->IsFree()) {
            each->UpdateCost();
        }
    }
}

bool BoardBoosters::LaserOn() const {
    const LaserBallHandler* laser = LaserButton();
    return laser && laser->UseLaser();
}

bool BoardBoosters::DoubleOn() const {
    const DoubleBallHandler* doubleBall = DoubleBallButton();
    return doubleBall && doubleBall->IsUse();
}

void BoardBoosters::HammerGlow(bool on) const {
    if (HammerHandler* hammer = HammerButton()) {
        on ? hammer->ShowGlowAnimation() : hammer->StopGlowAnimation();
    }
}

std::optional<int> BoardBoosters::ReleaseVolley() const {
    if (LaserBallHandler* laser = LaserButton()) {
        laser->ReleaseLaser();
    }
    DoubleBallHandler* doubleBall = DoubleBallButton();
    if (!doubleBall || !doubleBall->IsUse()) {
        // No value means double ball was off, which a caller can tell apart from a count of zero.
        return std::nullopt;
    }
    // Read before Release, so the result is the count held during the volley that just ended.
    const int added = doubleBall->BallCount();
    doubleBall->Release();
    return added;
}

void BoardBoosters::OnClick(Kind kind) {
    if (!Pay(kind)) {
        return;
    }
    Use(kind);
    Report(kind);
}

// The order of the checks decides what the player sees. A lesson on another button refuses
// silently, a booster conflict shows a toast, and a lock shows its text. The turn state is tested
// after those, so a locked button still explains itself while balls are moving. Nothing is taken
// from the player until every refusal has been passed.
bool BoardBoosters::Pay(Kind kind) {
    BoosterButtonHandler* handler = Handler(kind);
    if (!handler || !board_) {
        return false;
    }
    BoardManager& board = *board_;
    if (AnyTutorial(handler)) {
        return false;
    }
    const bool exclusive = IsExclusive(kind);
    const bool laserOn = LaserOn();
    const bool doubleOn = DoubleOn();
    if (exclusive) {
        const bool otherOn = kind == Laser ? doubleOn : laserOn;
        if ((board.boosterHandler && board.boosterHandler->useBooster) || otherOn) {
            board.BoosterToast("BoosterUseTips");
            return false;
        }
    }
    if (handler->IsLock()) {
        DisableLockTexts();
        handler->ShowLockText();
        return false;
    }
    // For hammer and thunder this holds the double ball flag, which is harmless because the test
    // below reads it only when exclusive is true.
    const bool selfOn = kind == Laser ? laserOn : doubleOn;
    if ((board.tutorialHandler && board.tutorialHandler->IsTutorial()) || board.State() != STATE::CAN_INPUT ||
        (exclusive && selfOn)) {
        return false;
    }
    if (handler->IsFree()) {
        return true;
    }
    BoardPlayerData& player = BoardPlayerData::Current();
    const InventoryItemType type = handler->ItemType();
    // Stock goes before coins: with one item and enough coins, the item is used and the coins stay
    // untouched.
    if (player.itemCount(type) > 0) {
        player.removeItem(type, 1);
        return true;
    }
    if (player.coins() >= handler->Price()) {
        player.spendCoins(handler->Price());
        board.OnUpdateCoin.Invoke();
        return true;
    }
    // The shop may close after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    engine::Ref<BoardBoosters> self = this;
    auto afterClose = [self] {
        if (self && self->board_) {
            self->board_->OnUpdateCoin.Invoke();
            self->UpdateCosts();
        }
    };
    if (board.openShop) {
        board.openShop(afterClose);
    } else {
        ILevelMetaDialogs::Get().ShowShopDialog(afterClose);
    }
    // Opening the shop does not use the booster, even if the player buys something there; it takes
    // another click, which runs all the checks again.
    return false;
}

void BoardBoosters::Use(Kind kind) {
    BoardManager& board = *board_;
    const auto clearAndCheck = [&board] {
        if (board.scoreHandler) {
            board.scoreHandler->Reset();
        }
        board.CheckGameState(kBoosterCheckDelay);
    };
    switch (kind) {
        case Hammer:
            // Leaving CAN_INPUT first makes Pay refuse further clicks while the hit is pending;
            // thunder does the same. Laser and double ball keep the state, so a repeated click on
            // them is stopped by their own "on" flag.
            board.SetState(STATE::HAMMER);
            HammerButton()->Use();
            board.RemoveLowerLine();
            clearAndCheck();
            break;
        case Thunder:
            board.SetState(STATE::THUNDER);
            ThunderButton()->Use();
            board.FullScreenDamage();
            clearAndCheck();
            break;
        case Laser:
            LaserButton()->Use();
            board.OnUpdateCoin.Invoke();
            break;
        case DoubleBall: {
            // Counted before any ball is added, so the handler and the board work from the same
            // number.
            const int balls = static_cast<int>(board.BallList().size());
            DoubleBallButton()->Use(balls);
            board.AddDoubleBalls(balls);
            break;
        }
    }
}

void BoardBoosters::Report(Kind kind) const {
    if (VellGameSDK* sdk = VellGameSDK::Instance(); sdk && board_) {
        sdk->Event(EventId(kind), std::to_string(board_->CurrentLevel()));
    }
}

}  // namespace game
