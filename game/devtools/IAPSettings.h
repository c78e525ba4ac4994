#pragma once
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "game/core/SingletonDataAsset.h"

namespace PTQ::MobileTools {

// The store's products the debug console lists, in order: data/assets/IAPSettings.json.
class IAPSettings : public SingletonDataAsset<IAPSettings> {
public:
    struct ProductInfo {
        std::string productId;
        bool consumable = true;
    };

    std::vector<ProductInfo> productInfos;

    bool IsIAPEnabled() const { return true; }
};

void from_json(const nlohmann::json& node, IAPSettings& settings);

} // namespace PTQ::MobileTools
