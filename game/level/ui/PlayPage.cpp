/*
 * Runs a level on screen, from building the board to the win or lose window and on to the next
 * level. EnterPlayPage subscribes to the board's events and initialises it; the board later
 * reports through OnGameResult, which stores a win at once or offers a revive after a loss.
 * Windows opened from here mostly go through ShowOrSkip, which continues with a fallback when
 * nothing opens, so the player is not left on a dead page. currentLevelData, the win record and
 * the stageLog flag link the steps, and callbacks hold a Ref to the page because it may be gone
 * when they run.
 */
#include "game/level/ui/PlayPage.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/PlayerInfoManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/ILevelResultPrompts.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RubyItem.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

std::shared_ptr<SaveData> SaveRecord() {
    auto record = HelperLocator::GetIDataPersister().GetSaveData();
    if (!record) {
        LogManager::Error(LogTags::LEVEL, "PlayPage > No save record; a fresh one stands in");
        record = std::make_shared<SaveData>();
    }
    return record;
}

// Without an SDK instance the event is dropped silently, so callers can report unconditionally.
void SendEvent(const std::string& id, const VellGameSDK::StringMap& map) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event(id, map);
    }
}

}  // namespace

// The reference set in the scene comes first, then the global instance. Both may be missing, so
// callers test the result.
BoardManager* PlayPage::Board() const {
    return board ? board.get() : BoardManager::Instance();
}

DialogManager* PlayPage::Dialogs() const {
    LevelManager* level = LevelManager::Instance();
    if (level && level->CurrentDialogManager) {
        return level->CurrentDialogManager.get();
    }
    return DialogManager::Instance.get();
}

void PlayPage::Start() {
    ShowDebugPanel(false);
}

void PlayPage::ShowDebugPanel(bool show) {
    if (GameDebugPanel) {
        GameDebugPanel->SetActive(show);
    }
    if (cheatButton) {
        // The cheat button needs a debug build as well as the request, while hiding works in
        // either build.
        cheatButton->SetActive(show && GameConstants::IsDebug);
    }
}

void PlayPage::Update() {
    const engine::Input& input = engine::Input::Get();
    if (input.GetKeyUp(engine::KeyCode::Escape)) {
        OnEscape();
    }
    // The focus test keeps a T or H typed into an input field from toggling the panel.
    if (GameConstants::IsDebug && (GameDebugPanel || cheatButton) && !engine::InputField::AnyFocused()) {
        if (input.GetKeyDown(engine::KeyCode::T)) {
            ShowDebugPanel(true);
        } else if (input.GetKeyDown(engine::KeyCode::H)) {
            ShowDebugPanel(false);
        }
    }
}

// ---- entering and leaving -----------------------------------------------------------------------

void PlayPage::ClearBoardEvents() {
    BoardManager* b = Board();
    if (!b) {
        return;
    }
    b->OnUpdateBallCount.Clear();
    b->OnGameResult.Clear();
    b->OnCoinAnimation.Clear();
    // The coin event is left by its own subscription number, so its other listeners stay, while
    // the three events above lose all of theirs. Zero means not subscribed, which makes a second
    // call harmless.
    if (coinSubscription != 0) {
        b->OnUpdateCoin.Unsubscribe(coinSubscription);
        coinSubscription = 0;
    }
}

