/*
 * Loads both icon tables from one JSON file into shared read-only data.
 */
#include "game/menus/StoreCardLooks.h"
#include <fstream>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace PTQ {

StoreCardLooks StoreCardLooks::Load(const std::filesystem::path& file) {
    StoreCardLooks looks;
    try {
        std::ifstream stream(file);
        const nlohmann::json json = engine::JsonText::Parse(stream);
        // Assigned before the powerups are read, so a fault in "powerupIcons" leaves the coin
        // table loaded and only the powerup table empty.
        looks.coinIcons = std::make_shared<CoinIconsData>(json.at("coinIcons").get<CoinIconsData>());
        looks.powerupIcons = std::make_shared<IconsData>(json.at("powerupIcons").get<IconsData>());
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(fmt::format("[StoreCardLooks] {} cannot be read: {}", file.string(), error.what()));
    }
    return looks;
}

} // namespace PTQ
