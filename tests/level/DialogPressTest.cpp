// Presses through the real input path on dialogs that stand over the board: none of them aims or
// fires, and no guide line is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/content/shell/OlderDialogTemplates.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/AudioManager.h"
#include "game/level/board/GuideLine.h"
#include "game/level/board/ShooterJoystickHandler.h"
#include "game/level/boosters/FastForwardHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/level/windows/WindowPaused.h"
#include "game/services/data/GameConstants.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/leveldialogs/LevelCompletedDialog.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/RecordingMixer.h"

namespace level_test {
namespace {

using namespace game;

// Adds to the window-flow fixture a real press on the board and the walk out through the pause
// window. Both go by the fixture's frames, so a helper has to run enough time for a window to come
// up before the next step looks for it.
class DialogPressTest : public LevelWindowsFlowFixture {
protected:
    void RegisterTemplates(engine::Engine& e) override {
        LevelWindowsFlowFixture::RegisterTemplates(e);
        OlderDialogTemplates::Register(e);
    }
    void Play(int levelNo) {
        frames.engine().GetSystem<engine::EventSystem>();  // the window's UI routing, as the app has it
        level().OpenSelectedLevel(Level(levelNo), false, "Automatic");
        frames.Run(0.8);
    }
    engine::Input& input() { return frames.engine().GetSystem<engine::Input>(); }
    // A point well inside the board, above and right of the launch point (empty on the levels used).
    engine::Vector2 BoardPoint() {
        // The pointer works in screen coordinates, so the world point 0.4 right of and 1.2 above
        // the launch point goes through the board's camera first.
        const engine::Vector3 s =
            board().camera->WorldToScreenPoint(board().EndPoint() + engine::Vector3{0.4f, 1.2f, 0.f});
        return {s.x, s.y};
    }
    bool GuideShown() { return !board().guideLine->guideList().empty(); }
    // Leave as a player does: pause, leave, "Are you sure?", yes.
    void LeaveThroughThePauseWindow() {
        // A fatal assert leaves just this helper, not the test that called it, so callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        page().OnClickPuase();
        frames.Run(0.8);
        auto* pause = dynamic_cast<WindowPaused*>(dialogs().ActiveDialog());
        ASSERT_NE(pause, nullptr);
        pause->LeaveLevel();
        frames.Run(0.8);
        ASSERT_NE(dialogs().ActiveDialog(), nullptr);
        dialogs().ActiveDialog()->OkClicked();
        frames.Run(1.0);
    }

