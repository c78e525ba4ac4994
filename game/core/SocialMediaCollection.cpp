/*
 * Reads the promotion row from JSON leniently: a root that is not an object changes nothing, and a
 * missing or non-array list still leaves the level applied.
 */
#include "game/core/SocialMediaCollection.h"
#include <charconv>
#include <string>
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

// Fractions are cut towards zero, so 7.9 gives 7. Text must be a number from first to last
// character: "12" gives 12, while "12a", "+12" or a value too large for int gives 0.
int LevelNumber(const nlohmann::json& node) {
    if (node.is_number_integer()) {
        return node.get<int>();
    }
    if (node.is_number()) {
        return static_cast<int>(node.get<double>());
    }
    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) {
            return value;
        }
    }
    return 0;
}

} // namespace

void from_json(const nlohmann::json& json, SocialMediaCollection& data) {
    if (!json.is_object()) {
        return;
    }
    if (const auto level = json.find("levelNumber"); level != json.end()) {
        data.levelNum = LevelNumber(*level);
    }
    const auto entries = json.find("data");
    if (entries == json.end() || !entries->is_array()) {
        return;
    }
    for (const nlohmann::json& entry : *entries) {
        SocialPromoData promo;
        JsonField::Read(entry, "socialMediaName", promo.socialMediaName);
        JsonField::Read(entry, "url", promo.url);
        // Appends, so entries already in the target stay ahead of the ones read.
        data.data.push_back(std::move(promo));
    }
}

} // namespace PTQ
