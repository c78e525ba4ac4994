#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// The mystery gift, from "mystery_gift_data": its coins and the level that offers it.
struct MysteryGiftData {
    int giftValue = 0;
    int levelNumber = 0;
};

void to_json(nlohmann::ordered_json& json, const MysteryGiftData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, MysteryGiftData& data);

} // namespace PTQ
