/*
 * Stores the reveal settings of one tag as a JSON object and loads them back.
 */
#include "game/core/LetterRevealTagData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const LetterRevealTagData& data) {
    json = nlohmann::ordered_json::object();
    json["tagID"] = data.tagID;
    json["shouldEnable"] = data.shouldEnable;
    json["incorrectWordNum"] = data.incorrectWordNum;
}

void from_json(const nlohmann::json& json, LetterRevealTagData& data) {
    // A tagID authored as a number is not converted: it counts as mistyped and the id stays as it
    // was.
    JsonField::Read(json, "tagID", data.tagID);
    JsonField::Read(json, "shouldEnable", data.shouldEnable);
    JsonField::Read(json, "incorrectWordNum", data.incorrectWordNum);
}

} // namespace PTQ
