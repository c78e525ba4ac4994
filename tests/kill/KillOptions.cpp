/*
 * Turns a kill runner's command line into options, spreads the kills over threads and clears up at
 * the end. Read runs first: it lays the arguments over the runner's defaults and settles the
 * folder, ending the process with 2 when either step fails. RunLanes hands its lanes one atomic
 * count, and Finish relies on the ownFolder flag that Read set.
 */
#include "tests/kill/KillOptions.h"
#include <stdlib.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The whole text has to be one positive int: 20x stops before the x, 0 and -5 fail the last test,
// and a number too big for int comes back as an error.
bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

bool ReadArguments(int argc, char** argv, KillOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        int number = 0;
        if (name == "--driver") {
            options.driver = value;
        } else if (name == "--dir") {
            options.folder = value;
        } else if (name == "--kills" && ReadNumber(value, number)) {
            options.kills = number;
        } else if (name == "--lanes" && ReadNumber(value, number)) {
            options.lanes = number;
        } else if (name == "--kills-per-player" && ReadNumber(value, number)) {
            options.killsPerPlayer = number;
        } else if (name == "--seed" && ReadNumber(value, number)) {
            options.seed = static_cast<unsigned int>(number);
        } else {
            return false;
        }
    }
    // The loop steps over pairs and skips a last name without a value, so an odd argc is what
    // proves the pairs complete.
    return argc % 2 == 1 && !options.driver.empty();
}

} // namespace

KillOptions KillOptions::Read(int argc, char** argv, KillOptions defaults, std::string_view program) {
    KillOptions options = std::move(defaults);
    const std::string name(program);
    if (!ReadArguments(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --driver PATH [--kills N] [--lanes N] [--kills-per-player N] [--dir DIR] [--seed N]\n",
                     name.c_str());
        std::exit(2);
    }
    options.ownFolder = options.folder.empty();
    if (options.ownFolder) {
        // mkdtemp writes the chosen name over the six X's in place, so pattern then holds the real
        // path.
        std::string pattern = (std::filesystem::temp_directory_path() / ("glyphstead-" + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "%s: cannot make a folder to play in\n", name.c_str());
            std::exit(2);
        }
        options.folder = pattern;
    }
    std::printf("seed %u, %d kills over %d lanes in %s\n", options.seed, options.kills, options.lanes,
                options.folder.c_str());
    std::fflush(stdout);
    return options;
}

void KillOptions::RunLanes(const std::function<void(int index, std::atomic<int>& killsLeft)>& lane) const {
    std::atomic<int> killsLeft{kills};
    std::vector<std::thread> threads;
    for (int index = 0; index < lanes; ++index) {
        threads.emplace_back([&lane, &killsLeft, index] { lane(index, killsLeft); });
    }
    // The threads hold references to killsLeft and lane, so they must end before this returns.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void KillOptions::Finish(bool passed) const {
    if (passed && ownFolder) {
        std::filesystem::remove_all(folder);
    }
}
