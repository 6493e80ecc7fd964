/*
 * Covers two kinds of singleton. The component kind uses an object already in the scene or else
 * makes one that survives scene loads, remembers it, and answers null after a quit once that
 * object is gone; the plain kind builds its value on first use. The tests read the captured
 * console output to tell which path was taken. A new FrameStepper starts a new engine run, which
 * also clears the quitting state left by an earlier one.
 */
#include "game/framework/utils/Singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/framework/utils/ui/Singleton.h"
#include "tests/support/FrameStepper.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Counter : public Singleton<Counter> {
public:
    // Marks one particular instance: a replacement starts again at 0.
    int hits = 0;
};

class Clock2 : public Singleton<Clock2> {};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        stepper.engine().RegisterScene("WithCounter", [](engine::Scene&) {
            engine::GameObject::Create("SceneCounter")->AddComponent<Counter>();
        });
        stepper.engine().RegisterScene("Empty", [](engine::Scene&) {});
    }

    // Runs fn and returns what it wrote to the console.
    template <typename F>
    std::string Console(F&& fn) {
        ::testing::internal::CaptureStderr();
        // The capture has to begin before the call and be collected after it. GoogleTest allows
        // one stderr capture at a time, so fn must not call Console itself.
        fn();
        return ::testing::internal::GetCapturedStderr();
    }

    testing_support::FrameStepper stepper;
};

TEST_F(SingletonTest, UsesTheOneObjectOfTheSceneAndLogsOnlyTheFirstTime) {
    ASSERT_TRUE(stepper.engine().LoadScene("WithCounter"));
    Counter* found = nullptr;
    const std::string first = Console([&] { found = Counter::Instance(); });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name(), "SceneCounter");
    EXPECT_THAT(first, HasSubstr("[SINGLETON] Using instance already created: SceneCounter"));
    // The second call answers from the remembered instance, so it logs nothing.
    const std::string second = Console([&] { EXPECT_EQ(Counter::Instance(), found); });
    EXPECT_EQ(second, "");
}

TEST_F(SingletonTest, MakesAnObjectKeptAcrossSceneLoadsWhenNoneExists) {
    Clock2* made = nullptr;
    const std::string log = Console([&] { made = Clock2::Instance(); });
    ASSERT_NE(made, nullptr);
    // The object is named after the full type name, namespace included, so equal class names in
    // different namespaces can be told apart.
    const std::string name = "[SINGLETON] " + singleton_detail::FullTypeName(typeid(Clock2));
    EXPECT_EQ(made->gameObject()->name(), name);
    EXPECT_THAT(name, HasSubstr("game::"));
    EXPECT_THAT(log, HasSubstr("[SINGLETON] An instance of "));
    EXPECT_THAT(log, HasSubstr("' was created with DontDestroyOnLoad."));

    ASSERT_TRUE(stepper.engine().LoadScene("Empty"));
    stepper.Step();
    EXPECT_EQ(Clock2::Instance(), made);
    // Belonging to the persistent scene is what lets the object outlive the load above.
    EXPECT_EQ(made->gameObject()->scene(), &stepper.engine().persistentScene());
}

TEST_F(SingletonTest, TwoObjectsLogAnErrorAndTheFirstFoundServes) {
    Counter* first = engine::GameObject::Create("First")->AddComponent<Counter>();
    engine::GameObject::Create("Second")->AddComponent<Counter>();
    Counter* got = nullptr;
    const std::string log = Console([&] { got = Counter::Instance(); });
    // A duplicate is reported as an error but does not stop the call: the caller still gets a
    // usable instance.
    EXPECT_EQ(got, first);
    EXPECT_THAT(log, HasSubstr("[SINGLETON] Something went really wrong  - there should never be more than 1 "
                               "singleton! Reopening the scene might fix it."));
    EXPECT_THAT(log, Not(HasSubstr("Using instance already created")));
}

