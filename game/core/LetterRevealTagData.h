#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace PTQ {

// The letter-reveal aid for levels of one difficulty tag.
struct LetterRevealTagData {
    std::string tagID;
    bool shouldEnable = true;
    int incorrectWordNum = 3;
};

void to_json(nlohmann::ordered_json& json, const LetterRevealTagData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, LetterRevealTagData& data);

} // namespace PTQ
