/*
 * Maps the challenge counts to two JSON forms through tables that pair each key with a member
 * pointer. The cloud constructor and ToDictionary walk one table, to_json and from_json the other.
 * The cloud side converts loosely typed numbers itself, while the stored side leaves reading to
 * JsonField.
 */
#include "game/core/ChallengeDBData.h"
#include <nlohmann/json.hpp>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include "engine/core/ValueText.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

using Count = int ChallengeDBData::*;
using NamedCounts = std::array<std::pair<std::string_view, Count>, 7>;

// A new count needs an entry in both tables and a larger array size; a slot left unfilled would
// hold a null member pointer, which the loops would then follow.
constexpr NamedCounts kStoredOrder{{
    {"challengeExp", &ChallengeDBData::challengeExp},
    {"challengesWon", &ChallengeDBData::challengesWon},
    {"challengesLost", &ChallengeDBData::challengesLost},
    {"challengesPlayed", &ChallengeDBData::challengesPlayed},
    {"powerplayPlayed", &ChallengeDBData::powerplayPlayed},
    {"coinsWon", &ChallengeDBData::coinsWon},
    {"multiplierCoins", &ChallengeDBData::multiplierCoins},
}};

// Differs from the stored order only in powerplayPlayed, which comes last here and fifth there.
constexpr NamedCounts kCloudOrder{{
    {"challengeExp", &ChallengeDBData::challengeExp},
    {"challengesWon", &ChallengeDBData::challengesWon},
    {"challengesLost", &ChallengeDBData::challengesLost},
    {"challengesPlayed", &ChallengeDBData::challengesPlayed},
    {"coinsWon", &ChallengeDBData::coinsWon},
    {"multiplierCoins", &ChallengeDBData::multiplierCoins},
    {"powerplayPlayed", &ChallengeDBData::powerplayPlayed},
}};

// Cloud stores hand numbers back as they like: 12, 12.0 or "12" all mean 12.
int TolerantCount(const nlohmann::json& node) {
    int value = 0;
    if (JsonField::ReadInteger(node, value)) {
        return value;
    }
    // The range test comes before the cast because converting an out-of-range double to int is
    // undefined. So 12.0 gives 12, while 12.5 and 3000000000.0 give 0.
    if (node.is_number_float()) {
        const double number = node.get<double>();
        const bool whole = std::trunc(number) == number;
        return whole && std::abs(number) <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
    }
    return node.is_string() ? engine::ValueText::ParseInt(node.get<std::string>()) : 0;
}

} // namespace

ChallengeDBData::ChallengeDBData(const nlohmann::json& node) {
    // Anything but an object, null included, leaves the counts at their default 0.
    if (!node.is_object()) {
        return;
    }
    for (const auto& [name, count] : kCloudOrder) {
        const auto member = node.find(name);
        this->*count = member != node.end() ? TolerantCount(*member) : 0;
    }
}

nlohmann::ordered_json ChallengeDBData::ToDictionary() const {
    nlohmann::ordered_json dictionary = nlohmann::ordered_json::object();
    for (const auto& [name, count] : kCloudOrder) {
        // The keys are added in table order, and ordered_json keeps that order in the output.
        dictionary[std::string(name)] = this->*count;
    }
    return dictionary;
}

void to_json(nlohmann::ordered_json& json, const ChallengeDBData& data) {
    json = nlohmann::ordered_json::object();
    for (const auto& [name, count] : kStoredOrder) {
        json[std::string(name)] = data.*count;
    }
}

void from_json(const nlohmann::json& json, ChallengeDBData& data) {
    for (const auto& [name, count] : kStoredOrder) {
        JsonField::Read(json, name, data.*count);
    }
}

} // namespace PTQ
