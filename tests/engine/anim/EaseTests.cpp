/*
 * Compares the engine's easing functions with a second set of formulas in double, with fixed end
 * points and with a few values worked out by hand. One table pairs each listed ease with its
 * formula and drives the formula, end point and name tests, so an ease is covered by those only
 * once it has a row there.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <numbers>
#include "engine/anim/Ease.h"

namespace engine {
namespace {

constexpr double pi = std::numbers::pi;

// The textbook formulas, written out again in double so a slip in the float code shows.
double OutBounce(double t) {
    // Four parabolas joined end to end. Since n = d * d, the first reaches 1 at t = 1/d; the
    // offsets 0.75, 0.9375 and 0.984375 lift the shallower ones so that each also touches 1 where
    // it ends.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

struct EaseFormula {
    Ease ease;
    std::function<double(double)> formula;
};

// The later constants use c1 and pi, and the formulas below read them by name, so all of them
// stand ahead of the table.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;

const EaseFormula formulas[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * pi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * pi / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(pi * t) - 1) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, [](double t) {
        // The ends are returned as they are because the power never reaches 0: at t = 0 it would
        // leave 2^-10 / 2, about 0.0005, far outside the tolerance.
        if (t == 0 || t == 1) return t;
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    }},
    {Ease::InBack, [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack, [](double t) {
        // Both halves give 0.5 at t = 0.5, so the curve has no jump in the middle.
        return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                       : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }},
    {Ease::InElastic, [](double t) {
        // Without this line t = 0 would give about -0.0005 instead of 0.
        if (t == 0 || t == 1) return t;
        return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
    }},
    {Ease::OutElastic, [](double t) {
        // Here it is the far end that needs it: t = 1 would come out as about 1.0005.
        if (t == 0 || t == 1) return t;
        return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
    }},
    {Ease::InOutElastic, [](double t) {
        if (t == 0 || t == 1) return t;
        // At t = 0.5 the sine is -1 and the power is 1, so the halves meet at 0.5.
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
    }},
    {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, [](double t) { return OutBounce(t); }},
    {Ease::InOutBounce, [](double t) {
        // The first half is the bounce played backwards and the second half the bounce forwards,
        // each squeezed into half the time and half the height.
        return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }},
};

TEST(Ease, EveryEaseFollowsItsFormulaAtSamplePoints) {
    // The samples include both ends, where some formulas have special cases, and 0.5, where the
    // in-out ones change branch.
    const double samples[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
    for (const EaseFormula& entry : formulas) {
        for (double t : samples) {
            // The engine works in float and the formula in double; 1e-5 leaves room for that
            // rounding.
            EXPECT_NEAR(EvaluateEase(entry.ease, static_cast<float>(t)), entry.formula(t), 1e-5)
                << EaseName(entry.ease) << " at " << t;
        }
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const EaseFormula& entry : formulas) {
        EXPECT_NEAR(EvaluateEase(entry.ease, 0.0f), 0.0f, 1e-6) << EaseName(entry.ease);
        EXPECT_NEAR(EvaluateEase(entry.ease, 1.0f), 1.0f, 1e-6) << EaseName(entry.ease);
    }
}

// Known values, independent of the formulas above.
TEST(Ease, KnownValues) {
    // Easy to check by hand: OutQuad is 1 - 0.5 * 0.5 = 0.75, InOutCubic is 4 * 0.25^3 = 0.0625
    // and OutExpo is 1 - 2^-5 = 0.96875. OutBounce at 0.5 lies on its second parabola, 0.015625 +
    // 0.75.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const EaseFormula& entry : formulas) {
        // An unparsed name gives an empty result, which never equals an ease, so it fails here
        // without being dereferenced.
        EXPECT_EQ(ParseEase(EaseName(entry.ease)), entry.ease);
    }
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Names are matched with their case, and a name that is not known gives an empty result
    // instead of some default ease.
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

} // namespace
} // namespace engine
