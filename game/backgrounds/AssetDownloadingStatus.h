#pragma once

namespace PTQ {

// Where a listed art pack stands with the background download.
enum class AssetDownloadingStatus {
    None = 0,
    Downloading = 1,
    Downloaded = 2,
    Failed = 3,
};

} // namespace PTQ
