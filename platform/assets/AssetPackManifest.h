#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The list of the packs the delivery service can hand out: manifest.json in the pack folder,
// {"packs": {"<pack name>": {"folder": "<relative folder>", "textures": [...], "templates": [...]}}}.
// A pack is found by its name here and only the folder the manifest names is read, so no name the
// game asks for ever becomes part of a path. Entries that are not sound are left out and logged.
class AssetPackManifest {
public:
    struct Pack {
        // Inside the pack folder (checked when read).
        std::filesystem::path folder;
        // Plain names: <name>.png and <name>.json in the folder.
        std::vector<std::string> textures;
        std::vector<std::string> templates;
    };

    AssetPackManifest() = default;
    // A folder without a readable manifest offers no pack (logged).
    static AssetPackManifest Load(const std::filesystem::path& packFolder);
    static AssetPackManifest Parse(std::string_view text, const std::filesystem::path& packFolder);

    // nullptr for a name the manifest does not offer.
    const Pack* Find(std::string_view name) const;
    std::size_t Size() const { return packs.size(); }

private:
    std::map<std::string, Pack, std::less<>> packs;
};

} // namespace platform
