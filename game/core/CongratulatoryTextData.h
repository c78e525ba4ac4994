#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace PTQ {

// The text ids of the praise texts.
struct CongratulatoryTextData {
    std::vector<std::string> ids;

    // One of the ids, uniformly at random; empty text when there are none.
    std::string GetRandomText() const;
};

void to_json(nlohmann::ordered_json& json, const CongratulatoryTextData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, CongratulatoryTextData& data);

} // namespace PTQ
