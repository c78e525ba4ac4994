/*
 * Stores the letter-reveal settings with their nested records and loads them back through
 * JsonField, which calls each nested record's own from_json.
 */
#include "game/core/LetterRevealFeature.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const LetterRevealFeature& data) {
    json = nlohmann::ordered_json::object();
    json["unlockLevel"] = data.unlockLevel;
    json["countPerLevel"] = data.countPerLevel;
    json["incorrectWordNum"] = data.incorrectWordNum;
    json["tagData"] = data.tagData;
    // Left out rather than written as null when unset.
    if (data.challengeData) {
        json["challengeData"] = *data.challengeData;
    }
}

void from_json(const nlohmann::json& json, LetterRevealFeature& data) {
    JsonField::Read(json, "unlockLevel", data.unlockLevel);
    JsonField::Read(json, "countPerLevel", data.countPerLevel);
    JsonField::Read(json, "incorrectWordNum", data.incorrectWordNum);
    // One entry that is not an object discards the whole list and keeps the current one.
    JsonField::Read(json, "tagData", data.tagData);
    JsonField::Read(json, "challengeData", data.challengeData);
}

} // namespace PTQ
