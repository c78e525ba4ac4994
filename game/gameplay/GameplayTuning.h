#pragma once
#include <filesystem>

namespace PTQ {

class CoinController;

// The authored timings of the gameplay pieces (data/config/gameplay.json): how coins fly. The
// scene hands them to the pieces it builds.
struct GameplayTuning {
    float coinAnimationDuration = 0.6f;
    float coinDelayBetweenCoins = 0.08f;

    // A file that is missing or does not parse gives the defaults above (logged); a member that
    // is absent, of the wrong type or out of range keeps its default.
    static GameplayTuning Load(const std::filesystem::path& file);

    void ApplyTo(CoinController& coins) const;
};

} // namespace PTQ
