// One play through the real windows of the main scene, from the home map and back, by taps and shots
// through the pointer, on the stand-ins and the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/level/windows/WindowContinue.h"
#include "game/level/windows/WindowLose.h"
#include "game/level/windows/WindowPaused.h"
#include "game/level/windows/WindowStart.h"
#include "game/level/windows/WindowWin.h"
#include "game/meta/map/MapGroup.h"
#include "game/meta/map/Maps.h"
#include "game/meta/map/MapsLevel.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/level/AimingBot.h"
#include "tests/support/level/BoardDriver.h"

namespace level_test {
namespace {

using namespace game;

engine::GameObject* FindNamed(engine::Transform* root, const std::string& name) {
    if (!root) {
        return nullptr;
    }
    for (const auto& child : root->gameObject()->children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (engine::GameObject* found = FindNamed(child->transform(), name)) {
            return found;
        }
    }
    return nullptr;
}

// A tap in the middle of a UI object through the pointer, once it is up and has come to rest: the
// result windows' buttons grow in after their animations, the recall button slides in.
void Tap(testing_support::FrameStepper& frames, engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
    auto* canvas = object->GetComponentInParent<engine::Canvas>();
    ASSERT_TRUE(rect && canvas) << object->name();
    const auto where = [&] { return canvas->rootCanvas()->ScreenRect(rect).center(); };
    engine::Vector2 at = where();
    for (int i = 0; i < 180; ++i) {
        frames.Step();
        const engine::Vector2 now = where();
        const bool still = now.x == at.x && now.y == at.y;
        at = now;
        if (still && object->activeInHierarchy() && object->transform()->localScale().x >= 1.f) {
            break;
        }
    }
    ASSERT_TRUE(object->activeInHierarchy()) << object->name();
    const auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    ASSERT_TRUE(at.x > 0.f && at.y > 0.f && at.x < static_cast<float>(renderer.width()) &&
                at.y < static_cast<float>(renderer.height()))
        << object->name() << " is off the screen at " << at.x << ", " << at.y;
    auto& input = frames.engine().GetSystem<engine::Input>();
    input.PressPointer(at);
    input.ReleasePointer(at, 0, 1);
    frames.Steps(3);
}

// The main scene's board played as a finger plays it: each shot is a press and a release on the board
// along the angle, each frame one of the fixture's.
class SceneBoardDriver : public testing_support::BoardDriver {
public:
    SceneBoardDriver(testing_support::FrameStepper& frames, BoardManager& board) : frames_(frames) {
        Watch(board);
    }

    bool Fire(float degrees) override {
        if (State() != STATE::CAN_INPUT) {
            return false;
        }
        FollowLesson();
        const int turns = board().turnCount();
        const engine::Vector3 s = board().camera->WorldToScreenPoint(AimPoint(degrees));
        auto& input = frames_.engine().GetSystem<engine::Input>();
        input.PressPointer({s.x, s.y});
        input.ReleasePointer({s.x, s.y}, 0, 2);
        Step(4);
        return board().turnCount() != turns;
    }
    void Step(int frames = 1) override { frames_.Steps(frames); }

protected:
    double FrameSeconds() const override { return testing_support::FrameStepper::kFrame; }

private:
    // A lesson panel over the board takes the touches until its button is tapped, as a player would.
    void FollowLesson() {
        TutorialHandler* lessons = board().tutorialHandler.get();
        if (!lessons || !lessons->BlocksBoardInput()) {
            return;
        }
        for (const auto& panel :
             {lessons->boosterTutorial, lessons->boosterTutorial2, lessons->deviceTutorial}) {
            if (panel && panel->activeInHierarchy()) {
                auto* button = panel->GetComponentInChildren<engine::Button>();
                ASSERT_NE(button, nullptr) << panel->name();
                Tap(frames_, button->gameObject());
            }
        }
    }

