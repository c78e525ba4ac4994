#pragma once
#include <cstdint>
#include <string_view>

namespace PTQ::Tools {

// SplitMix64: the same seed gives the same numbers on every machine and build.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}
    // A seed from a name (FNV-1a), so each chapter draws its own scenery.
    static SeededRandom Named(std::string_view name);

    std::uint64_t Next();
    // In [from, to).
    double Uniform(double from, double to);
    int Between(int from, int to);

private:
    std::uint64_t state;
};

} // namespace PTQ::Tools
