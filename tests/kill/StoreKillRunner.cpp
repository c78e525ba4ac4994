// Starts the store kill driver on a player's folder, kills it with SIGKILL at a random moment
// of its purchases (as the store takes payment, as the game credits and saves, as the store
// confirms), and checks what a restart would find: every order the store was paid for is either
// still among its receipts or credited, the balance holds the start's coins and one pack per
// credited order, and a restart credits each order the receipts still hold as paid. Each player
// ends with a run that settles every order; then every paid order must be credited exactly
// once. Lanes run side by side on folders of their own.
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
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

// Has to match the coins the driver's new player starts with, since Check builds the expected
// balance on it.
constexpr int kStartCoins = 200;
constexpr int kPackCoins = 250;
constexpr auto kStuckAfter = std::chrono::seconds(120);
constexpr const char* kRounds[] = {"held", "unconfirmed", "answered"};

// Shared by the lane threads, hence atomic. paidNotCredited and creditedNotConfirmed count kills,
// not orders, while faults counts messages, so one kill can add several.
struct Totals {
    std::atomic<int> kills{0};
    std::atomic<int> paidNotCredited{0};
    std::atomic<int> creditedNotConfirmed{0};
    std::atomic<int> settledPlayers{0};
    std::atomic<int> faults{0};
    std::atomic<int> failures{0};
};

// What the folder holds for the next start.
struct Disk {
    // Unset when no saved record with a coin count was found, which Check accepts as long as the
    // ledger is empty too.
    std::optional<int> coins;
    std::set<std::string> ledger;
    std::set<std::string> paid;
    std::set<std::string> receipts;
    std::string problem;
};