    // A point on the board along the angle from the launch point, inside the board's touch area.
    engine::Vector3 AimPoint(float degrees) const {
        const engine::Vector3 e = board().EndPoint();
        const float rad = degrees * std::numbers::pi_v<float> / 180.f;
        const engine::Vector3 d{std::cos(rad), std::sin(rad), 0.f};
        const engine::BoxCollider2D& area = *board().boxCollider2D;
        const engine::Vector3 c = area.transform()->position();
        const engine::Vector2 half = area.size() * 0.5f;
        constexpr float kInset = 0.05f;
        float reach = 2.f;
        if (std::fabs(d.x) > 1e-4f) {
            const float wall = d.x > 0.f ? c.x + half.x - kInset : c.x - half.x + kInset;
            reach = std::min(reach, (wall - e.x) / d.x);
        }
        reach = std::min(reach, (c.y + half.y - kInset - e.y) / d.y);
        return e + d * reach;
    }

    testing_support::FrameStepper& frames_;
};

class EndToEndPlayTest : public LevelFlowFixture {
protected:
    bool Draw() const override { return true; }
    void RegisterTemplates(engine::Engine& e) override {
        DialogLayerTemplate::Register(e);
        LevelWindowTemplates::Register(e);
        ToastMessageTemplate::Register(e);
    }
    void SetUp() override {
        LevelFlowFixture::SetUp();
        frames.engine().GetSystem<engine::EventSystem>();  // the window's UI routing, as the app has it
        frames.Run(1.5);                                   // the map settles on the current level
    }
    // The dialog on screen now, as T (null when another kind or none), once its pop-up has settled.
    template <typename T>
    T* Showing() {
        frames.Run(0.8);
        return testing_support::ActiveDialog<T>(DialogManager::Instance.get());
    }
    void Tap(engine::GameObject* object) { level_test::Tap(frames, object); }
    MapsLevel* Node(int levelIndex) {
        MapGroup* map = MapGroup::Instance();
        if (!map) {
            return nullptr;
        }
        for (const auto& node : map->maps[levelIndex / MapGroup::kLevelsPerSection]->LevelList) {
            if (node && node->curLevel == levelIndex) {
                return node.get();
            }
        }
        return nullptr;
    }
    void Shot(const std::string& name) {
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), name);
    }
};

TEST_F(EndToEndPlayTest, FromTheMapTheBotWinsThenAHastyPlayerLosesAndRetries) {
    ASSERT_TRUE(HomeShown());
    const int lives = LivesHelper::GetLifeCount();

    // Level 1 from its node on the map, played by the bot to the win.
    ASSERT_NE(Node(0), nullptr);
    Tap(Node(0)->gameObject());
    auto* start = Showing<WindowStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->data.LevelNo(), 1);
    Shot("e2e-prelevel");
    Tap(start->PlayBtn.get());
    frames.Run(0.8);
    ASSERT_TRUE(PlayPageShown());
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives - 1);
    // Made once the play page is up: entering it drops what listened to the board before.
    SceneBoardDriver driver(frames, board());
    testing_support::AimingBot bot(driver);
    const auto played = bot.Play(60);
    EXPECT_TRUE(played.cleared) << played.turns << " turns, stuck " << played.stuck;
    auto* win = Showing<WindowWin>();
    ASSERT_NE(win, nullptr);
    Shot("e2e-win");
    Tap(win->CloseBtn.get());
    frames.Run(1.0);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(PlayPageShown());
    EXPECT_TRUE(UserLevelDataHelper::GetDataOfLevel(1).IsPassed);
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives);  // a win gives the life back

    // Level 2 from the map's Play button. The player fires flat along the floor and calls every volley
    // back as soon as it can, so the rows come down all but untouched until the level is lost; no
    // revive, the lose window, and a retry.
    Tap(FindNamed(canvas().CurrentMainPage->transform(), "PlayButton"));
    start = Showing<WindowStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->data.LevelNo(), 2);
    Tap(start->PlayBtn.get());
    frames.Run(0.8);
    ASSERT_TRUE(PlayPageShown());
    SceneBoardDriver hasty(frames, board());
    engine::GameObject* recall = FindNamed(page().transform(), "StopBallButton");
    for (int turn = 0; turn < 40 && !hasty.Lost() && !hasty.Won(); ++turn) {
        ASSERT_TRUE(hasty.Fire(testing_support::ReferencePlayer::kMinAngle)) << turn;
        Tap(recall);
        EXPECT_EQ(board().State(), STATE::STOPBALL) << turn;  // called back
        ASSERT_TRUE(hasty.RunUntilTurnEnds(20.0).ended) << turn;
    }
    ASSERT_TRUE(hasty.Lost());
    auto* revive = Showing<WindowContinue>();
    ASSERT_NE(revive, nullptr);
    Tap(FindNamed(revive->transform(), "CloseBtn"));
    auto* lose = Showing<WindowLose>();
    ASSERT_NE(lose, nullptr);
    Shot("e2e-lose");
    Tap(FindNamed(lose->transform(), "Retry"));
    frames.Run(0.8);
    EXPECT_TRUE(PlayPageShown());
    EXPECT_FALSE(board().Blocks().empty());
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives - 2);
    EXPECT_EQ(Records("UMFinishLevel"), std::vector<std::string>{"0_1"});
    EXPECT_EQ(Records("UMFailLevel"), std::vector<std::string>{"0_2"});
    // The retry is a new attempt: its own start report.
    EXPECT_EQ(Records("UMStartLevel"), (std::vector<std::string>{"0_1", "0_2", "0_2"}));
}

