/*
 * Follows toast messages from template to removal. A template is registered under the toast path;
 * ShowMessage makes a copy of it, sets the label's text, places the panel at the chosen edge and
 * lets the copy go once its duration has passed. FrameStepper provides the engine and its clock, a
 * probe component records what the label says as a copy wakes, and a console sink counts logged
 * errors. The template has to be registered before a toast is shown, otherwise ShowMessage returns
 * null and logs an error.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/ui/ToastMessageUtils.h"
#include "tests/support/FrameStepper.h"

using namespace game;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Remembers the text its label held when it woke.
class WakeProbe : public engine::Component {
public:
    // Static because the copies wake inside ShowMessage, before the test has a pointer to them.
    // SetUp clears it, or entries would carry over from one test to the next.
    static inline std::vector<std::string> seen;
    void Awake() override { seen.push_back(GetComponent<engine::Text>()->text()); }
};

// A toast template of the documented shape: canvas / panel / holder / label, on a 720x1280 screen.
GameObject* BuildToast(engine::Transform* parent) {
    GameObject* root = GameObject::CreateUI("Toast", parent);
    root->AddComponent<engine::Canvas>();
    // Equal to the screen size chosen in SetUp, so one canvas unit is one pixel and the expected
    // positions need no conversion.
    root->AddComponent<engine::CanvasScaler>()->setReferenceResolution({720.f, 1280.f});
    GameObject* panel = GameObject::CreateUI("Panel", root->transform());
    GameObject* holder = GameObject::CreateUI("Holder", panel->transform());
    GameObject* label = GameObject::CreateUI("Label", holder->transform());
    label->AddComponent<engine::Text>()->setText("template text");
    // Added after the Text, which the probe reads in Awake. An entry "template text" in its list
    // would mean that the message was set too late.
    label->AddComponent<WakeProbe>();
    return root;
}

// Counts the error lines logged while it exists. Console logging has to be on for lines to reach
// the sink. The sink captures this, so the destructor removes it before the members go away.
class ErrorLines {
public:
    ErrorLines() {
        LogManager::SetLogToConsole(true);
        LogConsole::SetSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Error)
                return;
            // Count takes the same lock, so a line logged from another thread cannot be added
            // while the size is being read.
            std::lock_guard lock(mutex_);
            lines_.emplace_back(text);
        });
    }
    ~ErrorLines() {
        LogConsole::SetSink(nullptr);
        LogManager::SetLogToConsole(false);
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class ToastMessageUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WakeProbe::seen.clear();
        frames.engine().GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
    }
    void Register(engine::Engine::TemplateBuilder builder = BuildToast) {
        frames.engine().RegisterTemplate(std::string(ToastMessageUtils::kTemplatePath), std::move(builder));
    }
    static GameObject* Panel(GameObject* toast) { return toast->children().front().get(); }
    // Walks panel, holder, label by first children, so it fits only toasts with the shape that
    // BuildToast gives them.
    static engine::Text* Label(GameObject* toast) {
        return Panel(toast)->children().front()->children().front()->GetComponent<engine::Text>();
    }

    testing_support::FrameStepper frames;
    // Declared after frames and so destroyed before it: the sink is already removed when the
    // engine shuts down.
    ErrorLines errors;
};

TEST_F(ToastMessageUtilsTest, EachToastShowsItsOwnTextAtTheRootAndGoesAfterItsOwnDuration) {
    Register();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<GameObject> first =
        ToastMessageUtils::ShowMessage("saved", ToastMessageUtils::Position::top, 1.f);
    engine::Ref<GameObject> second =
        ToastMessageUtils::ShowMessage("no level file", ToastMessageUtils::Position::bottom, 2.f);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(Label(first.get())->text(), "saved");
    EXPECT_EQ(Label(second.get())->text(), "no level file");
    // The label already held the message when the copy woke.
    EXPECT_EQ(WakeProbe::seen, (std::vector<std::string>{"saved", "no level file"}));

    // The runs add up to 0.95, 1.05, 1.95 and 2.05 seconds, so each lifetime of 1 and 2 seconds is
    // checked 0.05 seconds before and after its end.
    frames.Run(0.95);
    EXPECT_TRUE(first && second);
    frames.Run(0.1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    frames.Run(0.9);
    EXPECT_TRUE(second);
    frames.Run(0.1);
    EXPECT_FALSE(second);
}

TEST_F(ToastMessageUtilsTest, TheTimerRunsOnGameTime) {
    Register();
    engine::Ref<GameObject> toast =
        ToastMessageUtils::ShowMessage("paused", ToastMessageUtils::Position::top, 0.5f);
    // Two seconds of frames pass here while game time stands still, so the half-second toast
    // stays. The 0.6 seconds after the scale is restored then end it.
    frames.engine().time().setTimeScale(0.f);
    frames.Run(2.0);
    EXPECT_TRUE(toast);
    frames.engine().time().setTimeScale(1.f);
    frames.Run(0.6);
    EXPECT_FALSE(toast);
}

TEST_F(ToastMessageUtilsTest, ThePanelSitsAHundredUnitsInsideTheChosenEdge) {
    Register();
    struct Case {
        ToastMessageUtils::Position position;
        // Anchor y is 1 at the top edge and 0 at the bottom, so the offset is negative to move
        // down from the top and positive to move up from the bottom.
        Vector2 anchor;
        float anchoredY;
        float centreFromMiddle;  // canvas units, half of 1280 less 100
    } cases[] = {
        {ToastMessageUtils::Position::top, {0.5f, 1.f}, -100.f, 540.f},
        {ToastMessageUtils::Position::bottom, {0.5f, 0.f}, 100.f, -540.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        GameObject* toast = ToastMessageUtils::ShowMessage("here", c.position, 1.f);
        ASSERT_NE(toast, nullptr);
        // No frame has run since the toast was made, so the layout is forced before the resulting
        // positions are read.
        engine::Canvas::ForceUpdateCanvases();
        auto* rect = static_cast<RectTransform*>(Panel(toast)->transform());
        EXPECT_EQ(rect->anchorMin(), c.anchor);
        EXPECT_EQ(rect->anchorMax(), c.anchor);
        // The x offset is half a unit, not zero, so the panel's centre is expected 0.5 to the
        // right of the middle.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.5f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.anchoredY);
        EXPECT_NEAR(rect->localPosition().y, c.centreFromMiddle, 1e-3f);
        EXPECT_NEAR(rect->localPosition().x, 0.5f, 1e-3f);
    }
}

TEST_F(ToastMessageUtilsTest, AMissingOrMalformedTemplateIsLoggedAndShowsNothing) {
    EXPECT_EQ(ToastMessageUtils::ShowMessage("lost", ToastMessageUtils::Position::top, 1.f), nullptr);
    EXPECT_EQ(errors.Count(), 1u);

    // This template has no panel or label below its root. The copy made from it must not stay
    // behind, which the lookup after one more frame confirms.
    Register([](engine::Transform* parent) { return GameObject::CreateUI("Bare", parent); });
    EXPECT_EQ(ToastMessageUtils::ShowMessage("lost", ToastMessageUtils::Position::bottom, 1.f), nullptr);
    EXPECT_EQ(errors.Count(), 2u);
    frames.Step();
    EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

}  // namespace
