/*
 * Opens levels by number in the whole main scene, with drawing on, and checks what the lessons
 * over the board do. A test calls Play, then presses the board through TapFires or calls the
 * tutorial handler's own click and escape methods, and reads the outcome from the handler's state,
 * its texts and the drawn pixels. Time passes only while a test steps or runs frames, so every
 * wait is written out. Whether a power lesson was already seen is kept in stored preferences,
 * which the level 2 tests set or delete before they open the level. The last test needs no scene
 * and looks at the font alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/board/GuideLine.h"
#include "game/level/boosters/FastForwardHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/data/GameConstants.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/DialogTestTools.h"

namespace game {
namespace {

class LessonTest : public level_test::LevelFlowFixture {
protected:
    // SetUp asks this to choose between a headless picture and a bare screen size. PixelAt and
    // KeepShot need the picture.
    bool Draw() const override { return true; }
    // Goes straight to OpenSelectedLevel, past the pre-level popup, and gives the lesson 0.6 s to
    // come up. A test that plays twice leaves the first level through LevelExitConfirmed before
    // the second call.
    void Play(int levelNo) {
        level().OpenSelectedLevel(Level(levelNo), false, "Automatic");
        frames.Run(0.6);
    }
    TutorialHandler& lessons() { return *board().tutorialHandler; }
    // An empty reference counts as hidden. Only the object's own active flag is read, not those of
    // its parents.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    // A press on the board: true when the board aims (shows its guide), then the shot is fired.
    bool TapFires() {
        board().OnPointerOverBoard({0.5f, 1.f, 0.f}, true, false);
        // Read between the two pointer calls, while the press is still held over the board. A
        // board that refuses input shows no guide, and then no shot is sent.
        const bool aims = !board().guideLine->guideList().empty();
        board().OnPointerExitBoard();
        if (aims) {
            board().MoveAsJoystickUp(80.f);
        }
        return aims;
    }
    // Whether the lesson's yellow markup is drawn somewhere on screen.
    bool YellowShown() {
        auto& renderer = frames.engine().GetSystem<engine::Renderer>();
        // Every second pixel both ways, 360 rows of 203 samples, is enough for letters: any solid
        // patch of two by two pixels is hit.
        for (int y = 0; y < 720; y += 2) {
            for (int x = 0; x < 405; x += 2) {
                const engine::Color c = renderer.PixelAt(x, y);
                // The green band picks the markup's own yellow: pure yellow with green at 1.0 is
                // too high, and an orange with green at 0.5 too low.
                if (c.r > 0.9f && c.g > 0.75f && c.g < 0.9f && c.b < 0.25f) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(LessonTest, TheBrickKindPagesShowAtTheirLevelsWithTheirColouredText) {
    struct Case {
        int level;
        bool ok;  // with its OK button, which takes the touches
    };
    // Level 19 is the case without a button: its page lets the shot through, so it must not block
    // the board. The others hold the board until OK is pressed.
    for (const Case c : {Case{19, false}, Case{31, true}, Case{38, true}, Case{42, true}}) {
        Play(c.level);
        ASSERT_TRUE(lessons().IsTutorial()) << c.level;
        EXPECT_TRUE(Shown(lessons().deviceTutorial)) << c.level;
        EXPECT_EQ(Shown(lessons().deviceBtnOK), c.ok) << c.level;
        EXPECT_EQ(lessons().BlocksBoardInput(), c.ok) << c.level;
        EXPECT_TRUE(YellowShown()) << c.level;
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(),
                                  "lesson-" + std::to_string(c.level));
        // Only the blocking pages are tapped here. A tap on level 19 would fire a real volley,
        // which the ghost lesson's test plays to its end.
        if (c.ok) {
            EXPECT_FALSE(TapFires()) << c.level;
            lessons().OnClickOK();
            EXPECT_FALSE(lessons().IsTutorial());
            EXPECT_FALSE(Shown(lessons().deviceTutorial));
        }
        // The level is left before the next one opens, so a page seen in the next round belongs to
        // that level and not to this one.
        level().CurrentCanvasManager->LevelExitConfirmed();
        frames.Run(0.3);
    }
}

TEST_F(LessonTest, TheCoinPageNamesTheCoinsTheGoldBrickPays) {
    Play(42);
    ASSERT_TRUE(lessons().IsTutorial());
    // Looks for the phrase alone, so the words around it may change. Colour markup put inside the
    // phrase would break the match.
    EXPECT_NE(lessons().textDeviceTutorial->text().find("Claim 2 coins"), std::string::npos);
}

TEST_F(LessonTest, TheGhostLessonLetsTheShotThroughAndShowsItsSecondPageAfterTheVolley) {
    Play(19);
    EXPECT_TRUE(lessons().ChangeGuideLayer());
    EXPECT_TRUE(TapFires());
    EXPECT_FALSE(Shown(lessons().deviceTutorial));
    // The bound keeps a volley that never ends from hanging the test. The loop counts on the shot
    // having taken the board out of CAN_INPUT; otherwise it would end at once.
    for (int i = 0; i < 6000 && board().State() != STATE::CAN_INPUT; ++i) {
        frames.Step();
    }
    frames.Run(0.2);
    // The second page comes back with its OK button, which the first page lacked.
    EXPECT_TRUE(Shown(lessons().deviceTutorial));
    EXPECT_TRUE(Shown(lessons().deviceBtnOK));
    EXPECT_EQ(lessons().textDeviceTutorial->text(), TutorialHandler::kGhost2Text);
}

TEST_F(LessonTest, LevelOneTeachesAimingThenPraisesTheFirstShotForTwoSeconds) {
    Play(1);
    ASSERT_TRUE(lessons().IsTutorial());
    EXPECT_EQ(lessons().text->text(), TutorialHandler::kAimText);
    EXPECT_TRUE(lessons().hand->gameObject()->activeSelf());
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "lesson-1");
    // Back does nothing on the first step.
    lessons().OnEscape();
    EXPECT_TRUE(lessons().IsTutorial());
    EXPECT_TRUE(TapFires());
    for (int i = 0; i < 6000 && board().State() != STATE::CAN_INPUT; ++i) {
        frames.Step();
    }
    // Short on purpose: the praise must be read while it is still up.
    frames.Run(0.1);
    ASSERT_TRUE(lessons().curInfo.has_value());
    EXPECT_EQ(lessons().text->text(), TutorialHandler::kPerfectText);
    // With the 0.1 s above this makes 2.3 s since the board took input again, just past the two
    // seconds of the praise.
    frames.Run(2.2);
    EXPECT_FALSE(lessons().IsTutorial());
}

TEST_F(LessonTest, ThePowerBrickLessonShowsOncePerDeviceAndBlocksTheBoard) {
    // Deleting the key makes the device look new, whatever an earlier test left there.
    StoredPrefs::DeleteKey(TutorialHandler::kBoosterTutorialKey);
    Play(2);
    ASSERT_TRUE(Shown(lessons().boosterTutorial));
    EXPECT_TRUE(lessons().BlocksBoardInput());
    EXPECT_TRUE(YellowShown());
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "lesson-2");
    EXPECT_FALSE(TapFires());
    // The back key closes it as OK does.
    lessons().OnEscape();
    EXPECT_FALSE(lessons().IsTutorial());
    for (const auto& b : board().Blocks()) {
        if (b && b->TT() == TileType::BOOSTER) {
            // Closing the lesson must leave the power bricks at the ordinary brick scale, not at a
            // size used to point them out.
            EXPECT_NEAR(b->transform()->localScale().x, GameConstants::BlockScale, 1e-4f);
        }
    }
    level().CurrentCanvasManager->LevelExitConfirmed();
    frames.Run(0.3);
    // The key is not deleted this time, so the same level opens without its lesson.
    Play(2);
    EXPECT_FALSE(lessons().IsTutorial());
}

TEST_F(LessonTest, ThePowerBallPanelFiresOnlyWhileTheBoardTakesInput) {
    // The first power lesson is marked as seen, so that it does not stand over the board, while
    // the second is made new.
    StoredPrefs::SetInt(TutorialHandler::kBoosterTutorialKey, 1);
    StoredPrefs::DeleteKey(TutorialHandler::kBooster2TutorialKey);
    Play(2);
    // Every power brick collected: the gauge fills, and the volley's end opens the lesson.
    for (const auto& b : board().Blocks()) {
        // The list can hold empty entries and bricks already removed, so both are passed over
        // before the trigger.
        if (b && !b->IsRemove() && b->TT() == TileType::BOOSTER) {
            b->OnTrigger(nullptr);
        }
    }
    frames.Run(3.0);
    ASSERT_TRUE(board().boosterHandler->hasBooster);
    // Called by hand in place of a volley's end. The 3 s above let the gauge fill first, since the
    // release needs hasBooster.
    board().boosterHandler->ReleaseBooster();
    ASSERT_TRUE(Shown(lessons().boosterTutorial2));
    EXPECT_TRUE(lessons().BlocksBoardInput());
    // One more frame draws the panel before its pixels are read.
    frames.Step();
    EXPECT_TRUE(YellowShown());
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "lesson-2-power-ball");
    // In any state but CAN_INPUT the click must change nothing. The same click after the state is
    // put back closes the panel and puts the power ball to use.
    board().SetState(STATE::MOVE_BLOCK);
    lessons().OnClickBooster();
    EXPECT_TRUE(Shown(lessons().boosterTutorial2));
    board().SetState(STATE::CAN_INPUT);
    lessons().OnClickBooster();
    EXPECT_FALSE(Shown(lessons().boosterTutorial2));
    EXPECT_FALSE(lessons().IsTutorial());
    EXPECT_TRUE(board().boosterHandler->useBooster);
}

// The gauge a third full, then full, and the speed overlay of a long volley, with their pictures.
TEST_F(LessonTest, TheGaugeAndTheSpeedOverlayAreDrawnOverTheBoard) {
    StoredPrefs::SetInt(TutorialHandler::kBoosterTutorialKey, 1);
    Play(2);
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    std::vector<CBlock*> power;
    for (const auto& b : board().Blocks()) {
        if (b && b->TT() == TileType::BOOSTER) {
            power.push_back(b.get());
        }
    }
    // With a single power brick the first trigger would fill the gauge at once, and there would be
    // no partial picture to check.
    ASSERT_GE(power.size(), 2u);
    power[0]->OnTrigger(nullptr);
    frames.Run(1.2);
    testing_support::KeepShot(renderer, "gauge-part");
    // Half full (one of two power bricks): the ring's gold runs from the top clockwise, so it shows at
    // its right edge and not yet at its left.
    const auto gold = [&](int x, int y) {
        const engine::Color c = renderer.PixelAt(x, y);
        return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f;
    };
    // The ring's centre is at (39, 62) and its radius about 17, so x is 56 on the right and 22 on
    // the left. Clockwise from the top the right edge is a quarter of the way and the left edge
    // three quarters, so a half fill lights only the first.
    EXPECT_TRUE(gold(39 + 17, 62));
    EXPECT_FALSE(gold(39 - 17, 62));
    for (std::size_t i = 1; i < power.size(); ++i) {
        power[i]->OnTrigger(nullptr);
    }
    frames.Run(3.0);
    testing_support::KeepShot(renderer, "gauge-full");
    EXPECT_TRUE(gold(39 - 17, 62));

    board().fastForwardHandler->StartFastForword();
    frames.Run(4.3);
    testing_support::KeepShot(renderer, "speed-overlay");
    EXPECT_EQ(board().fastForwardHandler->infoText->text(), "x2");
    // The orange pill of the label at the top right of the board.
    const engine::Color label = renderer.PixelAt(332, 100);
    EXPECT_GT(label.r, 0.6f);
    // Red must also stand well above blue, which rules out a white or grey patch that is merely
    // bright.
    EXPECT_GT(label.r, label.b + 0.3f);
}

TEST(LessonFontTest, TheFontHasEveryCharacterOfTheLessons) {
    const std::string texts[] = {TutorialHandler::kAimText,   TutorialHandler::kPerfectText,
                                 TutorialHandler::kGhostText, TutorialHandler::kGhost2Text,
                                 TutorialHandler::kRotText,   TutorialHandler::kTxTText,
                                 TutorialHandler::CoinText()};
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    for (const std::string& text : texts) {
        // Split into code points, because a character outside ASCII takes several bytes and no
        // single byte has a glyph.
        for (char32_t c : engine::unicode::ToCodePoints(text)) {
            // A line break moves the pen and needs no glyph.
            if (c == U'\n') {
                continue;
            }
            for (engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
                EXPECT_TRUE(fonts.HasGlyph(style, c)) << static_cast<std::uint32_t>(c) << " in " << text;
            }
        }
    }
    // The typographic apostrophe lies outside ASCII, so finding it shows that the loop above
    // really tried such a character.
    EXPECT_NE(std::string(TutorialHandler::kAimText).find("\u2019"), std::string::npos);
}

}  // namespace
}  // namespace game
