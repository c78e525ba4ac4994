#pragma once
#include <filesystem>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local analytics behaves: the "analytics" section of the platform file (format in
// platform/README.md). Left out, every event is taken and reaches the server a moment later
// whenever the device is online.
struct AnalyticsBehaviour {
    // From an event to the first frame's end at which it may go to the server.
    double latencySeconds = 0.3;
    // The client fails to take every event, or only the n-th of the run (counted from 1; 0 for
    // none).
    bool throwsEvery = false;
    int throwsNth = 0;
    // The client's own queue in the player's folder, and the server's file of events it took.
    std::filesystem::path queueFile;
    std::filesystem::path serverFile;

    // The queue is userDir/analytics_queue.jsonl, the server's file serverFolder/analytics.jsonl.
    static AnalyticsBehaviour From(const PlatformFile& file, const std::filesystem::path& userDir,
                                   const std::filesystem::path& serverFolder);
};

} // namespace platform
