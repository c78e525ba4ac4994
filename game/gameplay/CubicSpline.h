#pragma once
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace PTQ {

// An interpolating cubic spline through knots with increasing x. A slope given as NaN leaves
// that end natural (no curvature); any other finite slope clamps it. Failures throw
// std::invalid_argument (bad input) or std::logic_error (evaluating before a fit).
class CubicSpline {
public:
    static constexpr float Natural = std::numeric_limits<float>::quiet_NaN();

    void Fit(std::span<const float> x, std::span<const float> y, float startSlope = Natural,
             float endSlope = Natural);
    // x must be sorted; values past the last knot extrapolate the last interval. With debug
    // each value is logged.
    std::vector<float> Eval(std::span<const float> x, bool debug = false);

    // A curve through the points (x[i], y[i]) in order, parametrised by chord length and
    // resampled to outputPoints evenly spaced points. The slopes give the end tangents; NaN
    // leaves an end natural.
    static void FitParametric(std::span<const float> x, std::span<const float> y, int outputPoints,
                              std::vector<float>& xs, std::vector<float>& ys, float firstDx = Natural,
                              float firstDy = Natural, float lastDx = Natural, float lastDy = Natural);
    // To unit length; a vector with a NaN component becomes (NaN, NaN).
    static void NormalizeVector(float& dx, float& dy);

private:
    float EvalSpline(float x, std::size_t j, bool debug) const;
    std::size_t GetNextXIndex(float x);

    std::vector<float> a;
    std::vector<float> b;
    std::vector<float> xOrig;
    std::vector<float> yOrig;
    std::size_t lastIndex = 0;
};

} // namespace PTQ
