#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace PTQ {

// Authored settings assets: one JSON file per asset, named after its type, in the resources
// folder (data/assets unless the app names another).
class DataAssetUtilities {
public:
    static void SetResourcesFolder(std::filesystem::path folder);
    // The folder set, else $GLYPHSTEAD_DATA_DIR/assets, else data/assets.
    static std::filesystem::path ResourcesFolder();

    // The asset read with from_json; a fresh default-valued one (logged) when there is no such
    // file, and one with the defaults of whatever cannot be read.
    template <typename T>
    static T CreateFromResources(std::string_view name) {
        T asset{};
        const std::filesystem::path file = ResourcesFolder() / (std::string(name) + ".json");
        std::ifstream input(file);
        if (!input) {
            engine::Log::Info("Creating Resources/" + std::string(name) + ".asset");
            return asset;
        }
        const nlohmann::json node = engine::JsonText::ParseOrDiscarded(input);
        if (node.is_discarded() || !node.is_object()) {
            engine::Log::Error("[DataAsset] " + file.string() + " is not a JSON object; its defaults are used");
            return asset;
        }
        try {
            from_json(node, asset);
        } catch (const nlohmann::json::exception& error) {
            engine::Log::Error("[DataAsset] " + file.string() + " cannot be read (" + error.what() +
                               "); its defaults are used");
            return T{};
        }
        return asset;
    }

    // "PTQ::MobileTools::IAPSettings" gives "IAPSettings".
    static std::string ShortTypeName(const char* mangledName);
};

} // namespace PTQ
