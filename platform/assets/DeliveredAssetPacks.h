#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include "platform/assets/AssetPackManifest.h"

namespace platform {

// The packs the delivery service has put on the device: <user folder>/packs/<pack name>/, each
// with its files and a record of them written last. A pack is copied into a folder of its own
// and moved into place whole, so a crash leaves either no pack or all of it; a folder without a
// complete record (a crash mid-copy, a file lost since) is never served and is cleared away.
class DeliveredAssetPacks {
public:
    // root: where the packs go; empty keeps none on the device (served from the pack folder).
    explicit DeliveredAssetPacks(std::filesystem::path root);

    // The folder of a pack delivered this run or an earlier one.
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    // Copies the manifest's pack from the pack folder in. On failure, the error code's name:
    // "InsufficientStorage" for a full disk, "InternalError" for anything else (logged).
    std::optional<std::string> Add(const std::string& name, const AssetPackManifest::Pack& pack,
                                   const std::filesystem::path& packFolder);

    // The file beside a pack's files that says it is whole.
    static constexpr const char* kRecordFile = "delivered.pack.json";

private:
    void Scan();
    std::map<std::string, std::filesystem::path, std::less<>> packs;
    std::filesystem::path root;
};

} // namespace platform