// Gives nothing when the statement cannot be prepared, the key has no row or its value is NULL.
// The text is copied into value before the finalize, which frees SQLite's own buffer.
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
        // Opened for writing so that SQLite can roll back a journal the kill left behind; without
        // the create flag a missing store is not made here.
        if (sqlite3_open_v2((folder / "settings.db").c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            disk.problem = "the settings do not open";
        } else {
            if (const auto record = ReadSetting(database, "GAME_PROGRESS")) {
                // Exceptions are off, so broken text gives a discarded value that is no object,
                // and coins stays unset.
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
        // A failed open can still hand back a handle, so the close covers both branches.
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

class Lane : KillLane {
public:
    Lane(const KillOptions& options, int index, Totals& totals)
        : KillLane(options, index, totals.failures), totals(totals) {}

    // Plays one player after another until the shared count runs out. The two sets describe one
    // player's folder, so they are cleared for each new one. The settling run takes nothing from
    // killsLeft but still adds to totals.kills, so the printed kills can exceed the number asked
    // for.
    void Run(std::atomic<int>& killsLeft) {
        while (killsLeft.load() > 0) {
            BeginPlayer();
            known.clear();
            paidAtLastKill.clear();
            // The limit is tested first, so a lane done with its player takes no kill from the
            // others. With one kill left, two lanes read 1 and 0: the first goes on, the second
            // moves straight to settling.
            for (int kill = 0; kill < options.killsPerPlayer && killsLeft.fetch_sub(1) > 0; ++kill) {
                // Four kills per player give held, unconfirmed, answered, held.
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
        DriverProcess driver;
        if (!StartDriver(driver, round)) {
            return false;
        }

        // Most kills come a moment after the store took a payment; some while the game starts.
        const int paidBeforeKill =
            settleOnly ? -1 : std::uniform_int_distribution<int>(round == "held" ? 1 : 0, round == "held" ? 1 : 3)(random);
        const auto delayAfter = KillDelay();
        bool settled = false;
        int paidSeen = 0;
        const auto readLine = [&](std::string_view line) -> std::optional<Clock::time_point> {
            if (line.starts_with("settled ")) {
                settled = true;
                return settleOnly ? std::optional(Clock::now()) : std::nullopt;
            }
            if (line.starts_with("paid ")) {
                known.insert(std::string(line.substr(5)));
                // The held round draws exactly 1, as its first purchase is never answered and no
                // second paid line would come. The other buying rounds draw 0 to 3; 0, and the -1
                // of a settling run, never equal the count, so no paid line sets the kill moment
                // then.
                return ++paidSeen == paidBeforeKill ? std::optional(Clock::now() + delayAfter) : std::nullopt;
            }
            return std::nullopt;
        };
        if (!driver.ReadLines(KillAtStart(paidBeforeKill, delayAfter), Clock::now() + kStuckAfter, readLine)) {
            return Fail("the driver stopped; its log is in " + driver.Log().string());
        }
        if (!driver.Kill()) {
            return Fail("the driver ended by itself (status " + std::to_string(driver.Status()) + "); its log is in " +
                        driver.Log().string());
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
        // The kill can fall between the receipt being written and the paid line being printed, so
        // orders found on disk are added to those the driver named.
        known.insert(disk.receipts.begin(), disk.receipts.end());
        // Three credited orders make 200 + 250 * 3 = 950. The ledger is a set of ids, so an order
        // credited twice would raise the balance but not the expected sum.
        const int expected = kStartCoins + kPackCoins * static_cast<int>(disk.ledger.size());
        if (disk.coins ? *disk.coins != expected : !disk.ledger.empty()) {
            faults.push_back("the balance is " + (disk.coins ? std::to_string(*disk.coins) : "unsaved") + " with " +
                             std::to_string(disk.ledger.size()) + " credited orders; it should be " +
                             std::to_string(expected));
        }
        // An order may leave the receipts only once it is in the ledger; missing from both, the
        // payment has no trace left.
        for (const std::string& id : known) {
            if (!disk.receipts.contains(id) && !disk.ledger.contains(id)) {
                faults.push_back("the paid order " + id + " was confirmed but never credited");
            }
        }
        // Without the settled line the kill may have come before the start handled its fetched
        // purchases, so the last run's open orders prove nothing yet.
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
            // Compares both ways: a paid order left uncredited differs, and so does a credited id
            // that was never seen as paid.
            if (disk.ledger != known) {
                faults.push_back(std::to_string(known.size()) + " orders were paid, " +
                                 std::to_string(disk.ledger.size()) + " credited");
            }
            ++totals.settledPlayers;
        }
        // Flags keep it to one per kill: paid orders A, B and C with A in the ledger set both, and
        // each total grows by 1.
        bool paidNotCredited = false;
        bool creditedNotConfirmed = false;
        for (const std::string& id : disk.paid) {
            (disk.ledger.contains(id) ? creditedNotConfirmed : paidNotCredited) = true;
        }
        totals.paidNotCredited += paidNotCredited ? 1 : 0;
        totals.creditedNotConfirmed += creditedNotConfirmed ? 1 : 0;
        // Replaced after the check above, which needs the orders of the run before.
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

    Totals& totals;
    // Every order the store took payment for on this folder.
    std::set<std::string> known;
    std::set<std::string> paidAtLastKill;
};

} // namespace

int main(int argc, char** argv) {
    const KillOptions options = KillOptions::Read(argc, argv, {.kills = 16, .killsPerPlayer = 4}, "store_kill_runner");
    Totals totals;
    options.RunLanes([&](int index, std::atomic<int>& killsLeft) { Lane(options, index, totals).Run(killsLeft); });
    const bool failed = totals.faults > 0 || totals.failures > 0;
    std::printf("kills %d (%d with a paid order not yet credited, %d with a credited order not yet confirmed), "
                "players settled %d, faults %d, driver failures %d\n",
                totals.kills.load(), totals.paidNotCredited.load(), totals.creditedNotConfirmed.load(),
                totals.settledPlayers.load(), totals.faults.load(), totals.failures.load());
    // A run without faults still fails unless some kill landed between payment and credit and some
    // between credit and confirmation, since otherwise those moments went untested. Returning here
    // skips Finish, so the folder stays.
    if (!failed && (totals.paidNotCredited == 0 || totals.creditedNotConfirmed == 0)) {
        std::puts("no kill held a paid order not yet credited, or none a credited one not yet confirmed");
        return 1;
    }
    options.Finish(!failed);
    return failed ? 1 : 0;
}
