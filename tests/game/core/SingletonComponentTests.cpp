/*
 * Pins down which component counts as the instance when two of one type are alive. The first
 * created holds the place and the second stays alive beside it, leaving one warning. Once the
 * holder is destroyed, a lookup moves on to the survivor, and gives null when none is left.
 */
#include "game/core/SingletonComponent.h"
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"

namespace PTQ {
namespace {

struct Manager : SingletonComponent<Manager> {};

TEST(SingletonComponentTest, TheFirstCreatedWinsAndASecondOnlyWarns) {
    engine::TestApp app;
    engine::LogCapture log;
    Manager& first = engine::GameObject::Create("First").AddComponent<Manager>();
    Manager& second = engine::GameObject::Create("Second").AddComponent<Manager>();
    app.RunFrames(1);
    EXPECT_EQ(Manager::Instance(), &first);
    // Exactly one warning means that the first component registered silently and only the second
    // was refused.
    EXPECT_EQ(log.Count("[SingletonComponent] Instance already set for type "), 1u);
    EXPECT_FALSE(second.IsDestroyed());
}

TEST(SingletonComponentTest, AfterTheInstanceIsDestroyedAnotherLiveOneIsFoundOrNone) {
    engine::TestApp app;
    Manager& first = engine::GameObject::Create("First").AddComponent<Manager>();
    Manager& second = engine::GameObject::Create("Second").AddComponent<Manager>();
    engine::Component::Destroy(first.gameObject());
    // The lookup is checked a frame after the destroy request, so keep this step between the two.
    app.RunFrames(1);
    EXPECT_EQ(Manager::Instance(), &second);
    EXPECT_TRUE(Manager::Exists());
    engine::Component::Destroy(second.gameObject());
    app.RunFrames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exists());
}

} // namespace
} // namespace PTQ
