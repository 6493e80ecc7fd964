/*
 * Runs the level lessons: scripted steps played in turn by a coroutine, and single panels that
 * stay up until a button, the back key or NextTutorial moves them on. CheckTutorial is the entry;
 * it clears what an earlier lesson left, then picks by level number. Scripted steps are steered
 * through curInfo: NextTutorial and OnEscape only mark it done, and CoSteps notices on its next
 * pass. A panel that sank the balls, launcher and counter relies on EndPage or OnClickBooster to
 * raise them again.
 */
#include "game/level/ui/TutorialHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/CoinAddBlock.h"
#include "game/services/data/GameConstants.h"

namespace game {

namespace {

constexpr engine::Vector3 kHandHome{0.f, 95.f, 0.f};
constexpr float kHandSweep = 1.6f;
constexpr float kPulseTime = 0.5f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

BoardManager* Board() {
    return BoardManager::Instance();
}

// A lesson shown once per device: false when its key is stored, else stores it.
bool FirstTime(const char* key) {
    // Only the key's presence counts, not the value stored under it.
    if (StoredPrefs::HasKey(key)) {
        return false;
    }
    StoredPrefs::SetInt(key, 1);
    StoredPrefs::Save();
    return true;
}

}  // namespace

// Reads coinCount at the call, so the text follows the payout: a count of 5 gives "Claim 5 coins".
std::string TutorialHandler::CoinText() {
    return "<color=#F8D619>Claim " + std::to_string(CoinAddBlock::coinCount) +
           " coins</color> from removing <color=#F8D619>a gold brick!</color>";
}

// A page without its OK button has its collider disabled by ShowPage, so it shows text while the
// board still aims. The two power-lesson panels block just by being active.
bool TutorialHandler::BlocksBoardInput() const {
    const bool pageBlocks = Shown(deviceTutorial) && deviceBoxCollider2D && deviceBoxCollider2D->enabled();
    return pageBlocks || Shown(boosterTutorial) || Shown(boosterTutorial2);
}

// ---------------------------------------------------------------- start and scripted steps

void TutorialHandler::CheckTutorial(int index) {
    // Stops a step routine still running from an earlier call, so two of them never drive curInfo
    // at once.
    Release();
    currentLevel_ = index;
    if (auto it = tutorialDic.find(index); it != tutorialDic.end()) {
        // The scripted lessons by name, as the table names them.
        if (it->second == "Tutorial_1") {
            Tutorial_1();
        } else {
            LogManager::Error(LogTags::LEVEL, "TutorialHandler > No lesson named \"{0}\"", it->second);
            return;
        }
        stepRoutine_ = StartCoroutine(CoSteps(), "TutorialHandler.CoSteps");
        return;
    }
    switch (index) {
        case _boosterTutorialLevel:
            // The key is stored before the lesson opens, so leaving midway does not bring it back.
            // The ghost, rotating and 2x2 pages have no such key and show on each check of their
            // level.
            if (FirstTime(kBoosterTutorialKey)) {
                Tutorial_Booster();
            }
            break;
        case _ghostBlockTutorialLevel:
            Tutorial_Ghost();
            break;
        case _rotBlockTutorialLevel:
            Tutorial_Rot();
            break;
        case _txtBlockTutorialLevel:
            Tutorial_TxT();
            break;
        case _coinAddBlockTutorialLevel: {
            BoardManager* board = Board();
            bool coin = false;
            // The coin page needs a gold brick that is still standing; without a board the loop
            // runs over an empty list and no page opens.
            for (const auto& block : board ? board->Blocks() : std::vector<engine::Ref<CBlock>>{}) {
                coin = coin || (block && !block->IsRemove() && block->TT() == TileType::COINADD);
            }
            if (coin) {
                Tutorial_Coin();
            }
            break;
        }
        default:
            break;
    }
}

void TutorialHandler::Tutorial_1() {
    // Release stops the routine but leaves the queue, so steps of an interrupted run could still
    // be waiting here.
    tutorialList.clear();
    // The aim step keeps closeTime 0 and canBackButton false, so neither time nor the back key
    // ends it, only NextTutorial.
    TutorialInfo aim(kAimText, true, {200.f, 95.f});
    tutorialList.push_back(aim);
    TutorialInfo perfect(kPerfectText, false, {0.f, 0.f});
    perfect.canBackButton = true;
    perfect.closeTime = 2.f;
    tutorialList.push_back(perfect);
}

engine::Routine TutorialHandler::CoSteps() {
    while (!tutorialList.empty()) {
        float elapsed = 0.f;
        isTutorial_ = true;
        curInfo = tutorialList.front();
        tutorialList.pop_front();
        ShowStep(*curInfo);
        // curInfo is tested on each pass because Release can empty it while the routine waits for
        // the frame to end.
        while (curInfo && !curInfo->isDone) {
            elapsed += engine::Engine::Get().time().deltaTime();
            // With closeTime 2 the step ends on the first frame whose summed time passes 2
            // seconds; 0 turns the timer off.
            if (curInfo->closeTime > 0.f && elapsed > curInfo->closeTime) {
                curInfo->isDone = true;
            }
            co_yield engine::WaitForEndOfFrame{};
        }
    }
    // Cleared before Release, whose StopSteps would otherwise stop the very coroutine that is
    // running this line.
    stepRoutine_ = 0;
    Release();
}

void TutorialHandler::ShowStep(const TutorialInfo& info) {
    if (text) {
        text->setText(info.text);
        text->gameObject()->SetActive(true);
    }
    if (!hand) {
        return;
    }
    // The previous step's sweep loops without end, so it must go before the hand is hidden or
    // given a new one.
    KillHand();
    hand->gameObject()->SetActive(info.isShowHand);
    if (info.isShowHand) {
        // The tween is given only its end point, so the start is set here. For the aim step the
        // hand sweeps from (0, 95) to (200, 95) in 1.6 seconds, then jumps back and repeats.
        hand->setLocalPosition(kHandHome);
        engine::Tweens::LocalMove(hand.get(), {info.handPos.x, info.handPos.y, 0.f}, kHandSweep)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetId(hand.get());
    }
}

void TutorialHandler::KillHand() {
    if (hand) {
        engine::Tweens::Kill(hand.get());
    }
}

// Hides the objects only: isTutorial_, curInfo and the step routine keep their state, so a running
// lesson goes on unseen.
void TutorialHandler::HideTutorial() {
    if (text) {
        text->gameObject()->SetActive(false);
    }
    if (hand) {
        hand->gameObject()->SetActive(false);
    }
    Show(deviceTutorial, false);
}

// With a scripted step up this only marks it done. Otherwise it matters on the ghost level alone,
// where it swaps the first page for the second, and only while a lesson is on.
void TutorialHandler::NextTutorial() {
    if (curInfo) {
        curInfo->isDone = true;
    } else if (currentLevel_ == _ghostBlockTutorialLevel && isTutorial_) {
        Tutorial_Ghost2();
    }
}

// ---------------------------------------------------------------- the power lessons

void TutorialHandler::Tutorial_Booster() {
    isTutorial_ = true;
    Show(boosterTutorial, true);
    const float pulse = GameConstants::BlockScale == GameConstants::SmallBlockScale ? 0.4f : 0.76f;
    if (BoardManager* board = Board()) {
        for (const auto& block : board->Blocks()) {
            if (block && block->TT() == TileType::BOOSTER) {
                block->ChangeOrderInLayer(kLiftedBrickOrder);
                // The id is the brick itself, which is how EndPage finds and kills this endless
                // pulse.
                engine::Tweens::Scale(block->transform(), {pulse, pulse, 1.f}, kPulseTime)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetId(block.get());
            }
        }
    }
    ChangeLayerToUnderBG();
}

void TutorialHandler::CheckBooster2Tutorial() {
    // The level is tested first, because FirstTime stores the key as a side effect and another
    // level would use the lesson up.
    if (currentLevel_ != _boosterTutorialLevel || !FirstTime(kBooster2TutorialKey)) {
        return;
    }
    Tutorial_Booster2();
}

void TutorialHandler::Tutorial_Booster2() {
    isTutorial_ = true;
    Show(boosterTutorial2, true);
    ChangeLayerToUnderBG();
}

// ---------------------------------------------------------------- brick-kind pages

void TutorialHandler::ShowPage(const std::string& pageText, bool withOk, std::vector<TileType> lifted,
                               bool sinkRest) {
    isTutorial_ = true;
    Show(deviceTutorial, true);
    if (textDeviceTutorial) {
        textDeviceTutorial->setText(pageText);
    }
    Show(deviceBtnOK, withOk);
    if (deviceBoxCollider2D) {
        // The collider follows the OK button: a page with the button takes the touches, one
        // without lets the player aim.
        deviceBoxCollider2D->setEnabled(withOk);
    }
    LiftBricks(lifted);
    if (sinkRest) {
        ChangeLayerToUnderBG();
    }
}

void TutorialHandler::Tutorial_Ghost() {
    // The first ghost page has no button and sinks nothing, since the player is meant to shoot
    // while it shows. changeGuideLayer_ then stays set through the second page until EndPage or
    // Release clears it.
    ShowPage(kGhostText, false, {TileType::GO, TileType::GC}, false);
    changeGuideLayer_ = true;
}

void TutorialHandler::Tutorial_Ghost2() {
    ShowPage(kGhost2Text, true, {TileType::GO, TileType::GC}, true);
}

void TutorialHandler::Tutorial_Rot() {
    ShowPage(kRotText, true, {TileType::ROT}, true);
}

void TutorialHandler::Tutorial_TxT() {
    ShowPage(kTxTText, true, {TileType::TXT}, true);
}

void TutorialHandler::Tutorial_Coin() {
    ShowPage(CoinText(), true, {TileType::COINADD}, true);
}

void TutorialHandler::LiftBricks(const std::vector<TileType>& types) {
    BoardManager* board = Board();
    if (!board) {
        return;
    }
    for (const auto& block : board->Blocks()) {
        if (block && std::find(types.begin(), types.end(), block->TT()) != types.end()) {
            block->ChangeOrderInLayer(kLiftedBrickOrder);
        }
    }
}

void TutorialHandler::ChangeLayerToUnderBG() {
    if (BoardManager* board = Board()) {
        for (const auto& ball : board->BallList()) {
            if (ball && ball->spriteRenderer) {
                ball->spriteRenderer->setSortingOrder(kSunkOrder);
            }
        }
    }
    for (const auto& shooter : shooters) {
        if (shooter) {
            shooter->setSortingOrder(kSunkOrder);
        }
    }
    if (ballTextSortingGroup) {
        ballTextSortingGroup->setSortingOrder(kSunkOrder);
    }
}

// Writes the fixed orders from the fields instead of remembered ones, so calling it twice, or with
// nothing sunk, gives the same result.
void TutorialHandler::RestoreLayers() {
    if (BoardManager* board = Board()) {
        for (const auto& ball : board->BallList()) {
            if (ball && ball->spriteRenderer) {
                ball->spriteRenderer->setSortingOrder(ballOrder);
            }
        }
    }
    for (const auto& shooter : shooters) {
        if (shooter) {
            shooter->setSortingOrder(shooterOrder);
        }
    }
    if (ballTextSortingGroup) {
        ballTextSortingGroup->setSortingOrder(ballTextOrder);
    }
}

// ---------------------------------------------------------------- ends

void TutorialHandler::EndPage(bool withSound) {
    if (BoardManager* board = Board()) {
        for (const auto& block : board->Blocks()) {
            if (!block) {
                continue;
            }
            block->ChangeOrderInLayer(0);
            block->UpdateSortOrder();
            if (block->TT() == TileType::BOOSTER) {
                engine::Tweens::Kill(block.get());
                // The pulse may be cut at any size on its way, so the brick gets its regular scale
                // back.
                const float s = GameConstants::BlockScale;
                block->transform()->setLocalScale({s, s, s});
            }
        }
    }
    RestoreLayers();
    if (withSound) {
        PlayBoardSound(AudioTag::UiClick, PlayMode::Single);
    }
    isTutorial_ = changeGuideLayer_ = false;
    Show(boosterTutorial, false);
    Show(deviceTutorial, false);
}

void TutorialHandler::OnClickOK() {
    EndPage(true);
}

void TutorialHandler::OnClickBooster() {
    BoardManager* board = Board();
    // A tap while the turn ends would use up the once-per-device lesson for nothing.
    if (!board || board->State() != STATE::CAN_INPUT) {
        return;
    }
    // Cleared before the booster handler runs, so IsTutorial is already false during its click. No
    // bricks need resetting, as this lesson lifts none.
    isTutorial_ = changeGuideLayer_ = false;
    if (board->boosterHandler) {
        board->boosterHandler->OnClickBooster();
    }
    RestoreLayers();
    Show(boosterTutorial2, false);
}

void TutorialHandler::OnEscape() {
    if (curInfo) {
        // A step that forbids the back key still swallows it: the return below keeps EndPage from
        // running under a scripted lesson.
        if (curInfo->canBackButton) {
            curInfo->isDone = true;
        }
        return;
    }
    EndPage(false);
    // The power-ball panel goes with the back key too, or it would stay over a board that plays on.
    Show(boosterTutorial2, false);
}

void TutorialHandler::StopSteps() {
    if (stepRoutine_ != 0) {
        StopCoroutine(stepRoutine_);
        stepRoutine_ = 0;
    }
}

void TutorialHandler::Release() {
    isTutorial_ = changeGuideLayer_ = false;
    // Killed before the hand is sent home, or the sweep could move it away again.
    KillHand();
    if (text) {
        text->gameObject()->SetActive(false);
    }
    if (hand) {
        hand->setLocalPosition(kHandHome);
        hand->gameObject()->SetActive(false);
    }
    // From here OnEscape and NextTutorial treat the lesson as a panel, not as a scripted step.
    curInfo.reset();
    Show(boosterTutorial, false);
    Show(boosterTutorial2, false);
    Show(deviceTutorial, false);
    StopSteps();
}

}  // namespace game
