#include "app/FirstFrameLog.h"
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include "engine/core/Log.h"

namespace PTQ {

void FirstFrameLog::Render() {
    if (told) {
        return;
    }
    told = true;
    const double milliseconds = MillisecondsSinceLaunch();
    if (milliseconds >= 0.0) {
        engine::Log::Info(fmt::format("[App] first frame shown {:.0f} ms after launch", milliseconds));
    }
}

double FirstFrameLog::MillisecondsSinceLaunch() {
    // The start time is the 22nd field of /proc/self/stat, in clock ticks since boot; the
    // command name before it is in parentheses and may hold spaces.
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string field;
    for (int index = 3; index < 22; ++index) {
        fields >> field;
    }
    unsigned long long startTicks = 0;
    timespec now{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1.0;
    }
    const double sinceBoot = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    return sinceBoot - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

} // namespace PTQ
