#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace PTQ {

// A tridiagonal system of N rows: A the sub-diagonal, B the diagonal, C the super-diagonal.
// A[0] and C[N - 1] lie outside the matrix and are never read.
class TriDiagonalMatrixF {
public:
    explicit TriDiagonalMatrixF(std::size_t n) : A(n, 0.0f), B(n, 0.0f), C(n, 0.0f) {}

    // The x of M x = d by the Thomas algorithm; throws std::invalid_argument when d has not N rows.
    std::vector<float> Solve(std::span<const float> d) const;

    std::vector<float> A;
    std::vector<float> B;
    std::vector<float> C;
};

} // namespace PTQ
