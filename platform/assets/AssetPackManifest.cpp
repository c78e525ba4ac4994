/*
 * Reads the pack manifest and keeps the entries that pass its checks. Load fetches the file's text
 * and hands it to Parse, which tests each pack's name, its folder and its two name lists before
 * storing it. A broken document yields an empty manifest, a broken entry costs that pack, and a
 * bad name inside a list costs just that name. Find then looks packs up in the finished map.
 */
#include "platform/assets/AssetPackManifest.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "engine/assets/FolderAssetBundle.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {


void Warn(const std::string& line) {
    engine::Log::Warning("[LocalAssets] the pack manifest: " + line);
}

// A relative path of plain steps: nothing that climbs out or starts anywhere else.
bool StaysInside(const std::filesystem::path& folder) {
    // On Windows "C:art" and "\art" are not absolute, yet joining them to the pack folder would
    // not stay beneath it, so root names and root directories are tested separately.
    if (folder.empty() || folder.is_absolute() || folder.has_root_name() || folder.has_root_directory()) {
        return false;
    }
    return std::all_of(folder.begin(), folder.end(), [](const std::filesystem::path& step) {
        // A trailing slash yields an empty last step, so "art/" is refused while "art/set1"
        // passes.
        return step != ".." && step != "." && !step.empty();
    });
}

// False means the whole pack must be dropped. A missing member is fine and leaves names empty.
bool ReadNames(const nlohmann::json& entry, const char* member, const std::string& pack, std::vector<std::string>& names) {
    const auto found = entry.find(member);
    if (found == entry.end()) {
        return true;
    }
    if (!found->is_array()) {
        Warn("\"" + pack + "\"." + member + " must be a list of names; the pack is left out");
        return false;
    }
    for (const nlohmann::json& name : *found) {
        if (name.is_string() && engine::FolderAssetBundle::IsPlainName(name.get_ref<const std::string&>())) {
            names.push_back(name.get<std::string>());
        } else {
            Warn("\"" + pack + "\"." + member + " holds " + engine::JsonText::Summary(name) +
                 ", not a plain name; it is left out");
        }
    }
    return true;
}

} // namespace

AssetPackManifest AssetPackManifest::Load(const std::filesystem::path& packFolder) {
    const std::filesystem::path file = packFolder / "manifest.json";
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        engine::Log::Warning("[LocalAssets] no pack manifest at " + file.string() + "; no pack can be delivered");
        return {};
    }
    std::ostringstream text;
    text << input.rdbuf();
    return Parse(text.str(), packFolder);
}

AssetPackManifest AssetPackManifest::Parse(std::string_view text, const std::filesystem::path& packFolder) {
    AssetPackManifest manifest;
    const nlohmann::json document = engine::JsonText::ParseOrDiscarded(text);
    // An entry or document that is not an object is given end() here, so one test below covers
    // both the wrong type and the missing member.
    const auto packs = document.is_object() ? document.find("packs") : document.end();
    if (!document.is_object() || packs == document.end() || !packs->is_object()) {
        engine::Log::Error("[LocalAssets] the pack manifest in " + packFolder.string() +
                           " is not an object with \"packs\"; no pack can be delivered");
        return manifest;
    }
    for (const auto& [name, entry] : packs->items()) {
        // The name later becomes a folder name under the delivered packs' root, so it has to be a
        // single plain step. The warning gives its length in place of its text.
        if (!engine::FolderAssetBundle::IsPlainName(name)) {
            Warn("a pack name must be a plain name; " + std::to_string(name.size()) + " bytes are left out");
            continue;
        }
        const auto folder = entry.is_object() ? entry.find("folder") : entry.end();
        if (folder == entry.end() || !folder->is_string() ||
            !StaysInside(std::filesystem::path(folder->get_ref<const std::string&>()))) {
            Warn("\"" + name + "\" must name a relative folder inside the pack folder; the pack is left out");
            continue;
        }
        Pack pack{std::filesystem::path(folder->get<std::string>()), {}, {}};
        // The pack is stored only once both lists are accepted; a bad "textures" leaves
        // "templates" unread. A pack with neither list is kept, with no files.
        if (ReadNames(entry, "textures", name, pack.textures) && ReadNames(entry, "templates", name, pack.templates)) {
            manifest.packs[name] = std::move(pack);
        }
    }
    return manifest;
}

const AssetPackManifest::Pack* AssetPackManifest::Find(std::string_view name) const {
    const auto found = packs.find(name);
    // The pointer leads into the map, so it is good only while this manifest lives and is not
    // assigned anew.
    return found == packs.end() ? nullptr : &found->second;
}

} // namespace platform
