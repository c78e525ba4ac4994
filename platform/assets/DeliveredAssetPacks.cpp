/*
 * Puts packs on the device and remembers where they are. The constructor scans the root once,
 * taking in whole packs and clearing away other folders. Add checks the source folder, has
 * CopyFiles build the pack in a partial folder, renames that into place and then enters it in the
 * packs map, which is all that Find consults. With an empty root nothing is copied and the map
 * points at the source folder. File system errors come back as codes that Add logs and turns into
 * an error name.
 */
#include "platform/assets/DeliveredAssetPacks.h"
#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/assets/FolderAssetBundle.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace platform {

namespace {

// The pack "forest" is built in "forest.partial" and then renamed to "forest".
constexpr const char* kPartial = ".partial";

struct CopyFailure {
    std::string what;
    std::error_code error;
};

// The one place where names become file names: the texture "tree" gives "tree.png", the template
// "tree" gives "tree.json". The same list serves for checking, copying and the record.
std::vector<std::string> FileNames(const std::vector<std::string>& textures, const std::vector<std::string>& templates) {
    std::vector<std::string> files;
    for (const std::string& name : textures) {
        files.push_back(name + ".png");
    }
    for (const std::string& name : templates) {
        files.push_back(name + ".json");
    }
    return files;
}

bool IsPlainFile(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a file does not count as plain. A missing
    // file gives false without throwing.
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error));
}

// Every file its record lists is there; nothing else counts as a delivered pack.
bool IsWhole(const std::filesystem::path& folder) {
    std::ifstream input(folder / DeliveredAssetPacks::kRecordFile, std::ios::binary);
    if (!input) {
        return false;
    }
    const nlohmann::json record = engine::JsonText::ParseOrDiscarded(input);
    // contains must come before the lookup, because reading an absent key of a const json object
    // is undefined. An empty list passes the check below, so a pack without files is whole.
    if (!record.is_object() || !record.contains("files") || !record["files"].is_array()) {
        return false;
    }
    return std::all_of(record["files"].begin(), record["files"].end(), [&folder](const nlohmann::json& file) {
        return file.is_string() && IsPlainFile(folder / file.get<std::string>());
    });
}

// The folder itself, links followed, lies under the pack folder.
bool Within(const std::filesystem::path& folder, const std::filesystem::path& packFolder) {
    std::error_code error;
    // Resolving links catches a folder inside the pack folder that is really a link to somewhere
    // else, which the manifest's check of the path's text cannot see.
    const std::filesystem::path inner = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path outer = error ? std::filesystem::path() : std::filesystem::weakly_canonical(packFolder, error);
    if (error || inner == outer) {
        return false;
    }
    // Compares step by step and not as text: for /data/packs, the folder /data/packs/forest
    // matches every outer step, while /data/packs2 differs at the last one. A trailing slash on
    // the outer path leaves an empty last step, which is let through.
    const auto [step, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return step == outer.end() || (std::next(step) == outer.end() && step->empty());
}

std::optional<CopyFailure> CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                                     const std::vector<std::string>& files) {
    std::error_code error;
    // Clears what an earlier attempt left behind; copy_file without options fails on a file that
    // already exists.
    std::filesystem::remove_all(to, error);
    std::filesystem::create_directories(to, error);
    if (error) {
        return CopyFailure{"cannot make " + to.string(), error};
    }
    for (const std::string& file : files) {
        // Checked first because copy_file would follow a link and copy its target.
        if (!IsPlainFile(from / file)) {
            return CopyFailure{"the pack has no file " + file, std::make_error_code(std::errc::no_such_file_or_directory)};
        }
        std::filesystem::copy_file(from / file, to / file, error);
        if (error) {
            return CopyFailure{"cannot copy " + file, error};
        }
    }
    std::string written;
    const nlohmann::json record = {{"files", files}};
    if (!engine::ReplaceFile(to / DeliveredAssetPacks::kRecordFile, record.dump(2) + "\n", written)) {
        return CopyFailure{written, std::make_error_code(std::errc::io_error)};
    }
    return std::nullopt;
}

} // namespace

// Scan runs in the body, when both root and packs have been constructed.
DeliveredAssetPacks::DeliveredAssetPacks(std::filesystem::path root) : root(std::move(root)) {
    Scan();
}

void DeliveredAssetPacks::Scan() {
    std::error_code error;
    // A root that does not exist yet is no error: nothing has been delivered, and CopyFiles makes
    // the folders when needed.
    if (root.empty() || !std::filesystem::is_directory(root, error)) {
        return;
    }
    // Gathered here and removed after the loop, so the directory does not change while it is being
    // walked. Loose files in the root are left alone.
    std::vector<std::filesystem::path> broken;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        if (engine::FolderAssetBundle::IsPlainName(name) && entry.is_directory(error) && IsWhole(entry.path())) {
            packs[name] = entry.path();
        } else if (entry.is_directory(error)) {
            broken.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& folder : broken) {
        engine::Log::Warning("[LocalAssets] " + folder.filename().string() +
                             " in the delivered packs is not a whole pack; it is cleared away");
        std::filesystem::remove_all(folder, error);
    }
}

std::optional<std::filesystem::path> DeliveredAssetPacks::Find(std::string_view name) const {
    const auto found = packs.find(name);
    return found == packs.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> DeliveredAssetPacks::Add(const std::string& name, const AssetPackManifest::Pack& pack,
                                                    const std::filesystem::path& packFolder) {
    const std::filesystem::path source = packFolder / pack.folder;
    if (!Within(source, packFolder)) {
        engine::Log::Error(fmt::format("[LocalAssets] the folder of the pack {} leads out of the pack folder", name));
        return "InternalError";
    }
    const std::vector<std::string> files = FileNames(pack.textures, pack.templates);
    if (root.empty()) {
        // Without a root the pack is served from where it lies, so its files are only checked for
        // presence.
        if (const auto missing = std::find_if(files.begin(), files.end(),
                                              [&source](const std::string& file) { return !IsPlainFile(source / file); });
            missing != files.end()) {
            engine::Log::Error(fmt::format("[LocalAssets] the pack {} has no file {}", name, *missing));
            return "InternalError";
        }
        packs[name] = source;
        return std::nullopt;
    }
    // The pack name is a plain name (the manifest holds no other), so it stays one step under root.
    const std::filesystem::path partial = root / (name + kPartial);
    const std::filesystem::path folder = root / name;
    std::error_code error;
    std::optional<CopyFailure> failure = CopyFiles(source, partial, files);
    if (!failure) {
        // A rename cannot replace a folder that still has files in it, so the earlier copy goes
        // first.
        std::filesystem::remove_all(folder, error);
        // Both folders lie directly under root, so this is a plain rename and not another copy.
        std::filesystem::rename(partial, folder, error);
        if (error) {
            failure = CopyFailure{"cannot move the pack into place", error};
        }
    }
    if (failure) {
        std::error_code ignored;
        // The outcome of this clean-up is dropped, because failure already holds the cause to be
        // reported.
        std::filesystem::remove_all(partial, ignored);
        engine::Log::Error(fmt::format("[LocalAssets] the pack {} cannot be put on the device: {} ({})", name,
                                       failure->what, failure->error.message()));
        // Comparing with the generic errc value also matches the system's own code for a full
        // disk.
        return failure->error == std::errc::no_space_on_device ? "InsufficientStorage" : "InternalError";
    }
    // Entered only after the rename has succeeded, so a failed Add does not make Find offer the
    // partial folder.
    packs[name] = folder;
    return std::nullopt;
}

} // namespace platform
