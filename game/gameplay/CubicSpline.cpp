/*
 * Solves for the slope at each knot and turns the slopes into correction terms per interval, from
 * which values are then read in one forward walk. Fit stores the knots and terms that Eval needs,
 * so it comes first. Eval shares lastIndex with GetNextXIndex, which only moves it forward.
 * FitParametric fits x and y separately against the distance along the points and samples both at
 * the same distances.
 */
#include "game/gameplay/CubicSpline.h"
#include <cmath>
#include <stdexcept>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "game/gameplay/TriDiagonalMatrixF.h"

namespace PTQ {

void CubicSpline::Fit(std::span<const float> x, std::span<const float> y, float startSlope, float endSlope) {
    if (std::isinf(startSlope) || std::isinf(endSlope)) {
        throw std::invalid_argument("startSlope and endSlope cannot be infinity.");
    }
    if (x.size() != y.size() || x.size() < 2) {
        throw std::invalid_argument("Fit needs as many x as y values, and at least two.");
    }
    xOrig.assign(x.begin(), x.end());
    yOrig.assign(y.begin(), y.end());
    const std::size_t n = x.size();
    TriDiagonalMatrixF m(n);
    std::vector<float> r(n, 0.0f);

    // With no curvature at the first knot, the row says 2 * k[0] + k[1] = 3 * dy / dx, divided by
    // dx. The last knot mirrors it.
    if (std::isnan(startSlope)) {
        const float dx = x[1] - x[0];
        m.C[0] = 1.0f / dx;
        m.B[0] = 2.0f * m.C[0];
        r[0] = 3.0f * (y[1] - y[0]) / (dx * dx);
    } else {
        m.B[0] = 1.0f;
        r[0] = startSlope;
    }
    // Each inner row makes the curvature agree on both sides of its knot. With unit spacing it
    // reads k[i-1] + 4 * k[i] + k[i+1] = 3 * (y[i+1] - y[i-1]). Two knots have no inner row.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float dx1 = x[i] - x[i - 1];
        const float dx2 = x[i + 1] - x[i];
        m.A[i] = 1.0f / dx1;
        m.C[i] = 1.0f / dx2;
        m.B[i] = 2.0f * (m.A[i] + m.C[i]);
        r[i] = 3.0f * ((y[i] - y[i - 1]) / (dx1 * dx1) + (y[i + 1] - y[i]) / (dx2 * dx2));
    }
    if (std::isnan(endSlope)) {
        const float dx = x[n - 1] - x[n - 2];
        m.A[n - 1] = 1.0f / dx;
        m.B[n - 1] = 2.0f * m.A[n - 1];
        r[n - 1] = 3.0f * (y[n - 1] - y[n - 2]) / (dx * dx);
    } else {
        m.B[n - 1] = 1.0f;
        r[n - 1] = endSlope;
    }

    const std::vector<float> k = m.Solve(r);
    a.assign(n - 1, 0.0f);
    b.assign(n - 1, 0.0f);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float dx = x[i + 1] - x[i];
        const float dy = y[i + 1] - y[i];
        // Both terms measure how far the end slopes differ from the chord. Natural knots (0,0) and
        // (1,1) give slopes 1 and 1, so a = b = 0 and the piece is a straight line.
        a[i] = k[i] * dx - dy;
        b[i] = -k[i + 1] * dx + dy;
    }
}

std::vector<float> CubicSpline::Eval(std::span<const float> x, bool debug) {
    if (a.empty()) {
        throw std::logic_error("Fit must be called before you can evaluate.");
    }
    lastIndex = 0;
    std::vector<float> y;
    y.reserve(x.size());
    for (const float value : x) {
        y.push_back(EvalSpline(value, GetNextXIndex(value), debug));
    }
    return y;
}

float CubicSpline::EvalSpline(float x, std::size_t j, bool debug) const {
    const float t = (x - xOrig[j]) / (xOrig[j + 1] - xOrig[j]);
    // The last term vanishes at t = 0 and t = 1, so the curve meets the knots exactly.
    const float y = (1.0f - t) * yOrig[j] + t * yOrig[j + 1] + t * (1.0f - t) * (a[j] * (1.0f - t) + b[j] * t);
    if (debug) {
        engine::Log::Debug(fmt::format("xs = {0}, j = {1}, t = {2}", x, j, t));
    }
    return y;
}

std::size_t CubicSpline::GetNextXIndex(float x) {
    // This also refuses values before the first knot.
    if (x < xOrig[lastIndex]) {
        throw std::invalid_argument("The X values to evaluate must be sorted.");
    }
    // The walk stops at the last interval: with knots 0, 1, 2, the value 5 gives index 1. A value
    // on a knot stays in the interval to its left, so 1 gives index 0.
    while (lastIndex + 2 < xOrig.size() && xOrig[lastIndex + 1] < x) {
        ++lastIndex;
    }
    return lastIndex;
}

void CubicSpline::FitParametric(std::span<const float> x, std::span<const float> y, int outputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
    if (x.size() != y.size() || x.size() < 2 || outputPoints < 2) {
        throw std::invalid_argument("A parametric fit needs as many x as y values, at least two, and two output points.");
    }
    const std::size_t n = x.size();
    std::vector<float> dists(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        dists[i] = dists[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
        // Equal parameters would divide by zero in the fit.
        if (!(dists[i] > dists[i - 1])) {
            throw std::invalid_argument("Consecutive points of a parametric fit must differ.");
        }
    }
    // A length of 10 with 5 points gives steps of 2.5. Rounding may carry the last sum slightly
    // past the end, which Eval accepts.
    const float dt = dists[n - 1] / static_cast<float>(outputPoints - 1);
    std::vector<float> times(static_cast<std::size_t>(outputPoints), 0.0f);
    for (std::size_t i = 1; i < times.size(); ++i) {
        times[i] = times[i - 1] + dt;
    }

    NormalizeVector(firstDx, firstDy);
    NormalizeVector(lastDx, lastDy);

    CubicSpline spline;
    // NaN stays NaN through the division, so a natural end reaches Fit as natural.
    spline.Fit(dists, x, firstDx / dt, lastDx / dt);
    xs = spline.Eval(times);
    spline.Fit(dists, y, firstDy / dt, lastDy / dt);
    ys = spline.Eval(times);
}

void CubicSpline::NormalizeVector(float& dx, float& dy) {
    if (std::isnan(dx) || std::isnan(dy)) {
        dx = Natural;
        dy = Natural;
        return;
    }
    const float length = std::hypot(dx, dy);
    if (length <= std::numeric_limits<float>::denorm_min()) {
        throw std::invalid_argument("The input vector is too small to be normalized.");
    }
    dx /= length;
    dy /= length;
}

} // namespace PTQ
