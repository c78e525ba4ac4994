#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local delivery service behaves: the "assets" section of the platform file (format in
// platform/README.md). Left out, every pack of the pack folder's manifest arrives in two seconds
// over Wi-Fi.
struct AssetPackBehaviour {
    // What the player answers the service's question about downloading over cellular data.
    enum class CellularAnswer { Accept, Decline, Fail };

    // How the delivery of one pack goes.
    struct Script {
        // From nothing to the whole pack on the app's clock, while the device is online.
        double downloadSeconds = 2.0;
        // The error code's name a request ends with; empty for none.
        std::string error;
        // The progress (0..1) at which the error comes.
        double errorAtProgress = 0.0;
        // How many requests end with the error before one goes through; none: every one.
        std::optional<int> errorTimes;
        // The device is on cellular data: a request holds until Wi-Fi or the player's yes.
        bool waitForWifi = false;
        CellularAnswer cellularAnswer = CellularAnswer::Accept;
        // Seconds of waiting after which Wi-Fi comes; none: it never does.
        std::optional<double> wifiSeconds;
        // Requests never progress and are never done.
        bool silent = false;
    };

    // Holds manifest.json and the packs' folders.
    std::filesystem::path folder;
    // From the cellular question to the player's answer.
    double latencySeconds = 0.3;
    Script defaults;
    // Scripts by pack name, over the defaults.
    std::map<std::string, Script, std::less<>> packs;

    const Script& For(std::string_view pack) const;

    // packFolder: the app's pack folder, used unless the section names another (read against the
    // platform file's folder).
    static AssetPackBehaviour From(const PlatformFile& file, const std::filesystem::path& packFolder);
};

} // namespace platform
