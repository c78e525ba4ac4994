/*
 * Checks the colour a gradient gives at a position t, for keys spread evenly and for keys placed
 * by hand. Tables pair a gradient and a t with the expected colour, compared exactly, so a
 * rounding slip fails too. Positions outside 0 to 1, NaN, and a single or absent key have defined
 * results as well.
 */
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"

namespace engine {
namespace {

TEST(GradientTest, ColourAtTRunsLinearlyBetweenEvenlySpreadKeysAndHoldsAtTheEnds) {
    // The keys fall at 0, 0.5 and 1. At t 0.75, halfway through the second span, blue is (0 + 200)
    // / 2 = 100 and alpha (255 + 55) / 2 = 155.
    const Gradient three{Gradient::Direction::Horizontal, {{0, 0, 0, 255}, {200, 100, 0, 255}, {200, 100, 200, 55}}};
    struct Case {
        std::string name;
        Gradient gradient;
        float t;
        Color expected;
    };
    const std::vector<Case> cases{
        {"first key", three, 0.0f, {0, 0, 0, 255}},
        {"halfway to the middle key", three, 0.25f, {100, 50, 0, 255}},
        {"middle key", three, 0.5f, {200, 100, 0, 255}},
        {"three quarters, alpha too", three, 0.75f, {200, 100, 100, 155}},
        {"last key", three, 1.0f, {200, 100, 200, 55}},
        {"below 0 holds the first key", three, -3.0f, {0, 0, 0, 255}},
        {"above 1 holds the last key", three, 7.5f, {200, 100, 200, 55}},
        {"not a number takes the first key", three, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 255}},
        {"one key everywhere", {Gradient::Direction::Vertical, {{9, 8, 7, 6}}}, 0.7f, {9, 8, 7, 6}},
        {"no key is clear", {}, 0.5f, Color::Clear()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.gradient.ColorAt(c.t), c.expected) << c.name;
}

TEST(GradientTest, PlacedKeysRunBetweenTheirOwnPositions) {
    // At t 0.7 the second span is (0.7 - 0.4) / 0.6 = half done, so green is 100.
    const Gradient placed{Gradient::Direction::Horizontal, {{0, 0, 0, 255}, {200, 0, 0, 255}, {200, 200, 0, 255}},
                          {0.2f, 0.4f, 1.0f}};
    // One position for two colours: it is ignored and the keys go to 0 and 1.
    const Gradient mismatched{Gradient::Direction::Horizontal, {{0, 0, 0, 255}, {200, 0, 0, 255}}, {0.9f}};
    struct Case {
        std::string name;
        // A reference works because both gradients outlive the table; one built inside a row would
        // be gone before the loop.
        const Gradient& gradient;
        float t;
        Color expected;
    };
    const std::vector<Case> cases{
        {"before the first key holds it", placed, 0.1f, {0, 0, 0, 255}},
        {"halfway between close keys", placed, 0.3f, {100, 0, 0, 255}},
        {"on a key", placed, 0.4f, {200, 0, 0, 255}},
        {"halfway along the long span", placed, 0.7f, {200, 100, 0, 255}},
        {"past the end holds the last", placed, 1.5f, {200, 200, 0, 255}},
        {"not a number takes the first key", placed, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 255}},
        {"positions not one per colour are spread evenly", mismatched, 0.5f, {100, 0, 0, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.gradient.ColorAt(c.t), c.expected) << c.name;
}

} // namespace
} // namespace engine
