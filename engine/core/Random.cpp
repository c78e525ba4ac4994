/*
 * Draws from one shared mt19937, seeded from the random device on first use until Seed restarts
 * it.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Our own reduction keeps sequences identical across standard libraries.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales a 32-bit draw by the span and keeps the high half: for Range(0, 10), a draw of
    // 2147483648 gives 5.
    const std::uint64_t draw = (static_cast<std::uint64_t>(Engine()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Engine()()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

bool Random::Chance(float probability) {
    return Value() < probability;
}

} // namespace engine
