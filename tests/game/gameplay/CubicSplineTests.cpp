/*
 * Checks spline fitting against curves whose values can be worked out by hand, and the tridiagonal
 * solver on a small system of its own. A spline is fitted through its knots first and evaluated
 * afterwards, and the refusal test uses one object before, during and after a good fit. The
 * parametric test covers the static path, which resamples a stroke into two output vectors.
 */
#include "game/gameplay/CubicSpline.h"
#include <cmath>
#include <stdexcept>
#include <vector>
#include <gtest/gtest.h>
#include "game/gameplay/TriDiagonalMatrixF.h"

namespace PTQ {
namespace {

constexpr float N = CubicSpline::Natural;

TEST(CubicSplineTest, FitsKnownCurves) {
    struct Case {
        const char* name;
        std::vector<float> x, y;
        float startSlope, endSlope;
        std::vector<float> at, expected;
    };
    const Case cases[] = {
        // A natural spline through collinear knots is the line, beyond the knots too.
        {"line", {0, 1, 3}, {1, 3, 7}, N, N, {0, 0.5f, 2, 3, 4}, {1, 2, 5, 7, 9}},
        // Hand-solved: the middle curvature is -3, so S(x) = 1.5x - 0.5x^3 on [0, 1].
        {"natural hump", {0, 1, 2}, {0, 1, 0}, N, N, {0, 0.5f, 1, 1.5f, 2}, {0, 0.6875f, 1, 0.6875f, 0}},
        // Clamped with the true end slopes, a cubic spline reproduces any cubic exactly.
        {"clamped square", {0, 1, 2, 3}, {0, 1, 4, 9}, 0, 6, {0.5f, 1.5f, 2.5f}, {0.25f, 2.25f, 6.25f}},
        {"clamped cube", {0, 1, 2, 3}, {0, 1, 8, 27}, 0, 27, {0.5f, 1.5f, 2.5f}, {0.125f, 3.375f, 15.625f}},
        {"uneven knots", {0, 0.5f, 2, 3}, {0, 0.25f, 4, 9}, 0, 6, {1, 2.5f}, {1, 6.25f}},
        {"two knots", {2, 4}, {1, 5}, N, N, {2, 3, 4}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        CubicSpline spline;
        spline.Fit(c.x, c.y, c.startSlope, c.endSlope);
        const std::vector<float> got = spline.Eval(c.at);
        // The loop below indexes both vectors together, so a size mismatch has to stop the test
        // here.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << c.name << " at x = " << c.at[i];
        }
    }
}

TEST(CubicSplineTest, RefusesWhatItCannotDo) {
    CubicSpline spline;
    const std::vector<float> x{0, 1, 2};
    const std::vector<float> y{0, 1, 0};
    // No curve has been fitted yet, so this check has to stay ahead of the Fit that succeeds.
    EXPECT_THROW(spline.Eval(x), std::logic_error);
    EXPECT_THROW(spline.Fit(x, y, INFINITY, N), std::invalid_argument);
    EXPECT_THROW(spline.Fit(x, y, N, -INFINITY), std::invalid_argument);
    // With a good fit in place, the order of the positions is the one thing left for Eval to
    // refuse.
    spline.Fit(x, y);
    const std::vector<float> unsorted{1.5f, 0.5f};
    EXPECT_THROW(spline.Eval(unsorted), std::invalid_argument);

    TriDiagonalMatrixF matrix(3);
    const std::vector<float> wrongSize{1, 2};
    EXPECT_THROW(matrix.Solve(wrongSize), std::invalid_argument);

    float dx = 0, dy = 0;
    EXPECT_THROW(CubicSpline::NormalizeVector(dx, dy), std::invalid_argument);
    // Natural is a NaN, which makes the length NaN too, so both components come out NaN and
    // nothing is thrown, unlike for the zero vector above.
    dx = N;
    dy = 3;
    CubicSpline::NormalizeVector(dx, dy);
    EXPECT_TRUE(std::isnan(dx) && std::isnan(dy));
}

TEST(CubicSplineTest, SolvesATridiagonalSystem) {
    TriDiagonalMatrixF matrix(3);
    matrix.B = {2, 2, 2};
    matrix.A = {99, 1, 1}; // A[0] is outside the matrix
    matrix.C = {1, 1, 99}; // so is C[2]
    // Row by row: 2*1 + 1*2 = 4, 1*1 + 2*2 + 1*3 = 8 and 1*2 + 2*3 = 8.
    const std::vector<float> d{4, 8, 8}; // x = (1, 2, 3)
    const std::vector<float> x = matrix.Solve(d);
    EXPECT_NEAR(x[0], 1, 1e-5f);
    EXPECT_NEAR(x[1], 2, 1e-5f);
    EXPECT_NEAR(x[2], 3, 1e-5f);
}

TEST(CubicSplineTest, ParametricFitResamplesEvenlyAlongTheStroke) {
    std::vector<float> xs, ys;
    const std::vector<float> x{0, 1, 3};
    const std::vector<float> y{0, 1, 3};
    // The stroke is 3*sqrt(2) long, and four samples that include both ends leave three steps of
    // sqrt(2), so the points are (0,0), (1,1), (2,2) and (3,3).
    CubicSpline::FitParametric(x, y, 4, xs, ys);
    ASSERT_EQ(xs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xs[i], static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(ys[i], static_cast<float>(i), 1e-4f);
    }

    // A bent stroke still starts and ends on its end points.
    const std::vector<float> bentX{0, 10, 10};
    const std::vector<float> bentY{0, 0, 10};
    CubicSpline::FitParametric(bentX, bentY, 7, xs, ys);
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_NEAR(xs.front(), 0, 1e-4f);
    EXPECT_NEAR(ys.front(), 0, 1e-4f);
    EXPECT_NEAR(xs.back(), 10, 1e-3f);
    EXPECT_NEAR(ys.back(), 10, 1e-3f);

    // The first two points coincide, so the distance along the stroke does not grow between them.
    const std::vector<float> repeated{1, 1, 2};
    EXPECT_THROW(CubicSpline::FitParametric(repeated, repeated, 4, xs, ys), std::invalid_argument);
}

} // namespace
} // namespace PTQ
