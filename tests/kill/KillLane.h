#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include "tests/kill/DriverProcess.h"
#include "tests/kill/KillOptions.h"

// What every lane of a kill runner has: the runner's options, its own number and kill moments,
// and the user folder of the player it is on.
class KillLane {
protected:
    KillLane(const KillOptions& options, int index, std::atomic<int>& failures);

    // Moves the lane onto a new, empty folder for its next player.
    void BeginPlayer();

    // Starts the driver on the player's folder, its log beside the store, with `round` after the
    // folder when there is one. False, reported, when it does not start.
    bool StartDriver(DriverProcess& driver, const std::string& round = "");

    // How long after the line it waits for a kill comes.
    std::chrono::microseconds KillDelay();

    // A kill that waits for no line lands while the game starts, up to four delays in.
    static std::optional<DriverProcess::Clock::time_point> KillAtStart(int linesBeforeKill,
                                                                      std::chrono::microseconds delay);

    // Counts and reports a fault of the lane itself rather than of what it checks. False, so a
    // run can return it.
    bool Fail(const std::string& why);

    // Prints one line of a report on stderr; lanes report side by side.
    static void Report(const std::string& line);

    const KillOptions& options;
    const int index;
    std::mt19937 random;
    std::filesystem::path folder;

private:
    std::atomic<int>& failures;
    int player = 0;
};
