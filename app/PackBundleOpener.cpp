/*
 * Passes both arguments on to engine::FolderAssetBundle::Open and returns its result unchanged, a
 * nullptr included.
 */
#include "app/PackBundleOpener.h"
#include "engine/assets/FolderAssetBundle.h"

namespace PTQ {

std::shared_ptr<engine::AssetBundle> PackBundleOpener::Open(const std::string& name, const std::filesystem::path& folder) {
    return engine::FolderAssetBundle::Open(name, folder);
}

} // namespace PTQ
