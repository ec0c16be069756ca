/*
 * Tests the pool on a plain scene without an engine or manager, with copies made by a factory
 * function. Init fills the pool below a container, Spawn takes a copy out and may allocate a
 * block, and Despawn puts it back inactive. The tests follow the copies through this loop by name,
 * parent, active state and the call counters in CountingEntity. Reuse is last in, first out, which
 * several expected values depend on.
 */
#include "EntityTestTypes.h"

#include "core/entities/EntityPool.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace LGF::Entities;
using entity_test::CountingEntity;
using platform::SceneObject;
using platform::Vector3;

namespace {

class EntityPoolTest : public ::testing::Test {
protected:
    // Declared first, because the references below point to objects inside it.
    platform::Scene scene;
    SceneObject& sourceObject = scene.CreateObject("pickup");
    CountingEntity& source = sourceObject.AddComponent<CountingEntity>();
    SceneObject& container = scene.CreateObject("container");

    // The source is switched off and given an unusual scale, so that activation and the scale set
    // by Init show up on the copies. The factory captures the fixture, so a pool must not outlive
    // it. Its copies are all called "copy" until the pool renames them.
    EntityPool MakePool(int preAlloc, int allocBlock)
    {
        sourceObject.SetActive(false);
        sourceObject.GetTransform().SetLocalScale({2, 2, 1});
        return EntityPool(&source, [this]() -> SceneObject* {
            SceneObject& copy = scene.CreateObject("copy");
            copy.AddComponent<CountingEntity>();
            return &copy;
        }, preAlloc, allocBlock);
    }

    static std::vector<std::string> Names(const std::vector<EntityBase*>& entities)
    {
        std::vector<std::string> names;
        // A failed spawn is kept as a marker, so a table row can state at which position the pool
        // ran dry.
        for (EntityBase* entity : entities) names.push_back(entity ? entity->GetSceneObject().Name() : "<none>");
        return names;
    }

