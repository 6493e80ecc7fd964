/*
 * Pins down when the engine calls component callbacks and when objects really come and go.
 * Recorder components write their callbacks into a log through a global journal pointer, the
 * fixture points that journal at its own log, and the tests step frames and compare the log with
 * an exact sequence. Small local components act from inside Update or Awake to create, destroy,
 * switch, load scenes or throw, since many rules differ inside and outside a frame. Destruction,
 * delayed destroys, the main-thread dispatcher, templates and component look-ups are checked the
 * same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

// The log of the running fixture test, or null when there is none. Not guarded by a lock, so only
// the main thread may note things.
std::vector<std::string>* journal = nullptr;

// Does nothing without a journal, so callbacks that run outside a fixture test are harmless.
void Note(const std::string& what) {
    if (journal) {
        journal->push_back(what);
    }
}

// Logs the callbacks it overrides as id.Callback; the id tells several recorders apart in one log.
struct Recorder : Component {
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    std::string id;
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void Update() override { Note(id + ".Update"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // Runs before the members are destroyed, so callbacks fired while the engine shuts down are
    // not logged.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    testing_support::FrameStepper frames;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent itself, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    frames.Step();
    frames.Step();
    // Start comes once, ahead of the first Update; the second frame adds only an Update.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
    log.clear();
    go->SetActive(false);
    // While the object is off, the frame adds no Update. Switching it on again brings OnEnable but
    // no second Awake.
    frames.Step();
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Spawns once only, or the second frame would add another object to the log.
            if (!done) {
                done = true;
                GameObject::Create("b")->AddComponent<Recorder>("b");
            }
        }
    };
    GameObject::Create("a")->AddComponent<Spawner>();
    frames.Step();
    // The new object wakes at once, but its Start and first Update wait for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndNullsRefs) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (victim) {
                Engine::Get().Destroy(victim);
                // Read right after the request, to show that the object is still alive for the
                // rest of the frame.
                sawAliveAfterDestroy = victim->alive();
                // The pointer will dangle once the frame ends, so it is dropped here.
                victim = nullptr;
            }
        }
    };
    auto* victim = GameObject::Create("victim");
    auto* child = GameObject::Create("child", victim->transform());
    // Unlike a raw pointer, a Ref reads as null once its target has been destroyed.
    Ref<GameObject> victimRef = victim;
    Ref<Recorder> childRec = child->AddComponent<Recorder>();
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    frames.Step();
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_EQ(victimRef, nullptr);
    // The child was not destroyed by name; it goes with its parent.
    EXPECT_EQ(childRec, nullptr);
    EXPECT_EQ(log.back(), "r.OnDestroy");
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

// Outside a frame too the object stays whole for its caller, and for the engine's own walk over its
// components, until the end of the next frame.
TEST_F(LifecycleTest, DestroyOutsideAFrameWaitsForTheNextFrameEnd) {
    struct SelfRemover : Recorder {
        SelfRemover() : Recorder("self") {}
        void Awake() override {
            Recorder::Awake();
            // Asks for the object's end in the middle of its own set-up, the hardest moment for
            // whoever is still adding or waking components.
            Engine::Get().Destroy(gameObject());
            Note(gameObject()->name() + " still whole");
        }
    };
    struct Case {
        const char* name;
        bool inBuild;  // activation walks the components after the builder returns
    };
    for (const Case c : {Case{"made directly", false}, Case{"made in a build", true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Ref<GameObject> object;
        const auto make = [&] {
            GameObject* go = GameObject::Create("bridge");
            // Stored before any component wakes, so the Ref follows the object through the destroy
            // request.
            object = go;
            go->AddComponent<SelfRemover>();
            // Added after the destroy request when made directly: the object must still accept and
            // wake new components.
            go->AddComponent<Recorder>("after");
        };
        if (c.inBuild) {
            // Build holds activation back until the function returns, so here both components
            // exist before the first Awake.
            frames.engine().Build(make);
        } else {
            make();
        }
        EXPECT_TRUE(object);
        EXPECT_EQ(log, (std::vector<std::string>{"self.Awake", "bridge still whole", "self.OnEnable",
                                                 "after.Awake", "after.OnEnable"}));
        log.clear();
        frames.Step();
        EXPECT_FALSE(object);
        // The doomed object still gets a full frame. At its end OnDisable runs on both components
        // before OnDestroy runs on either.
        EXPECT_EQ(log, (std::vector<std::string>{"self.Start", "after.Start", "self.Update", "after.Update",
                                                 "self.OnDisable", "after.OnDisable", "self.OnDestroy",
                                                 "after.OnDestroy"}));
    }
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> go = GameObject::Create("a");
    // The delay is one second of scaled time, so the 5 s run at scale 0 does not count towards it.
    frames.engine().Destroy(go.get(), 1.0f);
    frames.engine().time().setTimeScale(0.f);
    frames.Run(5.0);
    EXPECT_NE(go, nullptr);
    frames.engine().time().setTimeScale(2.f);
    // 0.45 s at scale 2 counts as 0.9 s, still short of 1; the next 0.1 s brings it to 1.1.
    frames.Run(0.45);
    EXPECT_NE(go, nullptr);
    frames.Run(0.1);
    EXPECT_EQ(go, nullptr);
}

TEST_F(LifecycleTest, FailingCallbackIsReportedAndOthersGoOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> errors;
    frames.engine().SetErrorHandler(
        [&](const std::string& where, std::exception_ptr) { errors.push_back(where); });
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    // Two errors in two frames: a component that throws is not switched off but called again in
    // the next frame.
    frames.Steps(2);
    EXPECT_EQ(errors.size(), 2u);
    // The report names the callback and the object.
    EXPECT_EQ(errors[0], "Update on bad");
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, WorkerResultsRunOnTheMainThreadBeforeUpdate) {
    struct Poster : Component {
        void Update() override {
            Note("Update");
            // Posted work waits for the dispatcher's next turn, so this note appears in the
            // following frame, ahead of that frame's Update.
            Engine::Get().dispatcher().Post([] { Note("posted in Update"); });
        }
    };
    std::vector<std::string> errors;
    frames.engine().SetErrorHandler(
        [&](const std::string& where, std::exception_ptr) { errors.push_back(where); });
    GameObject::Create("poster")->AddComponent<Poster>();
    frames.Step();  // Start and the first Update

    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    // The worker holds a shared handle instead of a reference to the engine, so the handle stays
    // valid for as long as the thread needs it.
    std::thread worker([handle = frames.engine().dispatcherHandle(), &onMain, mainThread] {
        handle->Post([&onMain, mainThread] {
            // Written by the posted function on the thread that steps the engine, not by the
            // worker, so a plain bool will do.
            onMain = std::this_thread::get_id() == mainThread;
            Note("worker result");
        });
        handle->Post([] { throw std::runtime_error("bad result"); });
    });
    // Joining before the step ensures that both posts are queued, behind the one left over from
    // the first Update.
    worker.join();
    log.clear();
    frames.Step();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(log, (std::vector<std::string>{"posted in Update", "worker result", "Update"}));
    // The failed post is reported under the dispatcher's name, and the Update after it still ran.
    EXPECT_EQ(errors, (std::vector<std::string>{"main-thread dispatcher"}));
}

TEST(EngineTest, PostingAfterTheEngineHasGoneRunsNothing) {
    std::shared_ptr<MainThreadDispatcher> handle;
    bool ran = false;
    {
        testing_support::FrameStepper frames;
        // The handle keeps the dispatcher alive past the end of the engine; a later post must be
        // dropped, neither run nor crash.
        handle = frames.engine().dispatcherHandle();
    }
    handle->Post([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    int built = 0;
    frames.engine().RegisterScene("Next", [&](Scene&) {
        ++built;
        GameObject::Create("fromNext");
    });
    Ref<GameObject> keep = GameObject::Create("keep");
    Ref<GameObject> drop = GameObject::Create("drop");
    frames.engine().DontDestroyOnLoad(keep.get());
    // Outside a frame the load happens at once: the builder has already run when the call returns.
    ASSERT_TRUE(frames.engine().LoadScene("Next"));
    EXPECT_EQ(built, 1);
    EXPECT_NE(keep, nullptr);
    EXPECT_EQ(drop, nullptr);
    EXPECT_NE(GameObject::Find("fromNext"), nullptr);
    EXPECT_EQ(frames.engine().activeScene().name(), "Next");
    // A name that was not registered gives false.
    EXPECT_FALSE(frames.engine().LoadScene("Missing"));
}

TEST_F(LifecycleTest, SceneLoadInsideFrameWaitsForFrameEnd) {
    struct Loader : Component {
        void Update() override { Engine::Get().LoadScene("Next"); }
    };
    frames.engine().RegisterScene("Next", [](Scene&) {});
    GameObject::Create("loader")->AddComponent<Loader>();
    frames.Step();
    EXPECT_EQ(frames.engine().activeScene().name(), "Next");
    // The loader was not marked to persist, so the load at the end of the frame removed it with
    // the old scene.
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

TEST_F(LifecycleTest, TemplatesWakeAfterTheBuilderSetsFields) {
    struct Configured : Component {
        int value = 0;
        // Starts at -1 to tell a component that did not wake from one that woke before its value
        // was set, which would show 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    frames.engine().RegisterTemplate("Thing", [](Transform* parent) {
        auto* go = GameObject::Create("Thing", parent);
        // The field is set after AddComponent returns, yet Awake must see 7: inside a template,
        // waking waits until the builder is done.
        go->AddComponent<Configured>()->value = 7;
        GameObject::Create("Child", go->transform());
        return go;
    });
    auto* root = GameObject::Create("root");
    GameObject* made = frames.engine().Instantiate("Thing", root->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Configured>()->seenInAwake, 7);
    // Find takes a path from the root with slashes between the names.
    EXPECT_EQ(GameObject::Find("root/Thing/Child")->name(), "Child");
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_EQ(frames.engine().Instantiate("Nope"), nullptr);
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenAsleep) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    frames.Step();
    // Under an inactive parent even Awake is put off, not just Start and Update.
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, ClassesAreCalledForTheCallbacksTheyOverrideOnly) {
    struct Plain : Component {};
    struct Walker : Component {
        void LateUpdate() override {}
    };
    struct Heir : Recorder {
        using Recorder::Recorder;  // Update from its base
    };
    struct Hidden : Component {
    private:
        void FixedUpdate() override {}  // cannot be told from outside: counted as overridden
    };
    using namespace component_callback;
    EXPECT_EQ(Of<Plain>(), 0u);
    EXPECT_EQ(Of<Walker>(), kLateUpdate);
    // Recorder overrides Awake, Start and others too, but only the inherited Update appears in the
    // mask.
    EXPECT_EQ(Of<Heir>(), kUpdate);
    // The mask leaves only the three update callbacks; the two public ones, which are not
    // overridden, must stay unset.
    EXPECT_EQ(Of<Hidden>() & (kUpdate | kFixedUpdate | kLateUpdate), kFixedUpdate);
    auto* go = GameObject::Create("a");
    go->AddComponent<Heir>("h");
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update"}));
}

// Changes made by one Update to the components after it in the same walk.
TEST_F(LifecycleTest, UpdateWalkSeesSwitchesAndDestroysMadeDuringIt) {
    struct Meddler : Component {
        std::function<void()> act;
        void Update() override {
            Note("m.Update");
            if (act) {
                // The action is taken out of the field before it is called, so it runs once and
                // the next Update finds the field empty.
                std::exchange(act, nullptr)();
            }
        }
    };
    // Made first so that its Update comes before those of the others in the walk, as the expected
    // logs show.
    auto* first = GameObject::Create("first")->AddComponent<Meddler>();
    auto* off = GameObject::Create("off")->AddComponent<Recorder>("off");
    auto* back = GameObject::Create("back")->AddComponent<Recorder>("back");
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<Recorder>("gone");
    frames.Step();
    // Off before the frame begins, so the walk starts with this component disabled.
    back->setEnabled(false);
    log.clear();
    first->act = [&] {
        off->setEnabled(false);
        back->setEnabled(true);
        frames.engine().DestroyImmediate(gone);
        GameObject::Create("new")->AddComponent<Recorder>("new");
    };
    frames.Step();
    // In the same walk, off loses its Update and back gains one, gone is torn down without one,
    // and new wakes but gets no Update yet.
    EXPECT_EQ(log, (std::vector<std::string>{"m.Update", "off.OnDisable", "back.OnEnable", "gone.OnDisable",
                                             "gone.OnDestroy", "new.Awake", "new.OnEnable", "back.Update"}));
    log.clear();
    frames.Step();
    // Start of the new component runs before the whole Update walk, not just before its own
    // Update.
    EXPECT_EQ(log, (std::vector<std::string>{"new.Start", "m.Update", "back.Update", "new.Update"}));
}

TEST_F(LifecycleTest, TypedLookUpsFindTheClassItsBasesAndOtherInterfaces) {
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Base : Component {};
    // Marker is not a component, so finding it takes a cast across to another base of the object.
    struct Leaf final : Base, Marker {};
    struct Other final : Component {};
    auto* go = GameObject::Create("a");
    auto* other = go->AddComponent<Other>();
    auto* leaf = go->AddComponent<Leaf>();
    EXPECT_EQ(go->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(go->GetComponent<Base>(), leaf);
    // The cast gives the address of the Marker part, which may differ from that of the leaf.
    EXPECT_EQ(go->GetComponent<Marker>(), static_cast<Marker*>(leaf));
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    // The transform counts as a component as well: transform, other and leaf.
    EXPECT_EQ(go->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(frames.engine().FindObjectOfType<Leaf>(), leaf);
    EXPECT_EQ(GameObject::Create("b")->GetComponent<Leaf>(), nullptr);
}

}  // namespace
