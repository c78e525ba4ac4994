#pragma once
#include <filesystem>
#include <memory>
#include "game/core/CoinIconsData.h"
#include "game/core/IconsData.h"

namespace PTQ {

// The pictures of the store's cards (data/config/store.json): coin piles by amount and the
// powerup icons of bundles.
struct StoreCardLooks {
    std::shared_ptr<const CoinIconsData> coinIcons = std::make_shared<CoinIconsData>();
    std::shared_ptr<const IconsData> powerupIcons = std::make_shared<IconsData>();

    // A file that cannot be read gives empty tables (logged); cards then show the defaults.
    static StoreCardLooks Load(const std::filesystem::path& file);
};

} // namespace PTQ