// Every volley is called back and the pause window opened while the balls fly home: behind the window
// the turn waits, the rows stay where they are and nothing opens over it. Closed, the rows step down;
// the step that loses the level opens the continue window alone.
TEST_F(EndToEndPlayTest, ATurnEndingBehindThePauseWindowWaitsForItToClose) {
    Tap(FindNamed(canvas().CurrentMainPage->transform(), "PlayButton"));
    auto* start = Showing<WindowStart>();
    ASSERT_NE(start, nullptr);
    Tap(start->PlayBtn.get());
    frames.Run(0.8);
    ASSERT_TRUE(PlayPageShown());
    SceneBoardDriver hasty(frames, board());
    engine::GameObject* recall = FindNamed(page().transform(), "StopBallButton");
    DialogManager& dialogs = *DialogManager::Instance;
    const auto lowest = [this] {
        int low = 1 << 20;
        for (const auto& b : board().Blocks()) {
            low = b && !b->IsRemove() ? std::min(low, b->Height()) : low;
        }
        return low;
    };
    for (int turn = 0; turn < 40 && !hasty.Lost(); ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(hasty.Fire(testing_support::ReferencePlayer::kMinAngle));
        Tap(recall);
        const int rows = lowest();
        page().OnClickPuase();
        frames.Run(3.0);
        ASSERT_NE(Showing<WindowPaused>(), nullptr);
        EXPECT_EQ(dialogs.OpenOrQueuedPopups(), 1);
        EXPECT_EQ(board().State(), STATE::STOPBALL);
        EXPECT_EQ(lowest(), rows);
        dialogs.ActiveDialog()->CancelClicked();
        ASSERT_TRUE(hasty.RunUntilTurnEnds(20.0).ended);
        EXPECT_LT(lowest(), rows);
    }
    ASSERT_TRUE(hasty.Lost());
    ASSERT_NE(Showing<WindowContinue>(), nullptr);
    Shot("pause-then-loss");
    EXPECT_EQ(dialogs.OpenOrQueuedPopups(), 1);
    // Given up, the lose window and then home, with nothing left over the map.
    Tap(FindNamed(dialogs.ActiveDialog()->transform(), "CloseBtn"));
    ASSERT_NE(Showing<WindowLose>(), nullptr);
    dialogs.ActiveDialog()->CancelClicked();
    frames.Run(1.0);
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(dialogs.ActiveDialog(), nullptr);
}

}  // namespace
}  // namespace level_test
