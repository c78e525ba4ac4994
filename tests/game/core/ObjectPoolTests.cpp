/*
 * Follows pooled objects from creation through hand-out and return to destruction. The pool keeps
 * its idle instances inactive under a container, hands out the earliest made one that is idle, and
 * makes a new one only when none is left. Callers may reparent what they get, since a return puts
 * it back under the container.
 */
#include "game/core/ObjectPool.h"
#include <gtest/gtest.h>
#include "engine/core/Component.h"
#include "engine/core/TestApp.h"

namespace PTQ {
namespace {

struct Coin : engine::Component {};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Members are built in the order written and destroyed in reverse, so the app exists before
    // the container and outlives it.
    engine::TestApp app;
    engine::Template coin{"Coin", [](engine::GameObject& root) { root.AddComponent<Coin>(); }};
    engine::GameObject& container = ObjectPool::CreatePoolContainer(nullptr, "CoinPool");
};

TEST_F(ObjectPoolTest, MadeWithItsInitialSizeAllIdleUnderTheContainer) {
    ObjectPool pool(coin, 3, &container);
    ASSERT_EQ(pool.Instances().size(), 3u);
    for (engine::GameObject* instance : pool.Instances()) {
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->Parent(), &container);
    }
    // A negative initial size acts like zero.
    EXPECT_TRUE(ObjectPool(coin, 0, &container).Instances().empty());
    EXPECT_TRUE(ObjectPool(coin, -2, &container).Instances().empty());
}

TEST_F(ObjectPoolTest, HandsOutTheFirstIdleInstanceAndGrowsOnlyWhenAllAreBusy) {
    ObjectPool pool(coin, 3, &container);
    const auto made = pool.Instances();
    std::vector<engine::GameObject*> handed;
    // The first three requests use up the idle instances and the fourth makes a new one, so the
    // count goes from 3 to 4.
    for (int i = 0; i < 4; ++i) {
        handed.push_back(&pool.GetObject());
        EXPECT_TRUE(handed.back()->ActiveSelf());
    }
    EXPECT_EQ(pool.Instances().size(), 4u);
    EXPECT_EQ(handed[0], made[0]);
    for (engine::GameObject* instance : handed) {
        pool.ReturnObjectToPool(*instance);
    }
    EXPECT_EQ(&pool.GetObject(), made[0]);
    // This form hands out the next idle instance and returns its component instead of the object.
    EXPECT_NE(pool.GetObject<Coin>(), nullptr);
}

TEST_F(ObjectPoolTest, GivenBackInAnyOrderTheEarliestMadeComesOutFirstAndOnlyOnce) {
    ObjectPool pool(coin, 0, &container);
    std::vector<engine::GameObject*> handed;
    for (int i = 0; i < 3; ++i) {
        handed.push_back(&pool.GetObject());
    }
    engine::GameObject& stranger = engine::GameObject::Create("Stranger");
    pool.ReturnObjectToPool(stranger);
    // Instances go back in the order 2, 0, 0 but come out as 0, then 2. The repeated return adds
    // nothing, so the third request finds the pool empty and makes a fourth instance.
    pool.ReturnObjectToPool(*handed[2]);
    pool.ReturnObjectToPool(*handed[0]);
    pool.ReturnObjectToPool(*handed[0]);
    EXPECT_EQ(&pool.GetObject(), handed[0]);
    EXPECT_EQ(&pool.GetObject(), handed[2]);
    engine::GameObject& fresh = pool.GetObject();
    EXPECT_NE(&fresh, &stranger) << "an object the pool did not make is never handed out";
    EXPECT_NE(&fresh, handed[0]) << "given back twice, handed out once";
    EXPECT_EQ(pool.Instances().size(), 4u);
}

TEST_F(ObjectPoolTest, ReturningAllBringsEveryInstanceBackUnderTheContainer) {
    ObjectPool pool(coin, 2, &container);
    engine::GameObject& board = engine::GameObject::Create("Board");
    engine::GameObject& first = pool.GetObject(board);
    EXPECT_EQ(first.Parent(), &board);
    engine::GameObject& second = pool.GetObject();
    // Moved by the caller after the hand-out, so the pool has to reset the parent itself and
    // cannot rely on having set it.
    second.SetParent(&board);
    pool.ReturnAllObjectsToPool();
    for (engine::GameObject* instance : pool.Instances()) {
        EXPECT_EQ(instance->Parent(), &container);
        EXPECT_FALSE(instance->ActiveSelf());
    }
}

TEST_F(ObjectPoolTest, InstancesDestroyedElsewhereAreNeverHandedOut) {
    ObjectPool pool(coin, 2, &container);
    engine::GameObject* doomed = pool.Instances()[0];
    engine::Component::Destroy(*doomed);
    // Runs a frame so that the destruction has taken effect before the instances are counted.
    app.RunFrames(1);
    ASSERT_EQ(pool.Instances().size(), 1u);
    engine::GameObject& handed = pool.GetObject();
    EXPECT_EQ(&handed, pool.Instances()[0]);
    // Must also cope with the destroyed instance, which is no longer in the list.
    pool.ReturnAllObjectsToPool();
}

} // namespace
} // namespace PTQ
