/*
 * Checks how a curve turns a time into a value: smooth between keys by their tangents, constant
 * outside them, or held in steps, with keys kept in time order.
 */
#include <gtest/gtest.h>
#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteBetweenKeysWithTheirTangents) {
    // Slopes 0 at both ends: the smooth step 3s^2 - 2s^3.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // At s = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6);

    // From 2 to 6 over 2 seconds the slope is 2, so time 0.5 gives 2 + 1 = 3.
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 3.0f, 1e-6);
    EXPECT_NEAR(line.Evaluate(1.5f), 5.0f, 1e-6);

    // Unequal span and tangents: h00*p0 + h10*m0*dt + h01*p1 + h11*m1*dt at s = 0.5, dt = 2.
    const AnimationCurve bent{{1.0f, 1.0f, 0.0f, 2.0f}, {3.0f, 0.0f, -1.0f, 0.0f}};
    // The four terms are 0.5 + 0.5 + 0 + 0.25 = 1.25. The tangents 2 and -1 are multiplied by the
    // span of 2, which gives the 4 and the -2.
    EXPECT_NEAR(bent.Evaluate(2.0f), 0.5f * 1.0f + 0.125f * 4.0f + 0.5f * 0.0f - 0.125f * -2.0f, 1e-6);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    // The steep tangents of 5 face inwards; a curve that ran on along them would miss 1 and 3
    // outside the keys.
    const AnimationCurve curve{{0.0f, 1.0f, 0.0f, 5.0f}, {1.0f, 3.0f, 5.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 3.0f);
    // A curve without keys gives 0, and one with a single key gives that key's value even before
    // its time.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ((AnimationCurve{{0.3f, 7.0f}}).Evaluate(0.0f), 7.0f);
}

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplacesIt) {
    AnimationCurve curve;
    curve.AddKey({1.0f, 10.0f});
    curve.AddKey({0.0f, 0.0f});
    curve.AddKey({0.5f, 4.0f});
    // The second key at 0.5 takes the place of the first, so three keys remain from four calls.
    curve.AddKey({0.5f, 5.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 5.0f);
    EXPECT_FLOAT_EQ(curve.StartTime(), 0.0f);
    EXPECT_FLOAT_EQ(curve.EndTime(), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, StepsHoldEachValueUntilTheNextKey) {
    const AnimationCurve steps = AnimationCurve::Steps({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(steps.Evaluate(0.49f), 0.0f);
    // A key's own time already belongs to its new value.
    EXPECT_FLOAT_EQ(steps.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 0.0f);
}

} // namespace
} // namespace engine
