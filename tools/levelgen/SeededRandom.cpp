/*
 * Turns a seed and a name into a start state and steps that state into 64-bit numbers, using
 * unsigned arithmetic that wraps the same way on each platform.
 */
#include "tools/levelgen/SeededRandom.h"

namespace PTQ::Tools {

std::uint64_t SeededRandom::Mix(std::uint64_t seed, std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull ^ seed;  // FNV-1a over the name
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::uint64_t SeededRandom::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::size_t SeededRandom::Below(std::size_t count) {
    // An empty range draws nothing, so the state does not move.
    return count == 0 ? 0 : static_cast<std::size_t>(Next() % count);
}

} // namespace PTQ::Tools
