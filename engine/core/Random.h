#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <utility>

namespace engine {

// The one source of randomness for the game, so a seeded test replays exactly. Main thread only.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real number in [min, max].
    static float Range(float min, float max);
    // A real number in [0, 1].
    static float Value();
    // True with the given probability (0..1).
    static bool Chance(float probability);

    template <typename T>
    static void Shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

    static std::mt19937& Engine();
};

} // namespace engine
