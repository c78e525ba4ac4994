/*
 * Builds the analytics settings from fixed file names under the two given folders and the optional
 * section of the platform file.
 */
#include "platform/backend/AnalyticsBehaviour.h"

namespace platform {

AnalyticsBehaviour AnalyticsBehaviour::From(const PlatformFile& file, const std::filesystem::path& userDir,
                                            const std::filesystem::path& serverFolder) {
    AnalyticsBehaviour behaviour;
    behaviour.queueFile = userDir / "analytics_queue.jsonl";
    behaviour.serverFile = serverFolder / "analytics.jsonl";
    const PlatformSection section = file.Section("analytics", "[LocalAnalytics]");
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    // The value's type picks the mode: true fails every event, 5 only the fifth, and false none.
    // Anything else, such as 0 or 2.5, warns and keeps the defaults. The upper bound keeps the
    // number within an int.
    if (const nlohmann::ordered_json* throws = section.Member("throws")) {
        if (throws->is_boolean()) {
            behaviour.throwsEvery = throws->get<bool>();
        } else if (throws->is_number_integer() && throws->get<long long>() >= 1 &&
                   throws->get<long long>() <= 1'000'000'000) {
            behaviour.throwsNth = throws->get<int>();
        } else {
            section.Warn("throws", "true, false or the number of the one event that fails (1 or more)");
        }
    }
    return behaviour;
}

} // namespace platform
