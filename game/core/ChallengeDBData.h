#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// The player's lifetime challenge statistics, kept in the settings store under
// "CHALLENGE_DB_DATA" and mirrored in the cloud record.
struct ChallengeDBData {
    int challengeExp = 0;
    int challengesWon = 0;
    int challengesLost = 0;
    // Offers taken: play, and a paid power play; retries do not count.
    int challengesPlayed = 0;
    int powerplayPlayed = 0;
    int coinsWon = 0;
    int multiplierCoins = 0;

    ChallengeDBData() = default;
    // From the cloud form: each count as a number or its text; absent or anything else reads 0.
    explicit ChallengeDBData(const nlohmann::json& node);

    // The cloud form, in the cloud record's own key order.
    nlohmann::ordered_json ToDictionary() const;

    bool operator==(const ChallengeDBData&) const = default;
};

// The stored form, in declaration order.
void to_json(nlohmann::ordered_json& json, const ChallengeDBData& data);
void from_json(const nlohmann::json& json, ChallengeDBData& data);

} // namespace PTQ
