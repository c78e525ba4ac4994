/*
 * Keeps the powerup tallies and converts them to and from JSON. Only hints from bundles are
 * counted here, once under the item's id and once in a running total; the bullseye and firework
 * calls change nothing. The JSON keys equal the member names, and both conversions must list the
 * same ones, or a tally would be written and not read back.
 */
#include "game/core/PowerupCollectionData.h"
#include <nlohmann/json.hpp>
#include <string>
#include "game/core/Debugger.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {
void LogHintAdd(std::string_view id, int addCount, const PowerupCountData& hints) {
    // An id of "x", an addCount of 3 and a Count() of 10 give "x:HINT:3::10".
    Debugger::Log(std::string(id) + ":HINT:" + std::to_string(addCount) + "::" + std::to_string(hints.Count()));
}
} // namespace

void PowerupCollectionData::AddHintFromBundle(std::string_view id, int addCount) {
    // Logged before and after the change, so the log shows the tally on both sides of it.
    LogHintAdd(id, addCount, hintCollectedFromBundle);
    hintCollectedFromBundle.AddOrUpdateData(id, addCount);
    // Adding 5 when this total is 2 makes it 7, while the id's entry is given just the 5.
    hintCollectedFromDailyReward += addCount;
    LogHintAdd(id, addCount, hintCollectedFromBundle);
}

// The empty body leaves bullseyeCollectedFromBundle as it was loaded or set elsewhere.
void PowerupCollectionData::AddBullseyeFromBundle(std::string_view, int) {}

void PowerupCollectionData::AddFireworksFromBundle(std::string_view, int) {}

void to_json(nlohmann::ordered_json& json, const PowerupCollectionData& data) {
    // Starting from a new object drops earlier content and fixes the key order to that of the
    // assignments below.
    json = nlohmann::ordered_json::object();
    json["hintCollectedFromBundle"] = data.hintCollectedFromBundle;
    json["hintCollectedFromDailyReward"] = data.hintCollectedFromDailyReward;
    json["bullseyeCollectedFromBundle"] = data.bullseyeCollectedFromBundle;
    json["bullseyeCollectedFromDailyReward"] = data.bullseyeCollectedFromDailyReward;
    json["bullseyeRewardedGameplay"] = data.bullseyeRewardedGameplay;
    json["fireworksCollectedFromBundle"] = data.fireworksCollectedFromBundle;
    json["fireworksCollectedFromDailyReward"] = data.fireworksCollectedFromDailyReward;
    json["fireworksRewardedGameplay"] = data.fireworksRewardedGameplay;
}

void from_json(const nlohmann::json& json, PowerupCollectionData& data) {
    JsonField::Read(json, "hintCollectedFromBundle", data.hintCollectedFromBundle);
    JsonField::Read(json, "hintCollectedFromDailyReward", data.hintCollectedFromDailyReward);
    JsonField::Read(json, "bullseyeCollectedFromBundle", data.bullseyeCollectedFromBundle);
    JsonField::Read(json, "bullseyeCollectedFromDailyReward", data.bullseyeCollectedFromDailyReward);
    JsonField::Read(json, "bullseyeRewardedGameplay", data.bullseyeRewardedGameplay);
    JsonField::Read(json, "fireworksCollectedFromBundle", data.fireworksCollectedFromBundle);
    JsonField::Read(json, "fireworksCollectedFromDailyReward", data.fireworksCollectedFromDailyReward);
    JsonField::Read(json, "fireworksRewardedGameplay", data.fireworksRewardedGameplay);
}

} // namespace PTQ
