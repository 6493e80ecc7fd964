/*
 * Drives the loading screen's bar with a load whose progress the test sets, then checks a real
 * engine load on its own. The fixture binds AsyncSceneLoader to a lambda that notes the requested
 * scene and hands back the scripted load; Make builds the handler with its text and bar. After
 * that, stepping frames moves time on, and the tests read two results: the bar's fill and whether
 * the load may activate its scene.
 */
#include "game/shell/loading/LoadingHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shell/loading/AsyncSceneLoader.h"
#include "tests/support/FrameStepper.h"

using namespace game;

namespace {

// A background load whose progress the test sets.
class ScriptedLoad final : public ISceneLoadOperation {
public:
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool allowSceneActivation() const override { return allow_; }
    void setAllowSceneActivation(bool allow) override { allow_ = allow; }

    float progress_ = 0.f;
    bool done_ = false;
    // Starts as true, so a false seen after the first frame must have been set by the handler.
    bool allow_ = true;
};

class LoadingHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AsyncSceneLoader::Bind([this](const std::string& name) {
            requested = name;
            return load;
        });
    }
    LoadingHandler* Make() {
        LoadingHandler* handler = nullptr;
        frames.engine().Build([&] {
            engine::GameObject* root = engine::GameObject::Create("Loading");
            handler = root->AddComponent<LoadingHandler>();
            handler->textTip =
                engine::GameObject::Create("Tip", root->transform())->AddComponent<engine::Text>();
            handler->progress =
                engine::GameObject::Create("Bar", root->transform())->AddComponent<engine::Image>();
        });
        return handler;
    }
    float Fill(LoadingHandler* h) const { return h->progress->fillAmount(); }

    testing_support::FrameStepper frames;
    std::shared_ptr<ScriptedLoad> load = std::make_shared<ScriptedLoad>();
    std::string requested;
};

TEST_F(LoadingHandlerTest, AnInstantLoadStillFillsTheBarOverAboutNineTenthsOfASecond) {
    load->progress_ = 0.9f;
    LoadingHandler* handler = Make();
    frames.Step();
    EXPECT_EQ(requested, "play");
    EXPECT_FALSE(load->allow_);
    // Half of the 0.9 seconds gives a fill near 0.5; the tolerance takes up the frame rounding.
    frames.Run(0.45);
    EXPECT_NEAR(Fill(handler), 0.5f, 0.05f);
    EXPECT_FALSE(load->allow_);
    frames.Run(0.5);
    EXPECT_TRUE(load->allow_);
    EXPECT_FLOAT_EQ(Fill(handler), 1.f);
}

TEST_F(LoadingHandlerTest, ASlowLoadIsFollowedByTheBar) {
    LoadingHandler* handler = Make();
    // Two seconds without progress leave the bar empty, so time alone does not fill it.
    frames.Run(2.0);
    EXPECT_FLOAT_EQ(Fill(handler), 0.f);
    // Progress counts as a share of 0.9, so 0.45 fills half the bar, and 0.9 fills it and lets the
    // scene start.
    load->progress_ = 0.45f;
    frames.Step();
    EXPECT_NEAR(Fill(handler), 0.5f, 1e-3f);
    EXPECT_FALSE(load->allow_);
    load->progress_ = 0.9f;
    frames.Step();
    EXPECT_TRUE(load->allow_);
    EXPECT_FLOAT_EQ(Fill(handler), 1.f);
}

TEST_F(LoadingHandlerTest, TheTipIsOneOfTheList) {
    LoadingHandler* handler = Make();
    // A set drops duplicates, so a size of six means six different tips.
    const std::set<std::string> tips(handler->tips.begin(), handler->tips.end());
    EXPECT_EQ(tips.size(), 6u);
    EXPECT_TRUE(tips.count(handler->textTip->text()));
}

TEST(EngineSceneLoadTest, TheSceneIsBuiltOnceActivationIsAllowed) {
    testing_support::FrameStepper frames;
    int built = 0;
    frames.engine().RegisterScene("play", [&](engine::Scene&) { ++built; });
    auto load = AsyncSceneLoader::LoadSceneAsync("play");
    ASSERT_NE(load, nullptr);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // Nothing has allowed activation yet, so the scene stays unbuilt however many frames pass
    // here.
    frames.Steps(3);
    EXPECT_EQ(built, 0);
    load->setAllowSceneActivation(true);
    frames.Step();
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(AsyncSceneLoader::LoadSceneAsync("nowhere"), nullptr);
}

}  // namespace
