/*
 * Covers small helpers for parsing text, limiting numbers and switching a canvas group, then a
 * delayed callback that runs on a component. The parsers report bad input through a default value
 * and not an error. The delay depends on game time and on its component, so those tests advance a
 * TestApp and count the calls.
 */
#include "game/core/PTQExtensions.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace PTQ {
namespace {

TEST(PTQExtensionsTest, ParseIntReadsDecimalIntegersAndOtherwiseGivesZero) {
    // Surrounding white space and a single sign are accepted, but the rest must be digits to the
    // end: "12a" gives 0, not 12. A value one past the int range also gives 0 and is not clamped.
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12}, {" 7 ", 7}, {"\t-3\n", -3}, {"+15", 15}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"12a", 0}, {"", 0}, {"   ", 0}, {"-", 0}, {"+", 0}, {"+-1", 0}, {"1 2", 0},
        {"1.5", 0}, {"0x10", 0}, {"2147483648", 0}, {"- 4", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PTQExtensions::ParseInt(text), expected) << '"' << text << '"';
    }
}

TEST(PTQExtensionsTest, ParseBoolReadsTrueAndFalseInAnyCase) {
    // Only the word "true", in any case and with white space around it trimmed, counts as true;
    // "1" and "yes" do not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {" True\t", true}, {"tRuE", true},
        {"false", false}, {"FALSE", false}, {"1", false}, {"yes", false}, {"", false}, {"truee", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PTQExtensions::ParseBool(text), expected) << '"' << text << '"';
    }
}

TEST(PTQExtensionsTest, IsStringNullOrEmpty) {
    const char* absent = nullptr;
    EXPECT_TRUE(PTQExtensions::IsStringNullOrEmpty(absent));
    EXPECT_TRUE(PTQExtensions::IsStringNullOrEmpty(""));
    EXPECT_TRUE(PTQExtensions::IsStringNullOrEmpty(std::string()));
    // A space is content here; the text is not trimmed first.
    EXPECT_FALSE(PTQExtensions::IsStringNullOrEmpty(" "));
    EXPECT_FALSE(PTQExtensions::IsStringNullOrEmpty(std::string("a")));
}

TEST(PTQExtensionsTest, LimitIntTreatsMaxAsExclusive) {
    EXPECT_EQ(PTQExtensions::LimitInt(-1, 0, 10), 0);
    EXPECT_EQ(PTQExtensions::LimitInt(0, 0, 10), 0);
    EXPECT_EQ(PTQExtensions::LimitInt(9, 0, 10), 9);
    // With a maximum of 10 the highest result is 9, which suits an index into ten items.
    EXPECT_EQ(PTQExtensions::LimitInt(10, 0, 10), 9);
    EXPECT_EQ(PTQExtensions::LimitInt(99, 0, 10), 9);
}

TEST(PTQExtensionsTest, ChangeInteractionSetsTouchesAndBlockingTogether) {
    engine::TestApp app;
    auto& group = engine::GameObject::Create("group").AddComponent<engine::CanvasGroup>();
    // Switched off first and then on again, so both properties are seen to move in each direction.
    PTQExtensions::ChangeInteraction(group, false);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    PTQExtensions::ChangeInteraction(group, true);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
}

class DelayThisTest : public ::testing::Test {
protected:
    DelayThisTest() : app(0.1) { app.RunFrames(1); }

    engine::TestApp app;
    // The component is added to this object, so it has to be declared after it.
    engine::GameObject& object = engine::GameObject::Create("delayed");
    engine::Component& component = object.AddComponent<engine::Component>();
    int calls = 0;
};

TEST_F(DelayThisTest, CallsBackOnceTheScaledSecondsHavePassed) {
    PTQExtensions::DelayThis(component, 1.0f, [&] { ++calls; });
    // The two steps total 0.9 and then 1.1 seconds, one on each side of the delay of 1.0.
    app.Advance(0.9);
    EXPECT_EQ(calls, 0);
    app.Advance(0.2);
    EXPECT_EQ(calls, 1);
    // More time passes to show that the call is made once and does not repeat.
    app.Advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayThisTest, PausedGameTimeHoldsTheCall) {
    PTQExtensions::DelayThis(component, 0.5f, [&] { ++calls; });
    // At a scale of 0 the two seconds add nothing to the wait, so after resuming the full 0.5 is
    // still due and 0.6 covers it.
    engine::Time::timeScale = 0.0f;
    app.Advance(2.0);
    EXPECT_EQ(calls, 0);
    engine::Time::timeScale = 1.0f;
    app.Advance(0.6);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayThisTest, ADisabledOrDestroyedComponentNeverCallsBack) {
    PTQExtensions::DelayThis(component, 0.5f, [&] { ++calls; });
    component.SetEnabled(false);
    // Enabling the component again does not revive the delay; disabling it has ended it for good.
    component.SetEnabled(true);
    app.Advance(1.0);
    EXPECT_EQ(calls, 0);

    // The component is enabled again by now, so only the destruction can stop this second delay.
    PTQExtensions::DelayThis(component, 0.5f, [&] { ++calls; });
    engine::GameObject::Destroy(object);
    app.Advance(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayThisTest, NoCallbackIsFine) {
    const engine::RoutineHandle delay = PTQExtensions::DelayThis(component, 0.2f, nullptr);
    // The wait runs its course without a callback, so the handle can still be used to see when the
    // time is over.
    EXPECT_TRUE(delay.IsRunning());
    app.Advance(0.5);
    EXPECT_FALSE(delay.IsRunning());
}

} // namespace
} // namespace PTQ
