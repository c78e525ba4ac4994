// Starts the store kill driver on a player's folder, kills it with SIGKILL at a random moment
// of its purchases (as the store takes payment, as the game credits and saves, as the store
// confirms), and checks what a restart would find: every order the store was paid for is either
// still among its receipts or credited, the balance holds the start's coins and one pack per
// credited order, and a restart credits each order the receipts still hold as paid. Each player
// ends with a run that settles every order; then every paid order must be credited exactly
// once. Lanes run side by side on folders of their own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "tests/kill/KillOptions.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartCoins = 200;
constexpr int kPackCoins = 250;
constexpr auto kStuckAfter = std::chrono::seconds(120);
constexpr const char* kRounds[] = {"held", "unconfirmed", "answered"};

struct Totals {
    std::atomic<int> kills{0};
    std::atomic<int> paidNotCredited{0};
    std::atomic<int> creditedNotConfirmed{0};
    std::atomic<int> settledPlayers{0};
    std::atomic<int> faults{0};
    std::atomic<int> failures{0};
    std::mutex print;
};

// What the folder holds for the next start.
struct Disk {
    std::optional<int> coins;
    std::set<std::string> ledger;
    std::set<std::string> paid;
    std::set<std::string> receipts;
    std::string problem;
};

std::optional<std::string> ReadSetting(sqlite3* database, const char* key) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> value;
    if (sqlite3_prepare_v2(database, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    return value;
}

Disk Read(const fs::path& folder) {
    Disk disk;
    if (fs::exists(folder / "settings.db")) {
        sqlite3* database = nullptr;
        if (sqlite3_open_v2((folder / "settings.db").c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            disk.problem = "the settings do not open";
        } else {
            if (const auto record = ReadSetting(database, "GAME_PROGRESS")) {
                const nlohmann::json parsed = nlohmann::json::parse(*record, nullptr, false);
                if (parsed.is_object() && parsed.contains("save") && parsed["save"].contains("coins")) {
                    disk.coins = parsed["save"]["coins"].get<int>();
                }
            }
            if (const auto ledger = ReadSetting(database, "IAP_CREDITED_ORDERS")) {
                const nlohmann::json parsed = nlohmann::json::parse(*ledger, nullptr, false);
                for (const nlohmann::json& id : parsed.is_array() ? parsed : nlohmann::json::array()) {
                    disk.ledger.insert(id.get<std::string>());
                }
            }
        }
        sqlite3_close(database);
    }
    std::ifstream file(folder / "store_receipts.json");
    if (file) {
        const nlohmann::json parsed = nlohmann::json::parse(file, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("receipts")) {
            disk.problem = "the receipts do not parse";
            return disk;
        }
        for (const nlohmann::json& receipt : parsed["receipts"]) {
            const std::string id = receipt.value("transactionId", "");
            disk.receipts.insert(id);
            if (receipt.value("state", "") == "paid") {
                disk.paid.insert(id);
            }
        }
    }
    return disk;
}

class Lane {
public:
    Lane(const KillOptions& options, int index, Totals& totals)
        : options(options), index(index), totals(totals), random(options.seed + static_cast<unsigned int>(index)) {}

    void Run(std::atomic<int>& killsLeft) {
        int player = 0;
        while (killsLeft.load() > 0) {
            folder = options.folder / ("lane" + std::to_string(index) + "-player" + std::to_string(++player));
            fs::remove_all(folder);
            fs::create_directories(folder);
            known.clear();
            paidAtLastKill.clear();
            for (int kill = 0; kill < options.killsPerPlayer && killsLeft.fetch_sub(1) > 0; ++kill) {
                if (!RunOnce(kRounds[kill % 3], false)) {
                    return;
                }
            }
            if (!RunOnce("settle", true)) {
                return;
            }
        }
    }

private:
    // One start, one kill, one check; the last run of a player is killed once it has settled.
    // False when the lane cannot go on.
    bool RunOnce(const std::string& round, bool settleOnly) {
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0) {
            return Fail("no pipe");
        }
        const fs::path log = folder / "driver.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string driver = options.driver.string();
        const std::string userDir = folder.string();
        char* arguments[] = {const_cast<char*>(driver.c_str()), const_cast<char*>(userDir.c_str()),
                             const_cast<char*>(round.c_str()), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, driver.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (spawned != 0) {
            close(output[0]);
            return Fail("cannot start " + driver);
        }

        // Most kills come a moment after the store took a payment; some while the game starts.
        const int paidBeforeKill =
            settleOnly ? -1 : std::uniform_int_distribution<int>(round == "held" ? 1 : 0, round == "held" ? 1 : 3)(random);
        const auto delayAfter = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400000)(random));
        std::optional<Clock::time_point> killAt;
        if (paidBeforeKill == 0) {
            killAt = Clock::now() + delayAfter * 4;
        }
        const auto stuckAt = Clock::now() + kStuckAfter;
        bool settled = false;
        int paidSeen = 0;
        std::string pending;
        while (true) {
            const auto now = Clock::now();
            if (killAt && now >= *killAt) {
                break;
            }
            if (now >= stuckAt) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                close(output[0]);
                return Fail("the driver stopped; its log is in " + log.string());
            }
            const auto until = killAt.value_or(stuckAt);
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
            pollfd ready{output[0], POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(std::clamp<long long>(wait, 0, 1000))) <= 0) {
                continue;
            }
            char buffer[512];
            const ssize_t got = read(output[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
                const std::string line = pending.substr(0, newline);
                pending.erase(0, newline + 1);
                if (line.starts_with("settled ")) {
                    settled = true;
                    if (settleOnly) {
                        killAt = Clock::now();
                    }
                } else if (line.starts_with("paid ")) {
                    known.insert(line.substr(5));
                    if (++paidSeen == paidBeforeKill) {
                        killAt = Clock::now() + delayAfter;
                    }
                }
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(output[0]);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            return Fail("the driver ended by itself (status " + std::to_string(status) + "); its log is in " +
                        log.string());
        }
        ++totals.kills;
        return Check(round, settled, settleOnly);
    }

    bool Check(const std::string& round, bool settled, bool settleOnly) {
        const Disk disk = Read(folder);
        std::vector<std::string> faults;
        if (!disk.problem.empty()) {
            faults.push_back(disk.problem);
        }
        known.insert(disk.receipts.begin(), disk.receipts.end());
        const int expected = kStartCoins + kPackCoins * static_cast<int>(disk.ledger.size());
        if (disk.coins ? *disk.coins != expected : !disk.ledger.empty()) {
            faults.push_back("the balance is " + (disk.coins ? std::to_string(*disk.coins) : "unsaved") + " with " +
                             std::to_string(disk.ledger.size()) + " credited orders; it should be " +
                             std::to_string(expected));
        }
        for (const std::string& id : known) {
            if (!disk.receipts.contains(id) && !disk.ledger.contains(id)) {
                faults.push_back("the paid order " + id + " was confirmed but never credited");
            }
        }
        if (settled) {
            for (const std::string& id : paidAtLastKill) {
                if (!disk.ledger.contains(id)) {
                    faults.push_back("the order " + id + " the receipts held as paid was not credited at the start");
                }
            }
        }
        if (settleOnly) {
            if (!settled) {
                faults.push_back("the settling run never settled");
            }
            if (!disk.paid.empty()) {
                faults.push_back(std::to_string(disk.paid.size()) + " orders are still unconfirmed after settling");
            }
            if (disk.ledger != known) {
                faults.push_back(std::to_string(known.size()) + " orders were paid, " +
                                 std::to_string(disk.ledger.size()) + " credited");
            }
            ++totals.settledPlayers;
        }
        bool paidNotCredited = false;
        bool creditedNotConfirmed = false;
        for (const std::string& id : disk.paid) {
            (disk.ledger.contains(id) ? creditedNotConfirmed : paidNotCredited) = true;
        }
        totals.paidNotCredited += paidNotCredited ? 1 : 0;
        totals.creditedNotConfirmed += creditedNotConfirmed ? 1 : 0;
        paidAtLastKill = disk.paid;
        if (faults.empty()) {
            return true;
        }
        totals.faults += static_cast<int>(faults.size());
        for (const std::string& fault : faults) {
            Report("kill in " + folder.string() + " (" + round + "): " + fault);
        }
        return false;
    }

    bool Fail(const std::string& why) {
        ++totals.failures;
        Report("lane " + std::to_string(index) + " in " + folder.string() + ": " + why);
        return false;
    }

    void Report(const std::string& line) {
        const std::lock_guard lock(totals.print);
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    const KillOptions& options;
    const int index;
    Totals& totals;
    std::mt19937 random;
    fs::path folder;
    // Every order the store took payment for on this folder.
    std::set<std::string> known;
    std::set<std::string> paidAtLastKill;
};

} // namespace

int main(int argc, char** argv) {
    KillOptions defaults;
    defaults.kills = 16;
    defaults.killsPerPlayer = 4;
    std::optional<KillOptions> parsed = KillOptions::Read(argc, argv, defaults, "store_kill_runner");
    if (!parsed) {
        return 2;
    }
    const KillOptions& options = *parsed;

    Totals totals;
    std::atomic<int> killsLeft{options.kills};
    options.RunLanes([&](int index) { Lane(options, index, totals).Run(killsLeft); });
    const bool failed = totals.faults > 0 || totals.failures > 0;
    std::printf("kills %d (%d with a paid order not yet credited, %d with a credited order not yet confirmed), "
                "players settled %d, faults %d, driver failures %d\n",
                totals.kills.load(), totals.paidNotCredited.load(), totals.creditedNotConfirmed.load(),
                totals.settledPlayers.load(), totals.faults.load(), totals.failures.load());
    if (!failed && (totals.paidNotCredited == 0 || totals.creditedNotConfirmed == 0)) {
        std::puts("no kill held a paid order not yet credited, or none a credited one not yet confirmed");
        return 1;
    }
    if (!failed && options.ownFolder) {
        fs::remove_all(options.folder);
    }
    return failed ? 1 : 0;
}