TEST_F(SingletonTest, AnInstanceDestroyedWithItsSceneIsReplacedNotLatched) {
    ASSERT_TRUE(stepper.engine().LoadScene("WithCounter"));
    Counter* old = Counter::Instance();
    ASSERT_NE(old, nullptr);
    // The new counter must read 0, so the old one cannot pass for it even if the new object
    // happens to get the same address.
    old->hits = 5;
    engine::Ref<Counter> oldRef = old;

    // The next scene has its own counter: that one serves.
    ASSERT_TRUE(stepper.engine().LoadScene("WithCounter"));
    stepper.Step();
    EXPECT_FALSE(oldRef);
    Counter* fresh = Counter::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->hits, 0);

    // A scene without one: a kept object is made rather than answering null.
    ASSERT_TRUE(stepper.engine().LoadScene("Empty"));
    stepper.Step();
    Counter* made = nullptr;
    const std::string log = Console([&] { made = Counter::Instance(); });
    ASSERT_NE(made, nullptr);
    // Losing the instance with its scene must not be taken for a quit, or each later call would
    // answer null.
    EXPECT_THAT(log, Not(HasSubstr("already destroyed")));

    // Destroyed explicitly in the middle of the run: still not a quit.
    stepper.engine().Destroy(made->gameObject());
    stepper.Step();
    EXPECT_NE(Counter::Instance(), nullptr);
}

TEST_F(SingletonTest, AfterARealQuitNoInstanceIsMadeAgain) {
    Counter* live = Counter::Instance();
    ASSERT_NE(live, nullptr);
    stepper.engine().Quit();
    // Quit callbacks and saves at quit still reach the live instance.
    EXPECT_EQ(Counter::Instance(), live);

    stepper.engine().Destroy(live->gameObject());
    stepper.Step();
    // After the quit even a counter that exists in the scene is not picked up.
    engine::GameObject::Create("Late")->AddComponent<Counter>();
    // Asked twice because the refusal must be logged on each call, unlike the message for an
    // instance that was found.
    for (int call = 0; call < 2; ++call) {
        // Starts non-null, so the null checked below can only come from the call.
        Counter* got = live;
        const std::string log = Console([&] { got = Counter::Instance(); });
        EXPECT_EQ(got, nullptr);
        EXPECT_THAT(
            log, HasSubstr("[SINGLETON] Instance '" + singleton_detail::FullTypeName(typeid(Counter)) +
                           "' already destroyed on application quit. Won't create again - returning null."));
    }
    EXPECT_TRUE(Counter::applicationIsQuitting());
}

TEST(SingletonNoEngineTest, AFreshRunStartsClearOfAnEarlierQuit) {
    {
        testing_support::FrameStepper first;
        ASSERT_NE(Clock2::Instance(), nullptr);
        // The block ends the first engine run before the second begins, and the quitting state
        // must not carry over.
        first.engine().Quit();
    }
    testing_support::FrameStepper second;
    EXPECT_FALSE(Clock2::applicationIsQuitting());
    EXPECT_NE(Clock2::Instance(), nullptr);
}

TEST(SingletonNoEngineTest, AskingDuringTeardownWithoutAQuitMakesNoObject) {
    struct AsksOnDestroy : engine::Component {
        // Shared because the component is destroyed together with the engine, while the test reads
        // the result after that.
        std::shared_ptr<bool> gotNull = std::make_shared<bool>(false);
        // Runs while the engine is being torn down without Quit having been called. Instance must
        // answer null here instead of making a new object in a dying engine.
        void OnDestroy() override { *gotNull = Clock2::Instance() == nullptr; }
    };
    std::shared_ptr<bool> gotNull;
    {
        testing_support::FrameStepper run;
        gotNull = engine::GameObject::Create("asker")->AddComponent<AsksOnDestroy>()->gotNull;
    }
    EXPECT_TRUE(*gotNull);
}

// A plain struct is enough for this kind, with no component base and no running engine.
struct Registry {
    int value = 0;
};

TEST(PlainSingletonTest, MadeOnceOnFirstUse) {
    ui::Singleton<Registry>::Instance().value = 3;
    EXPECT_EQ(ui::Singleton<Registry>::Instance().value, 3);
    // Equal addresses show that the calls share one object, not copies that happen to hold the
    // same value.
    EXPECT_EQ(&ui::Singleton<Registry>::Instance(), &ui::Singleton<Registry>::Instance());
}

}  // namespace
}  // namespace game
