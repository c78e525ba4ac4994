/*
 * Solves a tridiagonal system in linear time with one forward sweep and one back substitution.
 */
#include "game/gameplay/TriDiagonalMatrixF.h"
#include <stdexcept>

namespace PTQ {

std::vector<float> TriDiagonalMatrixF::Solve(std::span<const float> d) const {
    const std::size_t n = B.size();
    if (d.size() != n) {
        throw std::invalid_argument("The input d is not the same size as this matrix.");
    }
    if (n == 0) {
        return {};
    }
    std::vector<float> cPrime(n, 0.0f);
    std::vector<float> dPrime(n, 0.0f);
    cPrime[0] = C[0] / B[0];
    dPrime[0] = d[0] / B[0];
    for (std::size_t i = 1; i < n; ++i) {
        // Rows are not swapped, so the matrix must give nonzero pivots.
        const float pivot = B[i] - cPrime[i - 1] * A[i];
        cPrime[i] = C[i] / pivot;
        dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / pivot;
    }
    std::vector<float> x(n, 0.0f);
    x[n - 1] = dPrime[n - 1];
    // Runs from n - 2 down to 0 without wrapping the unsigned index; n = 1 skips it.
    for (std::size_t i = n - 1; i-- > 0;) {
        x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    }
    return x;
}

} // namespace PTQ
