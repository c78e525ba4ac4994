/*
 * Gives a lane its player folders, starts drivers on them and draws random kill delays.
 * BeginPlayer has to run before StartDriver, which passes on the folder it made. Faults go through
 * Fail, which raises a counter the lane shares with its owner.
 */
#include "tests/kill/KillLane.h"
#include <cstdio>
#include <mutex>
#include <vector>

// Adding the index gives each lane its own repeatable sequence: seed 100 makes lane 2 start from
// 102.
KillLane::KillLane(const KillOptions& options, int index, std::atomic<int>& failures)
    : options(options), index(index), random(options.seed + static_cast<unsigned int>(index)), failures(failures) {}

void KillLane::BeginPlayer() {
    folder = options.folder / ("lane" + std::to_string(index) + "-player" + std::to_string(++player));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

bool KillLane::StartDriver(DriverProcess& driver, const std::string& round) {
    std::vector<std::string> arguments{folder.string()};
    if (!round.empty()) {
        arguments.push_back(round);
    }
    const std::string problem = driver.Start(options.driver, arguments, folder / "driver.log");
    return problem.empty() || Fail(problem);
}

std::chrono::microseconds KillLane::KillDelay() {
    // From 0 to 0.4 seconds, both ends included.
    return std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400000)(random));
}

std::optional<DriverProcess::Clock::time_point> KillLane::KillAtStart(int linesBeforeKill,
                                                                      std::chrono::microseconds delay) {
    if (linesBeforeKill != 0) {
        return std::nullopt;
    }
    // A delay of 0.1 seconds becomes 0.4 from now.
    return DriverProcess::Clock::now() + delay * 4;
}

bool KillLane::Fail(const std::string& why) {
    ++failures;
    Report("lane " + std::to_string(index) + " in " + folder.string() + ": " + why);
    return false;
}

void KillLane::Report(const std::string& line) {
    // One mutex serves all lanes, because it is static to the function.
    static std::mutex print;
    const std::lock_guard lock(print);
    std::fprintf(stderr, "%s\n", line.c_str());
}
