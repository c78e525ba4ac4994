/*
 * Pins down the stateless helpers of Utilities with worked values: easing curves, swapping, clock
 * readings and UI placement. The clock test sets a fixed calendar time and its fixture lets go of
 * that time afterwards. The placement tests build small object trees inside a TestApp, which lives
 * for one test, and compare looked-up canvases by address and converted points by coordinates.
 */
#include "game/core/Utilities.h"
#include <chrono>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/ui/Canvas.h"
#include "game/core/CommonUtils.h"

namespace PTQ {
namespace {

TEST(UtilitiesTest, CubicEases) {
    struct Case {
        float t, easeIn, easeOut;
    };
    // Ease-in is t cubed and ease-out is its mirror, 1 - (1 - t) cubed. For t = 0.25 that gives
    // 0.015625 and 1 - 0.421875 = 0.578125.
    const std::vector<Case> cases = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.125f, 0.875f}, {1.0f, 1.0f, 1.0f}, {0.25f, 0.015625f, 0.578125f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Utilities::EaseIn(c.t), c.easeIn) << c.t;
        EXPECT_FLOAT_EQ(Utilities::EaseOut(c.t), c.easeOut) << c.t;
    }
}

TEST(UtilitiesTest, SwapValueExchangesBoth) {
    std::string from = "from";
    std::string to = "to";
    Utilities::SwapValue(from, to);
    EXPECT_EQ(from, "to");
    EXPECT_EQ(to, "from");
}

class CalendarTimeTest : public ::testing::Test {
protected:
    // The clock is set through static calls, so without this a time set here could still be in
    // force in a later test.
    void TearDown() override { engine::CalendarClock::Follow(nullptr); }
};

TEST_F(CalendarTimeTest, MillisecondsFollowTheCalendarClock) {
    using namespace std::chrono;
    // 2024-03-01 00:00:00.250750 UTC
    const auto moment = system_clock::time_point(milliseconds(1709251200250) + microseconds(750));
    engine::CalendarClock::Set(moment);
    const double precise = Utilities::SystemTimeInMilliseconds();
    // The fraction must survive: 750 microseconds are 0.75 ms. The upper bound leaves a second for
    // a clock that runs on between Set and the reading.
    EXPECT_GE(precise, 1709251200250.75);
    EXPECT_LT(precise, 1709251200250.75 + 1000.0);
    const std::int64_t whole = CommonUtils::CurrentTimeMS();
    EXPECT_GE(whole, 1709251200250);
    EXPECT_LT(whole, 1709251200250 + 1000);
    // Holds because the whole reading was taken first and carries no fraction.
    EXPECT_LE(static_cast<double>(whole), Utilities::SystemTimeInMilliseconds());
}

class UiPlacementTest : public ::testing::Test {
protected:
    engine::TestApp app;
};

TEST_F(UiPlacementTest, GetCanvasFindsTheNearestCanvasAtOrAboveTheObject) {
    engine::GameObject& screen = engine::GameObject::Create("screen");
    auto& outer = screen.AddComponent<engine::Canvas>();
    engine::GameObject& panel = screen.CreateChild("panel");
    engine::GameObject& popup = panel.CreateChild("popup");
    auto& inner = popup.AddComponent<engine::Canvas>();
    engine::GameObject& button = popup.CreateChild("button");
    engine::GameObject& loose = engine::GameObject::Create("loose");

    EXPECT_EQ(Utilities::GetCanvas(screen.transform()), &outer);
    EXPECT_EQ(Utilities::GetCanvas(panel.transform()), &outer);
    // An object's own canvas wins over one further up, so popup answers with inner although screen
    // also has a canvas.
    EXPECT_EQ(Utilities::GetCanvas(popup.transform()), &inner);
    EXPECT_EQ(Utilities::GetCanvas(button.transform()), &inner);
    EXPECT_EQ(Utilities::GetCanvas(loose.transform()), nullptr);
}

TEST_F(UiPlacementTest, SwitchToRectTransformGivesFromsPivotInTosSpace) {
    engine::GameObject& target = engine::GameObject::Create("target");
    engine::GameObject& letters = engine::GameObject::Create("letters");
    letters.transform().SetAnchoredPosition({100.0f, 50.0f});

    const auto atTarget = Utilities::SwitchToRectTransform(letters.transform(), target.transform());
    ASSERT_TRUE(atTarget.has_value());
    EXPECT_NEAR(atTarget->x, 100.0f, 0.01f);
    EXPECT_NEAR(atTarget->y, 50.0f, 0.01f);

    // One unit of the target now covers two outside it, so the same point reads 100 / 2 = 50 and
    // 50 / 2 = 25.
    target.transform().SetLocalScale({2.0f, 2.0f});
    const auto scaled = Utilities::SwitchToRectTransform(letters.transform(), target.transform());
    ASSERT_TRUE(scaled.has_value());
    EXPECT_NEAR(scaled->x, 50.0f, 0.01f);
    EXPECT_NEAR(scaled->y, 25.0f, 0.01f);

    // A zero scale cannot be inverted, so there is no point to give and the result is empty.
    target.transform().SetLocalScale({0.0f, 0.0f});
    EXPECT_FALSE(Utilities::SwitchToRectTransform(letters.transform(), target.transform()).has_value());
}

} // namespace
} // namespace PTQ
