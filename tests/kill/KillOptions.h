#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <random>
#include <string_view>

// What a kill runner is told on its command line: the driver it starts and kills, the folder its
// players' user folders go in, how many kills over how many lanes side by side, how many kills
// each player takes before a new one begins, and the seed of the kill moments.
struct KillOptions {
    std::filesystem::path driver{};
    std::filesystem::path folder{};
    int kills = 50;
    int lanes = 4;
    int killsPerPlayer = 20;
    unsigned int seed = std::random_device{}();
    // The runner made the folder itself, so it goes once every check has passed.
    bool ownFolder = false;

    // "--driver PATH [--kills N] [--lanes N] [--kills-per-player N] [--dir DIR] [--seed N]" over
    // the defaults, with a fresh temporary folder when no --dir is given. When the line is wrong or
    // no folder can be made, the runner exits with 2 after printing the usage or the reason.
    static KillOptions Read(int argc, char** argv, KillOptions defaults, std::string_view program);

    // Runs lane(index, killsLeft) for every lane on a thread of its own and waits for them all;
    // the lanes take their kills from the one shared count.
    void RunLanes(const std::function<void(int index, std::atomic<int>& killsLeft)>& lane) const;

    // The folder goes when the runner made it itself and every check has passed.
    void Finish(bool passed) const;
};