// Also runs when the page is entered again for the next level, so it drops the old subscriptions
// first; otherwise one board event would reach the page twice.
void PlayPage::EnterPlayPage() {
    ClearBoardEvents();
    sd = SaveRecord();
    // Revives are counted per level: clearing the counters brings the price in ShowContinue back
    // to its first step.
    sd->ResAdsCount = 0;
    sd->ResDiamondCount = 0;
    HelperLocator::GetIDataPersister().SetSaveData(sd, true);
    if (coinText) {
        coinText->setText(std::to_string(HelperLocator::InventoryHelper().GetBalance()));
    }
    if (textUndoCost) {
        textUndoCost->setText(std::to_string(GameConstants::UndoPrice()));
    }

    BoardManager* b = Board();
    if (b) {
        b->OnUpdateBallCount.Subscribe(this, [this](int count, int bonus) { UpdateBallCount(count, bonus); });
        if (b->OnGameResult.Empty()) {
            b->OnGameResult.Subscribe(this,
                                      [this](bool isClear, int stars) { OnGameResult(isClear, stars); });
        }
        coinSubscription = b->OnUpdateCoin.Subscribe(this, [this] { OnUpdateCoin(); });
        b->OnCoinAnimation.Subscribe(this, [this](engine::Vector3 start, std::function<void()> done) {
            CoinAnimation(start, std::move(done));
        });
    }

    LevelManager* level = LevelManager::Instance();
    if (!level || !level->CurrentLevelData) {
        LogManager::Error(LogTags::LEVEL, "PlayPage > No current level to play");
        return;
    }
    currentLevelData = level->CurrentLevelData;
    if (levelInfo) {
        levelInfo->setText("LEVEL " + std::to_string(currentLevelData->LevelNo()));
    }
    if (b) {
        // Takes the previous level off the board before Init builds the new one.
        b->Release();
    }
    // Does nothing when GameCompleted has already opened the stage for this level.
    StartStageEvent(*currentLevelData);
    if (b) {
        b->Init(*currentLevelData);
    } else {
        LogManager::Error(LogTags::LEVEL, "PlayPage > No board in the scene; level {0} is not built",
                          currentLevelData->LevelNo());
    }
    if (warningLineTransform) {
        const float s = GameConstants::BlockScale * kWarningLineScale;
        warningLineTransform->setLocalScale({s, s, s});
    }
    OnUpdateCoin();
}

void PlayPage::LeavePlayPage() {
    // Counts as a failure if the stage is still open. After a stored win or a lose window it is
    // already closed, and this call reports nothing.
    if (currentLevelData) {
        EndStageEvent(false, *currentLevelData);
    }
    // Handlers go before Release, so an event raised during the teardown finds no page listening.
    ClearBoardEvents();
    if (BoardManager* b = Board()) {
        b->Release();
    }
}

// ---- analytics ----------------------------------------------------------------------------------

std::string PlayPage::LevelName(const LevelData& level) {
    // A level with levelType 1 and number 12 is reported as "1_12".
    return std::to_string(level.levelType) + "_" + std::to_string(level.LevelNo());
}

void PlayPage::StartStageEvent(const LevelData& level) {
    // stageLog pairs the reports: a second start before an end is ignored, and so is an end
    // without a start. The flag changes even when there is no SDK, so the pairing does not depend
    // on it.
    if (stageLog) {
        return;
    }
    stageLog = true;
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->StartLevel(LevelName(level));
    }
}

void PlayPage::EndStageEvent(bool state, const LevelData& level) {
    if (!stageLog) {
        return;
    }
    stageLog = false;
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        if (state) {
            sdk->FinishLevel(LevelName(level));
        } else {
            sdk->FailLevel(LevelName(level));
        }
    }
}

void PlayPage::GrantTenthLevelReward(int levelIndex) {
    // The index counts from 0, hence the added 1: with a cycle of 10, index 9 earns the reward and
    // index 10 does not.
    if ((levelIndex + 1) % GameRules::LevelRewardCycle != 0) {
        return;
    }
    auto& persister = HelperLocator::GetIDataPersister();
    auto record = persister.GetSaveData();
    record->LevelGet = levelIndex;
    HelperLocator::InventoryHelper().AddInventoryItem(
        InventoryItemType::Coin, GameConstants::GamePassRewardForLevelIndex(levelIndex), "");
    persister.SetSaveData(record, true);
}

int PlayPage::LevelQuality(bool isClear, int score, int star3Score, int leftMustClear, int totalMustClear) {
    const int numerator = isClear ? score : leftMustClear;
    const int denominator = isClear ? star3Score : totalMustClear;
    // Without a board or score handler the caller passes zeros; the test then yields 0 instead of
    // dividing by zero.
    const int ratio = denominator > 0 ? numerator / denominator * 100 : 0;
    const int figure = std::max(ratio, 100);
    return isClear ? figure : -figure;
}