    // What one press led to: aimed if the guide was seen in at least one held frame, fired if the
    // release started or completed a turn.
    struct Press {
        bool aimed = false;
        bool fired = false;
    };
    // Holds a press on the board for a few frames and lets it go.
    Press PressOnBoard() {
        Press p;
        // Taken before the press, so that a shot whose turn is already over by the end still shows
        // as a changed count.
        const int turns = board().turnCount();
        input().PressPointer(BoardPoint());
        for (int i = 0; i < 5; ++i) {
            frames.Step();
            // Once set it stays set: a guide that shows for one frame and vanishes still counts as
            // aiming.
            p.aimed = p.aimed || GuideShown();
        }
        input().ReleasePointer(BoardPoint());
        frames.Step();
        frames.Step();
        p.fired = board().turnCount() != turns || board().State() == STATE::MOVE_BALL;
        return p;
    }
};

TEST_F(DialogPressTest, APressOnAnyDialogOverTheBoardNeitherAimsNorFires) {
    struct Case {
        const char* name;
        int level;
        std::function<void()> open;
        // Null for the windows that aren't closed back onto the board here; the loop then skips
        // the press after closing.
        std::function<void()> close;
    };
    const auto cancel = [this] {
        ASSERT_NE(dialogs().ActiveDialog(), nullptr);
        dialogs().ActiveDialog()->CancelClicked();
    };
    const Case cases[] = {
        {"pause", 20, [this] { page().OnClickPuase(); }, cancel},
        {"leave", 20,
         [this] {
             page().OnClickPuase();
             frames.Run(0.8);
             auto* pause = dynamic_cast<WindowPaused*>(dialogs().ActiveDialog());
             ASSERT_NE(pause, nullptr);
             pause->LeaveLevel();
         },
         cancel},
        {"help", 20,
         [this] {
             page().OnClickPuase();
             frames.Run(0.8);
             auto* pause = dynamic_cast<WindowPaused*>(dialogs().ActiveDialog());
             ASSERT_NE(pause, nullptr);
             pause->Help();
         },
         cancel},
        {"back key message", 20, [this] { page().OnEscape(); }, cancel},
        {"pre-level", 20, [this] { level().OpenPrelevelPopup(Level(21)); }, nullptr},
        {"win", 20, [this] { board().OnGameResult.Invoke(true, 3); }, nullptr},
        {"continue", 20, [this] { board().OnGameResult.Invoke(false, 0); }, nullptr},
        {"lose", 20,
         [this] {
             // The lose window comes after the continue window is declined: the lost result opens
             // the one, and its cancel brings up the other.
             board().OnGameResult.Invoke(false, 0);
             frames.Run(0.8);
             ASSERT_NE(dialogs().ActiveDialog(), nullptr);
             dialogs().ActiveDialog()->CancelClicked();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.level);
        ASSERT_TRUE(PlayPageShown());
        c.open();
        frames.Run(0.8);
        ASSERT_NE(dialogs().ActiveDialog(), nullptr);
        const Press p = PressOnBoard();
        EXPECT_FALSE(p.aimed);
        EXPECT_FALSE(p.fired);
        if (c.close) {
            // After leave and help, cancel leads back to the pause window, so a popup is still
            // open and the second press is skipped; it is made for the pause window itself and the
            // back key message.
            c.close();
            frames.Run(0.8);
            EXPECT_FALSE(GuideShown());
            // Once the dialog is gone the board takes presses again.
            if (dialogs().OpenOrQueuedPopups() == 0) {
                const Press after = PressOnBoard();
                EXPECT_TRUE(after.aimed);
                EXPECT_TRUE(after.fired);
            }
        }
        canvas().LevelExitConfirmed();
        frames.Run(1.0);
        // Cancelling one window may bring up another, so this goes on until none is active.
        while (dialogs().ActiveDialog()) {
            dialogs().ActiveDialog()->CancelClicked();
            frames.Run(0.8);
        }
    }
}

TEST_F(DialogPressTest, ALessonPageWithItsButtonTakesThePress) {
    Play(31);
    // The lesson must be blocking the board at this point, or a press that does nothing would
    // prove nothing.
    ASSERT_TRUE(board().tutorialHandler->BlocksBoardInput());
    const Press p = PressOnBoard();
    EXPECT_FALSE(p.aimed);
    EXPECT_FALSE(p.fired);
}

TEST_F(DialogPressTest, ADialogComingUpClearsTheGuideOfAPressHeldOnTheBoard) {
    Play(20);
    input().PressPointer(BoardPoint());
    frames.Step(3);
    ASSERT_TRUE(GuideShown());
    page().OnClickPuase();
    // One frame is enough: the guide has to go as soon as the window comes up, not once it has
    // settled.
    frames.Step();
    EXPECT_FALSE(GuideShown());
    frames.Run(0.8);
    // The press began on the board before the window opened. Letting go now must not count as the
    // release of an aim, so the board still waits for input and no turn is counted.
    input().ReleasePointer(BoardPoint());
    frames.Step(2);
    EXPECT_FALSE(GuideShown());
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
    dialogs().ActiveDialog()->CancelClicked();
    frames.Run(0.8);
    EXPECT_FALSE(GuideShown());
    EXPECT_EQ(board().turnCount(), 0);
}

TEST_F(DialogPressTest, TheBackKeyWaitsWhileABoosterLessonArrowIsUp) {
    UserLevelDataHelper::UnlockLevel(15, false);
    Play(15);  // the hammer's first, free use: its arrow points at it
    ASSERT_TRUE(board().Boosters().HammerButton()->IsTutorial());
    page().OnEscape();
    frames.Run(0.8);
    // Neither an open nor a queued window: the key press is dropped, not kept for after the
    // lesson.
    EXPECT_EQ(dialogs().OpenOrQueuedPopups(), 0);
}

TEST_F(DialogPressTest, TheRecallActsOnlyOnAVolleyInFlight) {
    Play(20);
    std::vector<int> rows;
    for (const auto& b : board().Blocks()) {
        // The heights are the evidence: ending a turn steps the rows down, so a recall that
        // wrongly ended one would show up as a lower brick.
        rows.push_back(b->Height());
    }
    page().OnClickStopAllBall();
    frames.Run(1.0);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(board().Blocks()[i]->Height(), rows[i]) << "no turn ended";
    }
    // During a volley it calls every ball home.
    board().MoveAsJoystickUp(80.f);
    frames.Run(0.8);
    ASSERT_EQ(board().State(), STATE::MOVE_BALL);
    page().OnClickStopAllBall();
    EXPECT_EQ(board().State(), STATE::STOPBALL);
    // Its work done, the button goes down with the others coming up.
    frames.Run(0.25);
    // Whether the button is in view is read from its anchored height: above -100 it is, and a
    // quarter of a second must be enough to slide it below that.
    EXPECT_LT(static_cast<engine::RectTransform*>(board().joystickHandler->btnStopBall->transform())
                  ->anchoredPosition()
                  .y,
              -100.f);
}

TEST_F(DialogPressTest, LeavingMidVolleyAndStartingAgainStartsWithTheBoosterBarInPlace) {
    const auto y = [](const engine::Ref<engine::GameObject>& button) {
        return static_cast<engine::RectTransform*>(button->transform())->anchoredPosition().y;
    };
    Play(20);
    // The same handler serves both plays, so what the first volley left in the bar would still be
    // there for the second.
    ShooterJoystickHandler& bar = *board().joystickHandler;
    board().MoveAsJoystickUp(80.f);
    frames.Run(0.8);
    ASSERT_EQ(board().State(), STATE::MOVE_BALL);
    ASSERT_GT(y(bar.btnStopBall), -100.f);  // in view during the volley
    // Leave as a player does; then the same level again.
    ASSERT_NO_FATAL_FAILURE(LeaveThroughThePauseWindow());
    ASSERT_FALSE(PlayPageShown());
    Play(20);
    for (const auto* button : {&bar.btnStopBall, &bar.btnUndo}) {
        // -900 is much further down than the -100 that counts as in view: the recall and undo
        // buttons must be fully parked, not still sliding just below the edge.
        EXPECT_LT(y(*button), -900.f) << (*button)->name();
    }
    for (const auto* button : {&bar.btnHammer, &bar.btnThunder, &bar.btnLaser}) {
        EXPECT_GT(y(*button), -100.f) << (*button)->name();
    }
    // And the next volley brings the recall up again.
    board().MoveAsJoystickUp(80.f);
    frames.Run(0.6);
    EXPECT_GT(y(bar.btnStopBall), -100.f);
}

// However the volley is paused and resumed, it ends on its own. The windows resume the board while
// their dimmer, whose touch blocker covers the board, still fades out: the balls must not run into
// that blocker and leave the board through the walls.
TEST_F(DialogPressTest, AVolleyPausedInFlightEndsOnItsOwnAfterThePauseWindowCloses) {
    // It returns a value, and gtest's fatal ASSERT macros need a void function, so it uses EXPECT
    // here and callers assert that the result isn't null.
    const auto window = [this]() -> WindowPaused* {
        frames.Run(0.8);
        auto* pause = dynamic_cast<WindowPaused*>(dialogs().ActiveDialog());
        EXPECT_NE(pause, nullptr);
        return pause;
    };
    const auto close = [this] {
        ASSERT_NE(dialogs().ActiveDialog(), nullptr);
        dialogs().ActiveDialog()->CancelClicked();
        frames.Run(0.8);
    };
    const auto pauseAndClose = [&] {
        page().OnClickPuase();
        ASSERT_NE(window(), nullptr);
        close();
    };
    // From the pause window to a window of its own (help, "Are you sure?"), back, and closed.
    const auto awayAndBack = [&](void (WindowPaused::*away)()) {
        frames.Run(0.5);
        page().OnClickPuase();
        WindowPaused* pause = window();
        ASSERT_NE(pause, nullptr);
        (pause->*away)();
        frames.Run(0.8);
        // The first close shuts the inner window and brings the pause window back; the second
        // shuts that one and lets the volley go on.
        close();
        ASSERT_NE(window(), nullptr);
        close();
    };
    struct Case {
        const char* name;
        std::function<void()> run;  // after the shot
        float rampAt = 4.f;         // seconds of a volley before its speed-up
    };
    const Case cases[] = {
        {"mid-volley",
         [&] {
             frames.Run(0.8);
             ASSERT_EQ(board().State(), STATE::MOVE_BALL);
             pauseAndClose();
         }},
        {"right after the first ball", [&] { pauseAndClose(); }},
        {"twice in a row",
         [&] {
             frames.Run(0.5);
             pauseAndClose();
             frames.Run(0.3);
             pauseAndClose();
         }},
        {"back key",
         [&] {
             frames.Run(0.8);
             page().OnEscape();
             frames.Run(0.8);
             close();
         }},
        {"help and back", [&] { awayAndBack(&WindowPaused::Help); }},
        {"leave, then no", [&] { awayAndBack(&WindowPaused::LeaveLevel); }},
        {"flying home after a recall",
         [&] {
             frames.Run(0.8);
             page().OnClickStopAllBall();
             // A single frame after the recall, the balls are still on their way back when the
             // pause window opens.
             frames.Step();
             pauseAndClose();
         }},
        {"while the first balls land",
         [&] {
             // Waits, for at most 3000 frames, until three balls are back; the state check then
             // makes sure the volley hasn't ended by the time of the pause.
             for (int i = 0; i < 3000 && board().ReturnedBallCount() < 3; ++i) {
                 frames.Step();
             }
             ASSERT_EQ(board().State(), STATE::MOVE_BALL);
             pauseAndClose();
         }},
        {"sped up",
         [&] {
             frames.Run(1.2);
             // With the speed-up set at 0.3 s, 1.2 s of flight has doubled the time scale. Closing
             // the window must restore 2, not the normal 1.
             ASSERT_EQ(engine::Engine::Get().time().timeScale(), 2.f);
             pauseAndClose();
             EXPECT_EQ(engine::Engine::Get().time().timeScale(), 2.f);
         },
         0.3f},
        // A level left from the pause window is never resumed: the next one still launches.
        {"left, then the level again",
         [&] {
             frames.Run(0.3);
             ASSERT_NO_FATAL_FAILURE(LeaveThroughThePauseWindow());
             Play(20);
             // The shot after the restart is the one the common checks below wait for; the turn
             // count of 1 holds because the abandoned shot isn't carried into the new play.
             board().MoveAsJoystickUp(80.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(20);
        // Set after Play and before the shot, so that the volley runs with this case's own
        // threshold.
        board().fastForwardHandler->firstCondition = c.rampAt;
        board().MoveAsJoystickUp(80.f);
        c.run();
        // Stops as soon as the board takes input again. The limit of 60 steps of one second makes
        // a volley that never ends fail the check below instead of hanging the test.
        for (int i = 0; i < 60 && board().State() != STATE::CAN_INPUT; ++i) {
            frames.Run(1.0);
        }
        EXPECT_EQ(board().State(), STATE::CAN_INPUT);
        // One shot, one turn: a pause or a resume must not end the turn twice or lose it.
        EXPECT_EQ(board().turnCount(), 1);
        EXPECT_EQ(engine::Engine::Get().time().timeScale(), 1.f);
        canvas().LevelExitConfirmed();
        frames.Run(1.0);
        while (dialogs().ActiveDialog()) {
            dialogs().ActiveDialog()->CancelClicked();
            frames.Run(0.8);
        }
    }
}

// The ball-skin page and the shop open from the board as full-screen pages, without the warning that
// a window is missing.
TEST_F(DialogPressTest, TheBoardsPagesOpenWithoutTheMissingWindowWarning) {
    // The warning is looked for by its wording with the window's name filled in, anywhere in a
    // logged line.
    const auto warned = [this](const std::string& window) {
        const auto lines = LoggedTexts();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("The " + window + " is not in the game") != std::string::npos;
        });
    };
    const auto pages = [] { return DialogManager::Instance->OpenPages(); };
    Play(20);
    for (const auto& [window, open] :
         {std::pair<std::string, void (PlayPage::*)()>{"ball-skin page", &PlayPage::OnClickBall},
          {"shop", &PlayPage::OnClickStore}}) {
        SCOPED_TRACE(window);
        ASSERT_EQ(pages(), 0);
        (page().*open)();
        frames.Run(0.8);
        EXPECT_EQ(pages(), 1);
        EXPECT_FALSE(warned(window));
        for (int i = 0; i < DialogManager::Instance->FullScreen->childCount(); ++i) {
            frames.engine().Destroy(DialogManager::Instance->FullScreen->GetChild(i)->gameObject());
        }
        // The destroyed page needs time to go, because the next round starts by asserting that no
        // page is open.
        frames.Run(0.3);
    }
}

TEST_F(DialogPressTest, NextOpensTheNextLevelsWindowOverAnEmptyScoreBar) {
    Play(20);
    ScoreHandler& score = *board().scoreHandler;
    // Twelve updates are to earn at least one star, and the assert after them makes sure there is
    // something to clear; on an empty bar the final checks would pass without a reset.
    for (int i = 0; i < 12; ++i) {
        score.UpdateScore({});
    }
    frames.Run(1.5);
    ASSERT_GT(score.starCount(), 0);
    board().OnGameResult.Invoke(true, score.starCount());
    frames.Run(1.2);
    ASSERT_NE(dialogs().ActiveDialog(), nullptr);
    // OK in the win window goes on to the next level, 20 + 1; the level number, score, bar and
    // stars are then checked with that level's window still open.
    dialogs().ActiveDialog()->OkClicked();
    frames.Run(1.2);
    ASSERT_NE(dialogs().ActiveDialog(), nullptr);
    EXPECT_EQ(page().levelInfo->text(), "LEVEL 21");
    EXPECT_EQ(score.score->text(), "0");
    EXPECT_FLOAT_EQ(score.Fill(), 0.f);
    for (const auto& star : score.stars) {
        EXPECT_FALSE(star->activeSelf());
    }
}

TEST_F(DialogPressTest, TheDebugWinOpensTheOlderWonDialogWhoseButtonsGoOnOrLeave) {
    // An audio manager whose sounds are silent and written down.
    std::vector<testing_support::RecordingMixer::Voice> voices;
    // The mixer writes each voice to the vector, where the test reads them by clip name later on.
    frames.engine().GetSystem<engine::AudioSystem>().SetMixer(
        std::make_unique<testing_support::RecordingMixer>(voices));
    frames.engine().Build([] {
        engine::GameObject* root = engine::GameObject::Create("AudioManager");
        auto* library = root->AddComponent<AudioLibrary>();
        const auto silence = [](const char* name) {
            // A hundred zero samples make no sound; the name is what tells the clips apart in the
            // recording.
            return std::make_shared<engine::AudioClip>(name, std::vector<std::int16_t>(100), 1000, 1);
        };
        library->UiClickClip = silence("click");
        library->UiPopupStar1Clip = silence("star1");
        library->UiPopupStar2Clip = silence("star2");
        library->UiPopupStar3Clip = silence("star3");
        auto* manager = root->AddComponent<AudioManager>();
        manager->CurrentFxSource =
            engine::GameObject::Create("Fx", root->transform())->AddComponent<engine::AudioSource>();
    });
    // A static flag, so it outlives this test; it is switched back at the end to leave other tests
    // as they were.
    GameConstants::IsDebug = true;
    Play(20);
    page().OnClickCheat();
    // Two seconds rather than the usual 0.8, so the stars have come in and their sounds are on
    // record before they are counted.
    frames.Run(2.0);
    auto* won = dynamic_cast<LevelCompletedDialog*>(dialogs().ActiveDialog());
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->LitStars(), 2);
    std::vector<std::string> clips;
    for (const auto& v : voices) {
        clips.push_back(v.clip);
    }
    // From one star to two: the second star's own sound, and no button click.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "star2"), 1);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "click"), 0);
    // OK goes on to level 1 through its pre-level window.
    won->OkClicked();
    frames.Run(0.8);
    ASSERT_NE(level().CurrentLevelData, std::nullopt);
    EXPECT_EQ(level().CurrentLevelData->LevelNo(), 1);
    ASSERT_NE(dialogs().ActiveDialog(), nullptr);
    dialogs().ActiveDialog()->CancelClicked();
    frames.Run(1.0);

    // Cancel leaves the level.
    Play(20);
    page().OnClickCheat();
    frames.Run(0.8);
    ASSERT_NE(dynamic_cast<LevelCompletedDialog*>(dialogs().ActiveDialog()), nullptr);
    dialogs().ActiveDialog()->CancelClicked();
    frames.Run(1.0);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(PlayPageShown());
    GameConstants::IsDebug = false;
}

}  // namespace
}  // namespace level_test
