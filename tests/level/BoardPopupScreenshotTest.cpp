// Each pop-up over the board with its dimmer, drawn: the dimmer darkens the whole screen, the top bar
// and the button bar included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/level/windows/WindowPaused.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/DialogTestTools.h"

namespace level_test {
namespace {

using namespace game;

class BoardPopupScreenshotTest : public LevelWindowsFlowFixture {
protected:
    bool Draw() const override { return true; }
    engine::Renderer& renderer() { return frames.engine().GetSystem<engine::Renderer>(); }
    static float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.f; }
    // The brightest pixel of a small square: a button's face, a label.
    float Peak(int cx, int cy) {
        float best = 0.f;
        for (int y = cy - 6; y <= cy + 6; ++y) {
            for (int x = cx - 6; x <= cx + 6; ++x) {
                best = std::max(best, Brightness(renderer().PixelAt(x, y)));
            }
        }
        return best;
    }
};

TEST_F(BoardPopupScreenshotTest, EachPopUpOverTheBoardDimsTheWholeScreen) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"pause", [this] { page().OnClickPuase(); }},
        {"leave",
         [this] {
             page().OnClickPuase();
             frames.Run(0.8);
             dynamic_cast<WindowPaused*>(dialogs().ActiveDialog())->LeaveLevel();
         }},
        {"message", [this] { page().OnEscape(); }},
        {"continue", [this] { board().OnGameResult.Invoke(false, 0); }},
        {"lose",
         [this] {
             board().OnGameResult.Invoke(false, 0);
             frames.Run(0.8);
             dialogs().ActiveDialog()->CancelClicked();
         }},
        {"win", [this] { board().OnGameResult.Invoke(true, 2); }},
        {"prelevel", [this] { level().OpenPrelevelPopup(Level(21)); }},
    };
    // Where the top bar's pause button and the bar's ball button stand on the 405 x 720 screen.
    const int pauseX = 376, pauseY = 27, ballX = 40, ballY = 664, titleX = 60, titleY = 26;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level().OpenSelectedLevel(Level(20), false, "Automatic");
        frames.Run(0.8);
        const float pauseBefore = Peak(pauseX, pauseY);
        const float ballBefore = Peak(ballX, ballY);
        const float titleBefore = Peak(titleX, titleY);
        c.open();
        frames.Run(1.2);
        ASSERT_NE(dialogs().ActiveDialog(), nullptr);
        testing_support::KeepShot(renderer(), std::string("board-popup-") + c.name);
        EXPECT_LT(Peak(pauseX, pauseY), pauseBefore * 0.5f);
        EXPECT_LT(Peak(ballX, ballY), ballBefore * 0.5f);
        EXPECT_LT(Peak(titleX, titleY), titleBefore * 0.5f);
        while (dialogs().ActiveDialog()) {
            dialogs().ActiveDialog()->CancelClicked();
            frames.Run(0.8);
        }
        canvas().LevelExitConfirmed();
        frames.Run(1.0);
        while (dialogs().ActiveDialog()) {
            dialogs().ActiveDialog()->CancelClicked();
            frames.Run(0.8);
        }
    }
}

// The level-1 lesson (its text and hand) lies on the board: the pause window covers it, so inside the
// window's panel the frame is the same with the lesson shown or hidden.
TEST_F(BoardPopupScreenshotTest, TheLessonStaysUnderThePauseWindow) {
    level().OpenSelectedLevel(Level(1), false, "Automatic");
    frames.Run(0.8);
    TutorialHandler* lessons = board().tutorialHandler.get();
    ASSERT_NE(lessons, nullptr);
    ASSERT_TRUE(lessons->IsTutorial());
    page().OnClickPuase();
    frames.Run(1.2);
    ASSERT_NE(dialogs().ActiveDialog(), nullptr);
    testing_support::KeepShot(renderer(), "board-popup-pause-lesson");
    // Inside the pause panel on the 405 x 720 screen, across the lines of the lesson's text.
    const auto panel = [this] {
        std::vector<engine::Color> pixels;
        for (int y = 300; y < 520; ++y) {
            for (int x = 60; x < 345; ++x) {
                pixels.push_back(renderer().PixelAt(x, y));
            }
        }
        return pixels;
    };
    const std::vector<engine::Color> withLesson = panel();
    lessons->text->gameObject()->SetActive(false);
    lessons->hand->gameObject()->SetActive(false);
    frames.Step();
    const std::vector<engine::Color> without = panel();
    int differ = 0;
    for (std::size_t i = 0; i < withLesson.size(); ++i) {
        const engine::Color a = withLesson[i], b = without[i];
        differ += std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) > 0.02f;
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace level_test
