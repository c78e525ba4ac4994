#include "app/PackBundleOpener.h"
#include "engine/core/Log.h"

namespace PTQ {

std::shared_ptr<engine::AssetBundle> PackBundleOpener::Open(const std::string& name, const std::filesystem::path& folder) {
    // No reader of pack folders is linked into this build yet, so a delivered pack stays closed.
    engine::Log::Error("[App] the pack " + name + " in " + folder.string() + " has no bundle reader");
    return nullptr;
}

} // namespace PTQ
