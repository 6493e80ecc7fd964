// What leaving a level costs, as the "Are you sure?" window says it and as the lives show it after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/level/windows/WindowBack.h"
#include "game/level/windows/WindowPaused.h"
#include "game/level/windows/WindowStart.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/level/LevelFlowFixture.h"

namespace level_test {
namespace {

using namespace game;

// Walks from the play page through the pause window to the confirmation. LeaveText stops with the
// confirmation still open, and ConfirmLeave clicks OK on whichever dialog is active, so it has to
// come after LeaveText.
class LeaveConfirmationTest : public LevelWindowsFlowFixture {
protected:
    // Pause, leave: the confirmation's body text.
    std::string LeaveText() {
        page().OnClickPuase();
        frames.Run(0.8);
        auto* pause = dynamic_cast<WindowPaused*>(dialogs().ActiveDialog());
        // ASSERT_NE cannot be used in a function that returns a string, so a missing window is
        // reported here and gives an empty text.
        EXPECT_NE(pause, nullptr);
        if (!pause) {
            return {};
        }
        pause->LeaveLevel();
        frames.Run(0.8);
        auto* back = dynamic_cast<WindowBack*>(dialogs().ActiveDialog());
        EXPECT_NE(back, nullptr);
        return back && back->Body ? back->Body->text() : std::string{};
    }
    void ConfirmLeave() {
        dialogs().ActiveDialog()->OkClicked();
        frames.Run(1.0);
        ASSERT_FALSE(PlayPageShown());
    }
    // Expected texts are looked up by key, so rewording or translating the message does not break
    // the tests.
    static std::string Text(std::string_view key) { return TranslationHelper::Instance().GetTextValue(key); }
};

TEST_F(LeaveConfirmationTest, TheWindowSaysALifeIsLostOnlyWhenTheStartTookOne) {
    struct Case {
        const char* name;
        std::function<void()> start;
        int livesTaken;
        std::string_view key;
    };
    const Case cases[] = {
        // The new player's way in: straight into level 1, no window, no life.
        {"new player's first level",
         [this] {
             HelperLocator::SessionDataHelper().NewComer = true;
             level().Start();
         },
         0, WindowBack::NoLifeLostKey},
        {"level started from its window",
         [this] {
             level().OpenPrelevelPopup(Level(1));
             frames.Run(0.8);
             auto* start = dynamic_cast<WindowStart*>(dialogs().ActiveDialog());
             ASSERT_NE(start, nullptr);
             start->Play();
         },
         1, WindowBack::LifeLostKey},
    };
    // If both keys gave the same text, the comparisons below would pass whichever message was
    // shown.
    ASSERT_NE(Text(WindowBack::NoLifeLostKey), Text(WindowBack::LifeLostKey));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives are refilled for each case, so the count afterwards depends on that case alone:
        // the maximum after the first, one less after the second.
        LivesHelper::Full();
        c.start();
        frames.Run(0.8);
        ASSERT_TRUE(PlayPageShown());
        EXPECT_EQ(LeaveText(), Text(c.key));
        ConfirmLeave();
        // Read after leaving, so a life taken at the start and one taken on leaving would both
        // show here.
        EXPECT_EQ(LivesHelper::GetLifeCount(), Constants::GetMaxmumLives() - c.livesTaken);
        EXPECT_EQ(LivesHelper::IsFull(), c.livesTaken == 0);
    }
}

TEST_F(LeaveConfirmationTest, UnderUnlimitedLivesNoLifeIsAtStake) {
    // Switched on before the start window opens, so that Play, which costs a life in the test
    // above, runs under unlimited lives. Only the message is checked, and the confirmation is left
    // open.
    LivesHelper::ActivateUnlimitedLives(1.0);
    level().OpenPrelevelPopup(Level(1));
    frames.Run(0.8);
    auto* start = dynamic_cast<WindowStart*>(dialogs().ActiveDialog());
    ASSERT_NE(start, nullptr);
    start->Play();
    frames.Run(0.8);
    EXPECT_EQ(LeaveText(), Text(WindowBack::NoLifeLostKey));
}

}  // namespace
}  // namespace level_test
