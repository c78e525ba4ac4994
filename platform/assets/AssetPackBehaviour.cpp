/*
 * Turns the "assets" section of the platform file into the scripts that pack deliveries follow.
 * From settles the folder, reads the section's own values as the defaults, then reads each entry
 * of "packs" on top of them. ReadScript does both readings, replacing just what it accepts in the
 * script it is given. For picks the script of one pack afterwards.
 */
#include "platform/assets/AssetPackBehaviour.h"
#include <limits>
#include <nlohmann/json.hpp>
#include "platform/assets/AssetPackRequest.h"

namespace platform {

namespace {

constexpr const char* kTag = "[LocalAssets]";

// The members of a script, each over the script given.
AssetPackBehaviour::Script ReadScript(const PlatformSection& section, AssetPackBehaviour::Script script) {
    using Answer = AssetPackBehaviour::CellularAnswer;
    section.ReadSeconds("downloadSeconds", script.downloadSeconds);
    // Read into a copy, so that a refused "NoError" leaves the script's error as it was. HasError
    // compares with that very name and would take it for no error.
    std::string error = script.error;
    section.ReadNonEmptyText("error", error);
    if (error == AssetPackRequest::NoError) {
        section.Warn("error", "the name of an error code other than \"NoError\"");
    } else {
        script.error = error;
    }
    if (const nlohmann::ordered_json* at = section.Member("errorAtProgress")) {
        if (at->is_number() && at->get<double>() >= 0.0 && at->get<double>() <= 1.0) {
            script.errorAtProgress = at->get<double>();
        } else {
            section.Warn("errorAtProgress", "a progress from 0 to 1");
        }
    }
    if (const nlohmann::ordered_json* times = section.Member("errorTimes")) {
        // The range is checked as long long before narrowing to int; 2.5 or 0 gets the warning.
        if (times->is_number_integer() && times->get<long long>() >= 1 &&
            times->get<long long>() <= std::numeric_limits<int>::max()) {
            script.errorTimes = times->get<int>();
        } else {
            section.Warn("errorTimes", "a whole number, 1 or more");
        }
    }
    section.ReadFlag("waitForWifi", script.waitForWifi);
    section.ReadChoice("cellularAnswer", {{"accept", Answer::Accept}, {"decline", Answer::Decline}, {"fail", Answer::Fail}},
                       script.cellularAnswer);
    if (section.Member("wifiSeconds") != nullptr) {
        // The -1 marks that nothing was read, so wifiSeconds stays unset and a wait of 0 seconds
        // remains distinct from none.
        double seconds = -1.0;
        section.ReadSeconds("wifiSeconds", seconds);
        if (seconds >= 0.0) {
            script.wifiSeconds = seconds;
        }
    }
    section.ReadFlag("silent", script.silent);
    return script;
}

} // namespace

const AssetPackBehaviour::Script& AssetPackBehaviour::For(std::string_view pack) const {
    const auto found = packs.find(pack);
    // The reference points into this object and lasts no longer than it does.
    return found == packs.end() ? defaults : found->second;
}

AssetPackBehaviour AssetPackBehaviour::From(const PlatformFile& file, const std::filesystem::path& packFolder) {
    AssetPackBehaviour behaviour;
    behaviour.folder = packFolder;
    const PlatformSection section = file.Section("assets", kTag);
    std::string named;
    section.ReadNonEmptyText("folder", named);
    if (!named.empty()) {
        const std::filesystem::path given(named);
        behaviour.folder = given.is_absolute() ? given : file.Folder() / given;
    }
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    // Must come before the packs, which start from these values: with downloadSeconds 5 here, a
    // pack that sets only "silent" also gets 5.
    behaviour.defaults = ReadScript(section, behaviour.defaults);
    const PlatformSection packs = section.Section("packs");
    if (packs.Object() == nullptr) {
        return behaviour;
    }
    for (const auto& [name, script] : packs.Object()->items()) {
        const PlatformSection pack(&script, "assets.packs." + name, kTag);
        if (pack.Object() != nullptr) {
            behaviour.packs[name] = ReadScript(pack, behaviour.defaults);
        }
    }
    return behaviour;
}

} // namespace platform