    // Taking a copy from the pool and initialising it are two steps, and a caller of the pool has
    // to do both. Tests that look just at pool order or counts call Spawn alone.
    static EntityBase* SpawnAndInit(EntityPool& pool)
    {
        EntityBase* entity = pool.Spawn();
        if (entity) entity->Init(nullptr, {1, 2, 3}, platform::Quaternion::Identity(), Vector3::One());
        return entity;
    }
};

TEST_F(EntityPoolTest, PreAllocationBlocksAndNamesFollowTheActiveCount)
{
    struct Case {
        int preAlloc;
        int allocBlock;
        int spawns;
        std::vector<std::string> names;
        int inactiveAfterInit;
        int inactiveAfterSpawns;
    };
    // In the second row, three spawns empty the pool of copies 0 to 2. The fourth makes a block of
    // two, pickup3 and pickup4, hands out pickup4 and leaves one idle. A block size of 0 means the
    // pool cannot grow, so spawning gives null once the first copies are out.
    const Case cases[] = {
        {1, 1, 3, {"pickup0", "pickup1", "pickup2"}, 1, 0},
        // The pre-allocated stack hands out its last copy first; the block made at three out
        // is numbered from three.
        {3, 2, 4, {"pickup2", "pickup1", "pickup0", "pickup4"}, 3, 1},
        {0, 0, 2, {"<none>", "<none>"}, 0, 0},
        {2, 0, 3, {"pickup1", "pickup0", "<none>"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "preAlloc " << c.preAlloc << " block " << c.allocBlock);
        EntityPool pool = MakePool(c.preAlloc, c.allocBlock);
        ASSERT_TRUE(pool.Init(container.GetTransform()));
        EXPECT_EQ(pool.GetNumInactive(), c.inactiveAfterInit);
        std::vector<EntityBase*> spawned;
        for (int i = 0; i < c.spawns; ++i) spawned.push_back(pool.Spawn());
        EXPECT_EQ(Names(spawned), c.names);
        EXPECT_EQ(pool.GetNumInactive(), c.inactiveAfterSpawns);
        // Null results are left out of the sum, since a failed spawn must not raise the pool's own
        // counters.
        int out = 0;
        for (EntityBase* entity : spawned) out += entity ? 1 : 0;
        EXPECT_EQ(pool.SpawnCount(), out);
        EXPECT_EQ(pool.GetNumActive(), out);
        pool.DespawnAll();
    }
}

TEST_F(EntityPoolTest, AllocationAndSpawnPlaceTheCopy)
{
    EntityPool pool = MakePool(2, 1);
    ASSERT_TRUE(pool.Init(container.GetTransform()));
    // Before the first spawn, the children of the container are the pre-made copies: each has had
    // one OnAllocate call, knows its pool and is inactive.
    for (platform::Transform* child : container.GetTransform().Children()) {
        auto* entity = child->GetSceneObject().GetComponent<CountingEntity>();
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->calls.allocated, 1);
        EXPECT_EQ(entity->ParentPool(), &pool);
        EXPECT_FALSE(child->GetSceneObject().ActiveSelf());
    }
    EntityBase* entity = SpawnAndInit(pool);
    ASSERT_NE(entity, nullptr);
    // A lent copy is detached from the container and sits at the top of the scene until it is
    // returned.
    EXPECT_EQ(entity->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(entity->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(entity->IsSpawned());
    // Init writes the scale it is given over the source's.
    EXPECT_EQ(entity->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(entity->GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(static_cast<CountingEntity*>(entity)->calls.initialized, 1);
}

TEST_F(EntityPoolTest, TheLastReturnedCopyIsReusedFirst)
{
    EntityPool pool = MakePool(1, 1);
    ASSERT_TRUE(pool.Init(container.GetTransform()));
    EntityBase* a = SpawnAndInit(pool);
    EntityBase* b = SpawnAndInit(pool);
    EntityBase* c = SpawnAndInit(pool);
    // The return order b, c, a differs from the spawn order, so the expected a, c, b can come only
    // from a stack of returned copies.
    b->Despawn();
    c->Despawn();
    a->Despawn();
    EXPECT_EQ(pool.SpawnCount(), 0);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.Spawn(), c);
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.GetNumInactive(), 0);
}

TEST_F(EntityPoolTest, DoubleDespawnLogsOnceAndChangesNothing)
{
    EntityPool pool = MakePool(2, 1);
    ASSERT_TRUE(pool.Init(container.GetTransform()));
    EntityBase* entity = SpawnAndInit(pool);
    platform::LogCapture log;
    entity->Despawn();
    const int inactive = pool.GetNumInactive();
    // The second call is caught by the entity itself, which logs. It must not reach the pool, or
    // the copy would be stacked twice and lent to two users at once.
    entity->Despawn();
    // The pool's own despawn of a copy already back is ignored too.
    pool.Despawn(&entity->GetSceneObject());
    EXPECT_EQ(log.Count("EntityBase.Despawn Attempting double despawn on " + entity->GetSceneObject().Name()), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(pool.GetNumInactive(), inactive);
    EXPECT_EQ(pool.SpawnCount(), 0);
    EXPECT_EQ(static_cast<CountingEntity*>(entity)->calls.despawned, 1);
    // Both copies come out once each, never the same copy twice.
    EntityBase* first = pool.Spawn();
    EntityBase* second = pool.Spawn();
    EXPECT_NE(first, second);
}

TEST_F(EntityPoolTest, DespawnAllLeavesEveryCopyInactiveUnderTheContainer)
{
    EntityPool pool = MakePool(1, 2);
    ASSERT_TRUE(pool.Init(container.GetTransform()));
    std::vector<EntityBase*> spawned;
    for (int i = 0; i < 4; ++i) spawned.push_back(SpawnAndInit(pool));
    pool.DespawnAll();
    EXPECT_EQ(pool.GetNumActive(), 0);
    EXPECT_EQ(pool.SpawnCount(), 0);
    // One copy is made at the start, and the second and fourth spawns each add a block of two: 1 +
    // 2 + 2 = 5, one of them never lent.
    EXPECT_EQ(pool.GetNumInactive(), 5);
    for (EntityBase* entity : spawned) {
        EXPECT_FALSE(entity->IsSpawned());
        EXPECT_FALSE(entity->GetSceneObject().ActiveSelf());
        EXPECT_EQ(entity->GetTransform().Parent(), &container.GetTransform());
        EXPECT_EQ(static_cast<CountingEntity*>(entity)->calls.despawned, 1);
    }
}

// The same object is lent again at the same address, so comparing pointers cannot tell the
// lendings apart. A Ref goes stale when its copy is returned and stays so after the next spawn,
// while a Ref made afterwards is valid.
TEST_F(EntityPoolTest, AHandleFromAnEarlierLendingNeverReachesTheNextOne)
{
    EntityPool pool = MakePool(1, 1);
    ASSERT_TRUE(pool.Init(container.GetTransform()));
    EntityBase* entity = SpawnAndInit(pool);
    platform::Ref<EntityBase> stale(entity);
    platform::Ref<SceneObject> staleObject(&entity->GetSceneObject());
    entity->Despawn();
    EXPECT_EQ(SpawnAndInit(pool), entity);
    EXPECT_FALSE(stale);
    EXPECT_FALSE(staleObject);
    EXPECT_TRUE(platform::Ref<EntityBase>(entity));
}

// A default-made pool has no source. Init reports this by returning false, and the name is empty,
// so asking for it needs no check beforehand.
TEST_F(EntityPoolTest, APoolWithoutSourceDoesNotStart)
{
    EntityPool pool;
    EXPECT_FALSE(pool.IsValid());
    EXPECT_FALSE(pool.Init(container.GetTransform()));
    EXPECT_EQ(pool.SourceName(), "");
}

} // namespace
