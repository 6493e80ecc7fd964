/*
 * Exercises the object pools: the static GenericObjectPool keyed by template name, its extension
 * forms, the ObjectPool component with a queue of its own, and ObjectPoolDicManager, which looks
 * copies up by name. The fixture registers two templates with a stepped engine and collects
 * console output. Tests spawn, recycle and destroy copies, then compare pointers and counts to
 * tell a reused copy from a new one. Destroying an object and warming an ObjectPool take effect as
 * frames are stepped, so tests step before they check them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/tasks/TaskManager.h"
#include "game/services/pool/GenericObjectPool.h"
#include "game/services/pool/GenericObjectPoolExtensions.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "tests/support/FrameStepper.h"

using engine::GameObject;
using game::GenericObjectPool;

namespace {

// Shows whether a copy has ever been active: the count is 0 for a prewarmed copy that was not
// handed out and 1 after its first spawn.
struct Marker : engine::Component {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Brick", "Ball"}) {
            // The name is captured by value because the template function runs long after this
            // loop has ended. The pointer stays valid, as it points to a string literal.
            frames.engine().RegisterTemplate(name, [name](engine::Transform* parent) {
                GameObject* go = GameObject::Create(name, parent);
                go->AddComponent<Marker>();
                return go;
            });
        }
        game::LogConsole::SetSink(
            [this](game::LogLevel, std::string_view text) { console.emplace_back(text); });
        frames.Step();
    }
    // The sink captures the fixture, and console is destroyed before frames. Clearing the sink
    // first keeps a late message from being written into a dead vector.
    void TearDown() override { game::LogConsole::SetSink({}); }

    testing_support::FrameStepper frames;
    std::vector<std::string> console;
};

TEST_F(PoolTest, PrewarmedCopiesAreInactiveAndHandedOutBeforeNewOnes) {
    GenericObjectPool::CreatePool("Brick", 2);
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 2);
    auto idle = GenericObjectPool::GetPooled("Brick");
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_FALSE(idle[0]->activeSelf());
    EXPECT_EQ(idle[0]->GetComponent<Marker>()->awakes, 0);  // not woken while idle

    GameObject* parent = GameObject::Create("board");
    GameObject* a = GenericObjectPool::Spawn("Brick", parent->transform(), {3.f, 4.f, 0.f});
    // Copies are handed out from the front of the idle list, so the first spawn returns its first
    // entry.
    EXPECT_EQ(a, idle[0]);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->GetComponent<Marker>()->awakes, 1);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), (engine::Vector3{3.f, 4.f, 0.f}));
    EXPECT_TRUE(GenericObjectPool::IsSpawned(a));

    GenericObjectPool::Spawn("Brick");
    // The two prewarmed copies are in use by now, so this one is made new. That gives three
    // spawned copies from a pool warmed with two.
    GameObject* fresh = GenericObjectPool::Spawn("Brick");
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 0);
    EXPECT_EQ(GenericObjectPool::CountSpawned("Brick"), 3);

    GenericObjectPool::Recycle(fresh);
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 1);
    EXPECT_EQ(GenericObjectPool::Spawn("Brick"), fresh);
}

// Without CreatePool for the template, its copies are not tracked: IsSpawned is false, and Recycle
// destroys the copy where a pool would keep it.
TEST_F(PoolTest, CopyWithoutPoolIsFreshEachTimeAndDestroyedOnRecycle) {
    GameObject* a = GenericObjectPool::Spawn("Ball");
    GameObject* b = GenericObjectPool::Spawn("Ball");
    EXPECT_NE(a, b);
    EXPECT_FALSE(GenericObjectPool::IsSpawned(a));
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    engine::Ref<GameObject> ref(a);
    GenericObjectPool::Recycle(a);
    frames.Step();
    EXPECT_FALSE(ref);
}

TEST_F(PoolTest, DestroyedIdleCopiesAreSkipped) {
    GenericObjectPool::CreatePool("Brick", 2);
    auto idle = GenericObjectPool::GetPooled("Brick");
    for (GameObject* o : idle) {
        frames.engine().Destroy(o);
    }
    frames.Step();
    // Both idle entries point to destroyed objects. Spawn drops them and makes a new copy, which
    // leaves the pooled count at 0.
    GameObject* s = GenericObjectPool::Spawn("Brick");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->activeInHierarchy());
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 0);
}

TEST_F(PoolTest, RecycleAllOfOneTemplateLeavesOthersOut) {
    // A pool of size 0 makes no copies in advance, but it registers the template, so that spawned
    // copies are tracked and kept on recycling.
    GenericObjectPool::CreatePool("Brick", 0);
    GenericObjectPool::CreatePool("Ball", 0);
    GenericObjectPool::Spawn("Brick");
    GenericObjectPool::Spawn("Brick");
    GameObject* ball = GenericObjectPool::Spawn("Ball");
    GenericObjectPool::RecycleAll("Brick");
    EXPECT_EQ(GenericObjectPool::CountSpawned("Brick"), 0);
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 2);
    EXPECT_TRUE(GenericObjectPool::IsSpawned(ball));
}

TEST_F(PoolTest, RecyclingTwiceListsTheCopyOnce) {
    GenericObjectPool::CreatePool("Brick", 0);
    GameObject* a = GenericObjectPool::Spawn("Brick");
    GenericObjectPool::Recycle(a, "Brick");
    GenericObjectPool::Recycle(a, "Brick");
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 1);
    EXPECT_EQ(GenericObjectPool::Spawn("Brick"), a);
    // Had the second recycle listed the copy again, this spawn would return the same object, and
    // two users would share it.
    EXPECT_NE(GenericObjectPool::Spawn("Brick"), a);
}

TEST_F(PoolTest, ComponentAndExtensionFormsWorkOnTheCopysObject) {
    using Ext = game::GenericObjectPoolExtensions;
    Ext::CreatePool("Brick", 1);
    GameObject* parent = GameObject::Create("board");
    Marker* m = Ext::Spawn<Marker>("Brick", parent->transform(), {1.f, 2.f, 0.f});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->transform()->parent(), parent->transform());
    GameObject* placed = Ext::Spawn("Brick", engine::Vector3{5.f, 6.f, 0.f});
    EXPECT_EQ(placed->transform()->localPosition(), (engine::Vector3{5.f, 6.f, 0.f}));
    EXPECT_EQ(Ext::CountSpawned("Brick"), 2);
    EXPECT_EQ(Ext::GetSpawned<Marker>("Brick").size(), 2u);

    Ext::Recycle(m);  // by its component
    EXPECT_FALSE(m->gameObject()->activeSelf());
    std::vector<Marker*> kept{m};
    // The list already holds m, and the one pooled copy is m as well. Appending does not look for
    // duplicates, so the size is 2.
    EXPECT_EQ(Ext::GetPooled<Marker>("Brick", &kept, true).size(), 2u) << "appended to the list";
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(Ext::GetPooled<Marker>("Brick", &kept).size(), 1u) << "emptied first";

    Ext::RecycleAll("Brick");
    EXPECT_EQ(Ext::CountPooled("Brick"), 2);
    // Starts with an unrelated object to show that the list is emptied even when there is nothing
    // to put in it.
    std::vector<GameObject*> spawned{parent};
    EXPECT_TRUE(Ext::GetSpawned("Brick", &spawned).empty());
    EXPECT_TRUE(spawned.empty());
}

TEST_F(PoolTest, DelayedRecycleWaitsItsTimeAndSkipsDestroyedCopies) {
    // Prepared before the delayed recycles are asked for; their waits then advance with the
    // stepped frames.
    game::TaskManager::Prepare();
    GenericObjectPool::CreatePool("Brick", 0);
    GameObject* a = GenericObjectPool::Spawn("Brick");
    GameObject* b = GenericObjectPool::Spawn("Brick");
    std::vector<GameObject*> called;
    auto note = [&](GameObject* o) { called.push_back(o); };
    game::GenericObjectPoolExtensions::Recycle(a, 0.5f, note);
    game::GenericObjectPoolExtensions::Recycle(b, 0.5f, note);
    // Destroyed while its recycle is still waiting. When the time is up it is neither pooled nor
    // passed to the callback, so a alone is noted.
    frames.engine().Destroy(b);
    // The checks lie on either side of the 0.5 s delay, at 0.4 s and 0.6 s, so they do not depend
    // on the exact frame in which it ends.
    frames.Run(0.4);
    EXPECT_TRUE(a->activeSelf());
    frames.Run(0.2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(called, (std::vector<GameObject*>{a}));
    EXPECT_EQ(GenericObjectPool::CountPooled("Brick"), 1);
}

TEST_F(PoolTest, ObjectPoolWarmsAtStartAndQueuesARecycledCopyOnce) {
    GameObject* host = GameObject::Create("pool");
    auto* pool = host->AddComponent<game::ObjectPool>();
    // Both fields have to be set before the next frame, as that is when the component makes its
    // copies.
    pool->prefab = "Ball";
    pool->PooledAmount = 3;
    frames.Step();
    ASSERT_EQ(pool->PooledObjects().size(), 3u);
    EXPECT_EQ(pool->PooledObjects().front()->transform()->position(), game::ObjectPool::WarmPosition);

    GameObject* a = pool->GetPooledObject();
    EXPECT_EQ(pool->PooledAmount, 2);
    pool->Recycle(a, true);
    pool->Recycle(a, true);
    // Taking one copy left two, and the first recycle made three. The second finds the copy queued
    // already, or there would be four.
    EXPECT_EQ(pool->PooledObjects().size(), 3u);

    while (!pool->PooledObjects().empty()) {
        pool->GetPooledObject();
    }
    // The queue is empty, so a new copy is made. It stands at the origin, not at WarmPosition, and
    // does not enter the queue until it is recycled.
    GameObject* extra = pool->GetPooledObject();
    EXPECT_EQ(extra->transform()->position(), (engine::Vector3{}));
    EXPECT_TRUE(pool->PooledObjects().empty());
}

TEST_F(PoolTest, DicManagerReusesAnyInactiveCopyAndReportsUnknownNames) {
    GameObject* host = GameObject::Create("dic");
    auto* dic = host->AddComponent<game::ObjectPoolDicManager>();
    dic->objects = {"Brick"};
    // Called by hand after the names are filled in, so that Awake sees them.
    dic->Awake();
    GameObject* a = dic->GetObject("Brick");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Brick(Clone)");
    // The first copy is still active and therefore counts as in use, so a second one is made.
    EXPECT_NE(dic->GetObject("Brick"), a);
    a->SetActive(false);  // not released, just switched off
    EXPECT_EQ(dic->GetObject("Brick"), a);
    dic->Release(a);
    EXPECT_FALSE(a->activeSelf());
    // Release made the first copy inactive again while the second is still active, so the lookup
    // returns the first. That is why the count below stays at 2 after four successful lookups.
    EXPECT_EQ(dic->GetObject<Marker>("Brick")->gameObject(), a);
    EXPECT_EQ(dic->GetObject("Nope"), nullptr);
    EXPECT_EQ(console.back(), "No has item : Nope");
    EXPECT_EQ(dic->CopyCount("Brick"), 2u);
}

}  // namespace
