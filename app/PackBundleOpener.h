#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include "engine/assets/AssetBundle.h"

namespace PTQ {

// How the app opens a pack the delivery service put on the device: the folder as a bundle of
// textures and templates found by name.
struct PackBundleOpener {
    // nullptr when the folder cannot be opened.
    static std::shared_ptr<engine::AssetBundle> Open(const std::string& name, const std::filesystem::path& folder);
};

} // namespace PTQ