// ---- HUD ----------------------------------------------------------------------------------------

void PlayPage::UpdateBallCount(int count, int bonusCount) {
    if (!ballText) {
        return;
    }
    // Five balls with a bonus of 2 read "x5+2"; with no bonus they read "x5".
    ballText->setText(bonusCount <= 0 ? "x" + std::to_string(count)
                                      : "x" + std::to_string(count) + "+" + std::to_string(bonusCount));
}

void PlayPage::OnUpdateCoin() {
    const int coins = HelperLocator::InventoryHelper().GetBalance();
    if (coinText) {
        coinText->setText(std::to_string(coins));
    }
    if (btnUndo) {
        // A balance exactly equal to the price still allows the undo.
        btnUndo->setInteractable(coins >= GameConstants::UndoPrice());
    }
}

void PlayPage::CoinAnimation(engine::Vector3 startPos, std::function<void()> callBack) {
    engine::Ref<PlayPage> self = this;
    // Runs the board's callback first and refreshes the HUD second, so the number shown includes
    // whatever the callback credited. The callback runs even if the page is gone by then.
    auto arrived = [self, callBack = std::move(callBack)] {
        if (callBack) {
            callBack();
        }
        if (self) {
            self->OnUpdateCoin();
        }
    };
    BoardManager* b = Board();
    ObjectPoolDicManager* effects = b ? b->EffectPool() : nullptr;
    RubyItem* ruby = effects ? effects->GetObject<RubyItem>(RubyItem::kPoolName) : nullptr;
    // With no coin object to fly, the arrival runs at once, so the board's callback is not lost
    // with the animation.
    if (!ruby) {
        arrived();
        return;
    }
    // The coin flies in the board's world to the coin icon: on a canvas the board's camera draws the
    // icon is already there; on an overlay canvas it stands in screen pixels.
    engine::Vector3 target = startPos;
    if (transCoinIcon) {
        target = transCoinIcon->position();
        const auto* canvas = transCoinIcon->gameObject()->GetComponentInParent<engine::Canvas>();
        const bool overlay =
            !canvas || canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay;
        // b cannot be null here, since the ruby came from its effect pool.
        if (overlay && b->camera) {
            target = b->camera->ScreenToWorldPoint({target.x, target.y, 10.f});
        }
        // Keeps the flight in the plane it starts in, whatever depth the icon or the conversion
        // produced.
        target.z = startPos.z;
    }
    ruby->StartMove(startPos, target, std::move(arrived));
}

void PlayPage::Toast(const std::string& key) {
    // Uses the warning line's grandparent as the alert's area. It stays null when the line is
    // missing, sits too high in the tree or has a grandparent that is not a RectTransform.
    engine::RectTransform* area = nullptr;
    if (warningLineTransform && warningLineTransform->parent() && warningLineTransform->parent()->parent()) {
        area = dynamic_cast<engine::RectTransform*>(warningLineTransform->parent()->parent());
    }
    AlertViewManager::ShowUIAlert(area, TranslationHelper::Instance().GetTextValue(key));
}

bool PlayPage::BallsInFlight() const {
    BoardManager* b = Board();
    // Every state other than CAN_INPUT counts as in flight, and so does a missing board, so the
    // buttons that ask here are refused in both cases.
    return !b || b->State() != STATE::CAN_INPUT;
}

// ---- buttons ------------------------------------------------------------------------------------

bool PlayPage::BoosterArrowShown() const {
    BoardManager* b = Board();
    return b && b->Boosters().AnyTutorial();
}

void PlayPage::OnClickStopAllBall() {
    BoardManager* b = Board();
    // Only a volley in flight can be recalled: outside one the recall would end a turn never fired.
    if (!b || BoosterArrowShown() || b->State() != STATE::MOVE_BALL) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    b->StopAllBall();
}

