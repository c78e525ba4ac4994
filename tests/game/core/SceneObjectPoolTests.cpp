/*
 * Checks a pool of template copies in two ways of hiding idle items: switching the object off, or
 * fading its canvas group. Objects leave through GetObject, optionally under a new parent, and
 * come back singly or as the children of a list. Each test builds its own pool on the fixture's
 * template and container.
 */
#include "game/core/SceneObjectPool.h"
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/ui/CanvasGroup.h"

namespace PTQ::MobileTools {
namespace {

class SceneObjectPoolTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the app must stay above the
    // container, which is created as a game object.
    engine::TestApp app;
    engine::Template line{"LogLine", [](engine::GameObject&) {}};
    engine::GameObject& container = SceneObjectPool::CreatePoolContainer(nullptr, "Lines");
};

TEST_F(SceneObjectPoolTest, ActiveFlagPoolHandsOutIdleItemsAndReportsWhenItMakesOne) {
    SceneObjectPool pool(line, 2, &container);
    for (SceneObjectPoolItem* item : pool.Items()) {
        EXPECT_TRUE(item->isInPool);
        EXPECT_FALSE(item->gameObject().ActiveSelf());
    }
    engine::GameObject& list = engine::GameObject::Create("List");
    bool made = true;
    engine::GameObject& first = pool.GetObject(&list, &made);
    EXPECT_FALSE(made);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Parent(), &list);
    pool.GetObject(&list, &made);
    // The pool starts with two items, so the first two requests use them up and this third one has
    // to make an object.
    pool.GetObject(&list, &made);
    EXPECT_TRUE(made);
    pool.ReturnChildObjectsToPool(list);
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_EQ(&pool.GetObject(), &first);
}

TEST_F(SceneObjectPoolTest, FadingGroupPoolShowsAndHidesThroughTheGroup) {
    SceneObjectPool pool(line, 1, &container, SceneObjectPool::PoolBehaviour::FadingGroup);
    SceneObjectPoolItem& item = *pool.Items().at(0);
    ASSERT_NE(item.canvasGroup, nullptr);
    EXPECT_FLOAT_EQ(item.canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(item.canvasGroup->BlocksRaycasts());
    engine::GameObject& shown = pool.GetObject();
    // In this mode the group's alpha and input flags, not the active flag alone, tell a shown item
    // from an idle one.
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FLOAT_EQ(item.canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(item.canvasGroup->Interactable());
    pool.ReturnObjectToPool(shown);
    EXPECT_TRUE(item.isInPool);
    EXPECT_FALSE(item.canvasGroup->Interactable());
}

TEST_F(SceneObjectPoolTest, AnObjectOfNoPoolIsLoggedAndLeftAlone) {
    SceneObjectPool pool(line, 0, &container);
    engine::GameObject& stranger = engine::GameObject::Create("Stranger");
    engine::LogCapture log;
    pool.ReturnObjectToPool(stranger);
    EXPECT_TRUE(log.Contains("[SceneObjectPool] Stranger belongs to no pool"));
    EXPECT_TRUE(stranger.ActiveSelf());
}

} // namespace
} // namespace PTQ::MobileTools
