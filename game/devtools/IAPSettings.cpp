/*
 * Reads the console's product list from JSON, skipping malformed entries with a warning instead of
 * failing the whole load.
 */
#include "game/devtools/IAPSettings.h"
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"

namespace PTQ::MobileTools {

// An entry without a product id is left out, so every row the console makes has one.
void from_json(const nlohmann::json& node, IAPSettings& settings) {
    // Cleared first, so a repeated load replaces the list and a missing one leaves it empty.
    settings.productInfos.clear();
    const auto list = node.find("productInfos");
    if (list == node.end() || !list->is_array()) {
        engine::Log::Warning("[IAPSettings] no \"productInfos\" list; the console lists no products");
        return;
    }
    for (const nlohmann::json& entry : *list) {
        const auto id = entry.is_object() ? entry.find("productId") : entry.end();
        // The string test must come before get_ref, which throws on another type.
        if (!entry.is_object() || id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            engine::Log::Warning("[IAPSettings] a product without an id is left out");
            continue;
        }
        const auto consumable = entry.find("consumable");
        // Only an explicit false makes a product non-consumable; a missing or non-boolean value
        // counts as true.
        settings.productInfos.push_back(
            {id->get<std::string>(), consumable == entry.end() || !consumable->is_boolean() || consumable->get<bool>()});
    }
}

} // namespace PTQ::MobileTools