void PlayPage::OnClickPuase() {
    BoardManager* b = Board();
    // With no block left to clear the level is already decided, and a pause window would get in
    // the way of the result.
    if (!b || b->leftRemoveBlockCount() <= 0) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    // The board is paused before the window opens. The resume action goes both to the window and
    // to ShowOrSkip as the fallback, so the board also gets going again if the window is missing.
    b->OnPuaseGame();
    engine::Ref<BoardManager> boardRef = b;
    auto resume = [boardRef] {
        if (boardRef) {
            boardRef->OnResumeGame();
        }
    };
    ShowOrSkip(
        "pause window", [resume](DialogManager& d) { d.ShowPauseDialog(resume); }, resume);
}

// Shared gate for windows that may open only while the player can shoot. Nothing is paused here,
// so there is nothing to undo and the fallback is null.
void PlayPage::OpenUnlessBallsMove(const char* window, const std::function<void(DialogManager&)>& show) {
    if (BallsInFlight()) {
        Toast("BallMovingTips");
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    ShowOrSkip(window, show, nullptr);
}

void PlayPage::OnClickBall() {
    engine::Ref<PlayPage> self = this;
    // The dialog manager argument goes unused because the meta game opens this page itself;
    // ShowOrSkip still notices it through the manager's page count.
    OpenUnlessBallsMove("ball-skin page", [self](DialogManager&) {
        ILevelMetaDialogs::Get().ShowBallDialog([self] {
            BoardManager* b = self ? self->Board() : nullptr;
            if (!b) {
                return;
            }
            // The skin may have changed while the page was open, so the balls already on the board
            // take their sprite again.
            for (const auto& ball : b->BallList()) {
                if (ball) {
                    ball->SetSprite();
                }
            }
        });
    });
}

void PlayPage::OnClickStore() {
    engine::Ref<PlayPage> self = this;
    OpenUnlessBallsMove("shop", [self](DialogManager&) {
        ILevelMetaDialogs::Get().ShowShopDialog([self] {
            if (self) {
                // A purchase can change the balance, so the undo button and the booster costs are
                // worked out again.
                self->OnUpdateCoin();
                if (BoardManager* b = self->Board()) {
                    b->UpdateBoosterCosts();
                }
            }
        });
    });
}

void PlayPage::OnClickCheat() {
    if (!GameConstants::IsDebug) {
        return;
    }
    DialogManager* dialogs = Dialogs();
    if (!dialogs) {
        LogManager::Warning(LogTags::LEVEL, "PlayPage > No dialog manager for the debug win");
        return;
    }
    engine::Ref<PlayPage> self = this;
    // Shows the completed window without StoreWinResult, so this shortcut itself records no stars,
    // score or unlock. One button leads to level 1, the other goes home.
    dialogs->ShowLevelCompletedDialog(
        [self] {
            if (!self) {
                return;
            }
            auto first = HelperLocator::LevelConfigHelper().ReadDefaultLevel(1);
            if (!first) {
                LogManager::Error(LogTags::LEVEL, "PlayPage > Level 1 cannot be read; going home");
                self->LevelExitConfirmed();
                return;
            }
            self->currentLevelData = *first;
            self->GameCompleted();
        },
        [self] {
            if (self) {
                self->LevelExitConfirmed();
            }
        });
}

void PlayPage::OnClickUndo() {
    if (BoardManager* b = Board()) {
        b->OnClickUndo();
    }
}

void PlayPage::OnEscape() {
    DialogManager* dialogs = Dialogs();
    // An open dialog or a booster arrow has priority, so one key press does not also open a pause
    // window behind it.
    if (BoosterArrowShown() || (dialogs && dialogs->ActiveDialogCounter() > 0)) {
        return;
    }
    BoardManager* b = Board();
    if (!b || !gameObject()->activeInHierarchy()) {
        return;
    }
    // During a tutorial the key belongs to the tutorial. While the board takes no input the press
    // is swallowed, not turned into a pause.
    if (b->tutorialHandler && b->tutorialHandler->IsTutorial()) {
        if (b->State() == STATE::CAN_INPUT) {
            b->tutorialHandler->OnEscape();
        }
        return;
    }
    if (b->leftRemoveBlockCount() <= 0) {
        return;
    }
    b->OnPuaseGame();
    engine::Ref<BoardManager> boardRef = b;
    auto resume = [boardRef] {
        if (boardRef) {
            boardRef->OnResumeGame();
        }
    };
    const std::string text = TranslationHelper::Instance().GetTextValue("PlaySettingPopup");
    ShowOrSkip(
        "message dialog", [resume, text](DialogManager& d) { d.ShowNoConnectionDialog(resume, text); },
        resume);
}

// ---- the result road ----------------------------------------------------------------------------

void PlayPage::ShowOrSkip(const char* window, const std::function<void(DialogManager&)>& show,
                          Action fallback) {
    // Counts windows before and after show, because show returns nothing to judge by: 0 then 1
    // means a window came and takes over, while 0 then 0 leads to the fallback. The show function
    // must therefore open or queue its window before it returns, or the fallback will run as well.
    DialogManager* dialogs = Dialogs();
    // A pop-up joins the manager's count; a full-screen page (ball skins, the shop) stands under its
    // FullScreen holder instead.
    const auto open = [dialogs] {
        return dialogs ? dialogs->OpenOrQueuedPopups() + dialogs->OpenPages() : 0;
    };
    const int before = open();
    if (dialogs) {
        show(*dialogs);
        if (open() != before) {
            return;
        }
    }
    LogManager::Warning(LogTags::LEVEL, "PlayPage > The {0} is not in the game; going on without it", window);
    if (fallback) {
        // The fallback runs from a routine after a short wait, outside the click or board event
        // that led here. This matters where it opens a further window, as the shop's fallback does
        // with ShowContinue.
        StartCoroutine(RunLater(kMissingWindowDelay, std::move(fallback)), "MissingWindow");
    }
}

// Both parameters are taken by value, so the routine owns them across the wait; references would
// dangle once the caller returns.
engine::Routine PlayPage::RunLater(float seconds, Action action) {
    co_yield engine::WaitForSeconds{seconds};
    action();
}

// Receives the board's verdict. A loss goes to the continue window with the stage still open,
// since a revive may yet win it; a clear is stored, then passes the advertisement on its way to
// the win window.
void PlayPage::OnGameResult(bool isClear, int starCount) {
    if (!currentLevelData) {
        LogManager::Error(LogTags::LEVEL, "PlayPage > A result without a level on the page");
        return;
    }
    BoardManager* b = Board();
    const int levelNo = currentLevelData->LevelNo();
    const ScoreHandler* score = b && b->scoreHandler ? b->scoreHandler.get() : nullptr;
    const int quality =
        LevelQuality(isClear, score ? score->CurrentScore() : 0, score ? score->Star3Score() : 0,
                     b ? b->leftRemoveBlockCount() : 0, b ? b->totalRemoveBlocks() : 0);
    SendEvent("LevelQuality",
              {{"currentLevel", std::to_string(levelNo)}, {isClear ? "1" : "0", std::to_string(quality)}});
    SendEvent("LevelInfo", {{"currentLevel", std::to_string(levelNo)},
                            {"isClear", isClear ? "True" : "False"},
                            {"turnCount", std::to_string(b ? b->turnCount() : 0)}});
    if (!isClear) {
        ShowContinue();
        return;
    }
    // A clear gives a life, the counterpart of the one charged when Play was pressed in the
    // pre-level window.
    LivesHelper::IncreaseOne(false);
    // The result is kept before any advertisement: a kill during it loses nothing.
    StoreWinResult(starCount);
    engine::Ref<PlayPage> self = this;
    ShowEndInterstitialThen([self] {
        if (self) {
            self->OpenWinWindow();
        }
    });
}

void PlayPage::ShowEndInterstitialThen(Action next) {
    VellGameSDK* sdk = VellGameSDK::Instance();
    // The null test on the SDK must stay first, as the next condition calls through it. All
    // conditions must hold, otherwise the next step runs at once.
    const bool due = sdk && sdk->IsInterstitialLoaded() && PlayerInfoManager::CanShowFullAdsAtEndGame() &&
                     UserLevelDataHelper::GetMaxReachedCoreLevel() >= Constants::unlockGameFinishAdLevel;
    if (!due) {
        next();
        return;
    }
    // The result flag is ignored: the game moves on whether or not the advertisement reports
    // success. The end-of-game record is updated on this path alone.
    sdk->ShowInterstitial(VellAdPosition::POSITION_LEVEL_FINISH, [next = std::move(next)](bool) {
        next();
        PlayerInfoManager::UpdateShowFullAdsAtEndGame();
    });
}

// The same storing and window as a clear in OnGameResult, but without the analytics events, the
// life and the advertisement.
void PlayPage::ShowWinPopup(int starCount) {
    StoreWinResult(starCount);
    OpenWinWindow();
}

// Needs currentLevelData to be set, as it is read without a test. The old record is read before
// the new one overwrites it, because the star difference and the first-clear rules below depend on
// it.
void PlayPage::StoreWinResult(int starCount) {
    const LevelData& level = *currentLevelData;
    win = WinRecord{};
    win.levelNo = level.LevelNo();
    // The index counts from 0 and level numbers from 1, so index 4 is followed by level number 6.
    // The cap keeps the last level from pointing past the end.
    win.nextIndex = std::min(level.index + 2, GameConstants::MaxLevel);
    const UserLevelData old = UserLevelDataHelper::GetDataOfLevel(win.levelNo);
    win.oldStars = old.StarsWon;
    win.passedBefore = old.IsPassed;
    BoardManager* b = Board();
    win.score = b && b->scoreHandler ? b->scoreHandler->CurrentScore() : 0;
    const int bestScore = std::max(old.Score, win.score);
    // Stars do not drop on a worse replay: an old 2 and a new 1 stay 2 with nothing newly earned,
    // while an old 1 and a new 3 become 3 with 2 new stars.
    win.stars = std::max(old.StarsWon, starCount);
    const int newStars = win.stars - win.oldStars;
    LevelManager::LastPlayedLevelStarsWon = std::max(newStars, 0);
    if (newStars > 0) {
        LevelManager::TotalStarCount += newStars;
    }
    if (!win.passedBefore) {
        if (win.levelNo == 1) {
            SendEvent("af_level1_clear", {{"af_level1_clear", "1"}});
        } else if (win.levelNo == 69) {
            SendEvent("af_level69_clear", {{"af_level69_clear", "1"}});
        }
    }
    // Must be asked before UnlockLevel, which can move the highest reached level on to the next
    // one.
    const bool wasHighest = UserLevelDataHelper::IsMaxReachedLevel(win.levelNo);
    UserLevelDataHelper::SetDataOfLevel(
        win.levelNo, UserLevelData(win.levelNo, win.stars, bestScore, true, true, false), false);
    UserLevelDataHelper::UnlockLevel(win.levelNo + 1, false);
    // Every reward of the win goes in with its stars: a kill during the advertisement loses nothing.
    GrantTenthLevelReward(level.index);
    // The level records live in the framework store; the rest of the win in the main save file.
    Services::GetDataService().Save();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    persister.Save();
    // Clears the list on the first win of the furthest level; a replay keeps it as it is.
    if (!win.passedBefore && wasHighest) {
        persister.SetCoinAddBlockIndexList({}, true);
    }
    EndStageEvent(true, level);
    // From here on only first clears count, so replaying an easy level feeds neither the daily
    // task nor the streak.
    if (win.passedBefore) {
        return;
    }
    // The rollover runs before the record is fetched, so the task is counted on the record as the
    // new day left it.
    DailyRollover::Run();
    sd = SaveRecord();
    DailyRollover::CountDailyTask(*sd, TaskType::level);
    if (GameRules::CountsSucceedIndex(UserLevelDataHelper::GetCurrentLevelIndex())) {
        const int streak = StoredPrefs::GetInt(GameRules::SucceedIndexKey, 0) + 1;
        StoredPrefs::SetInt(GameRules::SucceedIndexKey, streak);
        // The best streak can only rise here: a streak of 5 replaces a best of 4 but leaves a best
        // of 7.
        StoredPrefs::SetInt(GameRules::SucceedIndexBestKey,
                            std::max(streak, StoredPrefs::GetInt(GameRules::SucceedIndexBestKey, 0)));
    }
    persister.SetSaveData(sd, true);
}

void PlayPage::OpenWinWindow() {
    engine::Ref<PlayPage> self = this;
    auto next = [self] {
        if (self) {
            self->NextLevel();
        }
    };
    auto home = [self] {
        if (self) {
            self->LevelExitConfirmed();
        }
    };
    // The window's closure keeps this copy, so a later change to the win field cannot alter what
    // it shows.
    const WinRecord w = win;
    // A first clear may ask for a rating first; the win window then waits for the prompt to close.
    if (!w.passedBefore && !ratePromptAsked) {
        if (ILevelResultPrompts* prompts = ILevelResultPrompts::Current()) {
            // Set before the call, so that when the prompt closes and this method runs again it
            // passes over the prompt and opens the win window.
            ratePromptAsked = true;
            if (prompts->AutoRate(w.levelNo, [self] {
                    if (self) {
                        self->OpenWinWindow();
                    }
                })) {
                return;
            }
        }
    }
    // Reset for the next win, whether the prompt was shown, declined by AutoRate or not due.
    ratePromptAsked = false;
    // A replay shows the best star count, a first clear the difference: 3 stars over an old 0 give
    // 3.
    const int newStars = w.passedBefore ? w.stars : w.stars - w.oldStars;
    ShowOrSkip(
        "win window",
        [=](DialogManager& d) {
            d.ShowWinnerDialog(next, home, w.levelNo, w.oldStars, w.passedBefore ? w.stars : newStars,
                               w.score, w.passedBefore);
        },
        home);
}

void PlayPage::NextLevel() {
    // The capped nextIndex would offer the last level again, so finishing it goes home instead.
    if (win.levelNo >= GameConstants::MaxLevel) {
        LevelExitConfirmed();
        return;
    }
    OnUpdateCoin();
    // Reads the level afresh by number; if that fails the player goes home, not to an empty board.
    auto next = HelperLocator::LevelConfigHelper().ReadDefaultLevel(win.nextIndex);
    if (!next) {
        LogManager::Error(LogTags::LEVEL, "PlayPage > Level {0} cannot be read; going home", win.nextIndex);
        LevelExitConfirmed();
        return;
    }
    currentLevelData = *next;
    GameCompleted();
}

// Prepares the page for the level now in currentLevelData and offers it. The board is emptied here
// and built again when the play page is entered after Play.
void PlayPage::GameCompleted() {
    if (!currentLevelData) {
        return;
    }
    if (levelInfo) {
        levelInfo->setText("LEVEL " + std::to_string(currentLevelData->LevelNo()));
    }
    if (BoardManager* b = Board()) {
        b->Release();
        // The bar under the next level's window starts empty, as its title already says that level.
        if (b->scoreHandler) {
            b->scoreHandler->Init(0, 0, 0);
        }
    }
    // The stage opens with the offer, before Play is pressed. If the player backs out,
    // LeavePlayPage closes it as failed.
    StartStageEvent(*currentLevelData);
    if (LevelManager* level = LevelManager::Instance()) {
        level->OpenPrelevelPopup(*currentLevelData);
    }
}

int PlayPage::RevivePrice(int bought) {
    // The count comes from the save file; the table's lookup keeps any count inside it.
    return GameConstants::RevivalPrice(bought);
}

// Offers a way on after a loss. Kind 1 revives without touching the coins; any other kind costs
// coins or, when they do not suffice, leads to the shop and back to this window.
void PlayPage::ShowContinue() {
    engine::Ref<PlayPage> self = this;
    auto revive = [self](int kind) {
        if (!self) {
            return;
        }
        BoardManager* b = self->Board();
        if (kind == 1) {
            if (b) {
                b->Revival(1);
            }
        } else {
            // Fetches the record again, since it may have been replaced while the window was open.
            self->sd = SaveRecord();
            const int price = RevivePrice(self->sd->ResDiamondCount);
            InventoryHelper& inventory = HelperLocator::InventoryHelper();
            if (inventory.GetBalance() >= price) {
                if (b) {
                    b->Revival(3);
                }
                inventory.SetBalance(inventory.GetBalance() - price, true);
                // The count moves 0, 1, 2 and stops there, so the price rises over the first
                // purchases and then stays at the step for 2 until the level is entered again.
                if (self->sd->ResDiamondCount <= 1) {
                    ++self->sd->ResDiamondCount;
                }
                HelperLocator::GetIDataPersister().SetSaveData(self->sd, true);
            } else {
                // Closing the shop and finding no shop both return to the continue window, so a
                // player short of coins can still give up or try again.
                self->ShowOrSkip(
                    "shop",
                    [self](DialogManager&) {
                        ILevelMetaDialogs::Get().ShowShopDialog([self] {
                            if (self) {
                                self->ShowContinue();
                            }
                        });
                    },
                    [self] {
                        if (self) {
                            self->ShowContinue();
                        }
                    });
            }
        }
        self->OnUpdateCoin();
    };
    // Giving up passes the end advertisement before the lose window, the same order a clear
    // follows.
    auto giveUp = [self] {
        if (!self) {
            return;
        }
        self->ShowEndInterstitialThen([self] {
            if (self) {
                self->ShowLosePopup();
            }
        });
    };
    ShowOrSkip(
        "continue window", [=](DialogManager& d) { d.ShowContinueDialog(revive, giveUp); }, giveUp);
}

void PlayPage::ShowLosePopup() {
    if (!currentLevelData) {
        return;
    }
    // Closes the stage as failed, so entering the level again after a retry reports a new start.
    EndStageEvent(false, *currentLevelData);
    if (GameRules::CountsSucceedIndex(UserLevelDataHelper::GetCurrentLevelIndex())) {
        // A loss ends the current streak; the best streak is stored under its own key and stays.
        StoredPrefs::SetInt(GameRules::SucceedIndexKey, 0);
    }
    engine::Ref<PlayPage> self = this;
    const int levelNo = currentLevelData->LevelNo();
    auto retry = [self, levelNo] {
        if (!self) {
            return;
        }
        // A player stuck on a high level is offered the limited-time pack instead of the retry.
        if (LimitedTimePackHelper::StartOfferAfterLevel(levelNo)) {
            // Goes home before opening the offer, so the dialog is requested after the level has
            // been left.
            self->LevelExitConfirmed();
            ILevelMetaDialogs::Get().ShowBeginnerGiftDialog();
            return;
        }
        self->OnUpdateCoin();
        auto again = HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
        LevelManager* level = LevelManager::Instance();
        if (!again || !level) {
            self->LevelExitConfirmed();
            return;
        }
        // A retry goes through the pre-level window again, so it needs another life and a new
        // booster choice.
        level->OpenPrelevelPopup(*again);
    };
    auto home = [self] {
        if (self) {
            self->LevelExitConfirmed();
        }
    };
    ShowOrSkip(
        "lose window", [=](DialogManager& d) { d.ShowLoseDialog(retry, home, levelNo); }, home);
}

// Leaves through the canvas manager, which owns the page switch. The call passes no win flag, so
// the exit batch goes out even when the player comes from the win window.
void PlayPage::LevelExitConfirmed() {
    LevelManager* level = LevelManager::Instance();
    if (level && level->CurrentCanvasManager) {
        level->CurrentCanvasManager->LevelExitConfirmed();
    } else {
        LogManager::Error(LogTags::LEVEL, "PlayPage > No canvas manager; the level is left where it is");
    }
}

}  // namespace game
