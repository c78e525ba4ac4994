// Starts the kill driver on a player's folder, kills it with SIGKILL at a random moment, and
// checks what a restart would find: a store that passes SQLite's integrity check, a saved
// record that parses, and at least the progress the driver had confirmed before it died. Then
// it starts the driver again on the same folder. Lanes run side by side on folders of their
// own; each lane begins a new player every few kills.
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "tests/kill/DriverProcess.h"
#include "tests/kill/KillLane.h"
#include "tests/kill/KillOptions.h"

namespace {

namespace fs = std::filesystem;
using Clock = DriverProcess::Clock;

// What the driver had confirmed on disk: points, then the last completed level.
struct Progress {
    int points = 0;
    int level = 0;
};

struct Totals {
    std::atomic<int> kills{0};
    std::atomic<int> killsAfterASave{0};
    std::atomic<int> losses{0};
    std::atomic<int> damaged{0};
    std::atomic<int> failures{0};
};

constexpr auto kStuckAfter = std::chrono::seconds(180);

// The store as the next start would open it (SQLite replays its journal first). Empty when
// it is whole and holds at least `confirmed`; otherwise what is wrong.
std::string CheckFolder(const fs::path& folder, const std::optional<Progress>& confirmed, bool& lost) {
    lost = false;
    const fs::path file = folder / "settings.db";
    if (!fs::exists(file)) {
        return confirmed ? "the store is gone" : "";
    }
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string error = database != nullptr ? sqlite3_errmsg(database) : "no memory";
        sqlite3_close(database);
        return "the store does not open: " + error;
    }
    std::string problem;
    std::vector<std::string> integrity;
    std::optional<std::string> record;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            integrity.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    if (integrity != std::vector<std::string>{"ok"}) {
        problem = "integrity_check: " + (integrity.empty() ? std::string(sqlite3_errmsg(database)) : integrity.front());
    } else if (sqlite3_prepare_v2(database, "SELECT value FROM settings WHERE key = 'GAME_PROGRESS'", -1, &statement,
                                  nullptr) == SQLITE_OK) {
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            record = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    } else {
        problem = std::string("the settings table cannot be read: ") + sqlite3_errmsg(database);
    }
    sqlite3_close(database);
    if (!problem.empty()) {
        return problem;
    }
    if (!record) {
        lost = confirmed.has_value();
        return lost ? "the saved record is gone" : "";
    }
    const nlohmann::json parsed = nlohmann::json::parse(*record, nullptr, false);
    if (!parsed.is_object() || (parsed.contains("save") && !parsed.at("save").is_object())) {
        return "the saved record does not parse: " + record->substr(0, 200);
    }
    if (!confirmed) {
        return "";
    }
    const nlohmann::json save = parsed.value("save", nlohmann::json::object());
    const int points = save.value("intelligence", -1);
    const int level = save.value("last_completed_level_number", -1);
    if (points < confirmed->points || level < confirmed->level) {
        lost = true;
        return "confirmed " + std::to_string(confirmed->points) + " points at level " + std::to_string(confirmed->level) +
               ", the store holds " + std::to_string(points) + " at level " + std::to_string(level);
    }
    return "";
}

std::optional<Progress> ParseConfirmed(std::string_view line) {
    constexpr std::string_view kPrefix = "confirmed ";
    if (!line.starts_with(kPrefix)) {
        return std::nullopt;
    }
    std::istringstream in{std::string(line.substr(kPrefix.size()))};
    Progress progress;
    if (!(in >> progress.points >> progress.level)) {
        return std::nullopt;
    }
    return progress;
}

class Lane : KillLane {
public:
    Lane(const KillOptions& options, int index, Totals& totals)
        : KillLane(options, index, totals.failures), totals(totals) {}

    // Runs until the shared count of kills is used up.
    void Run(std::atomic<int>& killsLeft) {
        int killsOnPlayer = options.killsPerPlayer;
        while (killsLeft.fetch_sub(1) > 0) {
            if (killsOnPlayer == options.killsPerPlayer) {
                killsOnPlayer = 0;
                BeginPlayer();
                confirmed.reset();
            }
            ++killsOnPlayer;
            if (!RunOnce()) {
                return;
            }
        }
    }

private:
    // One start, one kill, one check. False when the lane cannot go on.
    bool RunOnce() {
        DriverProcess driver;
        if (!StartDriver(driver)) {
            return false;
        }

        // Most kills wait for a few saves first; some land while the game starts.
        const int savesBeforeKill = std::uniform_int_distribution<int>(0, 3)(random);
        const auto delayAfter = KillDelay();
        std::optional<Progress> lastSeen;
        int savesSeen = 0;
        const auto readLine = [&](std::string_view line) -> std::optional<Clock::time_point> {
            const std::optional<Progress> progress = ParseConfirmed(line);
            if (!progress) {
                return std::nullopt;
            }
            lastSeen = progress;
            return ++savesSeen == savesBeforeKill ? std::optional(Clock::now() + delayAfter) : std::nullopt;
        };
        if (!driver.ReadLines(KillAtStart(savesBeforeKill, delayAfter), Clock::now() + kStuckAfter, readLine)) {
            return Fail("no save for " + std::to_string(kStuckAfter.count()) + " s; the driver's log:\n" +
                        driver.LogTail());
        }
        const bool killed = driver.Kill();
        // A line the driver printed is a save it had finished, even if the kill came first.
        if (lastSeen) {
            confirmed = lastSeen;
        }
        if (!killed) {
            return Fail("the driver ended by itself (status " + std::to_string(driver.Status()) + "); its log:\n" +
                        driver.LogTail());
        }
        const int kills = ++totals.kills;
        if (confirmed) {
            ++totals.killsAfterASave;
        }
        bool lost = false;
        if (const std::string problem = CheckFolder(folder, confirmed, lost); !problem.empty()) {
            ++(lost ? totals.losses : totals.damaged);
            Report("kill " + std::to_string(kills) + " in " + folder.string() + ": " + problem);
            return false;
        }
        return true;
    }

    Totals& totals;
    std::optional<Progress> confirmed;
};

} // namespace

int main(int argc, char** argv) {
    const KillOptions options = KillOptions::Read(argc, argv, {.kills = 50, .killsPerPlayer = 20}, "kill_runner");
    Totals totals;
    options.RunLanes([&](int index, std::atomic<int>& killsLeft) { Lane(options, index, totals).Run(killsLeft); });
    const int kills = totals.kills;
    const int failed = totals.losses + totals.damaged + totals.failures;
    std::printf("kills %d (%d after a confirmed save), losses %d, damaged stores %d, driver failures %d\n", kills,
                totals.killsAfterASave.load(), totals.losses.load(), totals.damaged.load(), totals.failures.load());
    if (failed == 0 && kills < options.kills) {
        std::printf("only %d of %d kills were made\n", kills, options.kills);
        return 1;
    }
    if (failed == 0 && totals.killsAfterASave == 0) {
        std::puts("no kill came after a confirmed save");
        return 1;
    }
    options.Finish(failed == 0);
    return failed == 0 ? 0 : 1;
}
