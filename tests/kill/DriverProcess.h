#pragma once
#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A kill driver run as a child: its output comes back line by line, its errors go to a log in the
// player's folder, and it ends by SIGKILL. A driver still running when this goes is killed too.
class DriverProcess {
public:
    using Clock = std::chrono::steady_clock;
    // Sees each line the driver prints; a time it returns is the new moment to kill it.
    using LineReader = std::function<std::optional<Clock::time_point>(std::string_view line)>;

    DriverProcess() = default;
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;
    ~DriverProcess();

    // Starts `program` with `arguments`, its errors written over `log`. Empty when it runs;
    // otherwise why it does not.
    std::string Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& log);

    // Hands the driver's lines to `reader` until the kill moment comes or the driver closes its
    // output. False when `stuckAt` passes first; the driver is then killed already.
    bool ReadLines(std::optional<Clock::time_point> killAt, Clock::time_point stuckAt, const LineReader& reader);

    // Kills and reaps the driver. True when SIGKILL is what ended it, not an exit of its own.
    bool Kill();

    // The wait status Kill reaped.
    int Status() const { return status; }

    const std::filesystem::path& Log() const { return log; }

    // The last lines of the log, indented, for a report.
    std::string LogTail() const;

private:
    pid_t child = 0;
    int output = -1;
    int status = 0;
    std::filesystem::path log;
};
