// The local server folder's files as found on disk: any bytes, a damaged write or a file of
// another version. Every stand-in opens them without faulting, and what it writes afterwards is
// there for the next device that reads the folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <nlohmann/json.hpp>
#include "platform/backend/BackendAccounts.h"
#include "platform/backend/DatabaseFile.h"
#include "platform/common/ServerAuthCodes.h"
#include "platform/games/GamesPlayers.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

constexpr std::string_view kPlayer = "fuzz-player";

// Loads the file, merges one value, saves, and reads it back from disk. A file reported as
// unreadable ends the check before anything is written; a load with neither tree nor error text
// goes on with an empty tree.
void CheckDatabase(const std::filesystem::path& server) {
    const platform::DatabaseFile file = platform::DatabaseFile::In(server);
    std::string error;
    platform::DatabaseTree tree = file.Load(error).value_or(platform::DatabaseTree());
    if (!error.empty()) {
        return;
    }
    if (!tree.Merge("au/fuzz-account", nlohmann::ordered_json{{"c", 5}}) || !file.Save(tree, error)) {
        std::abort();
    }
    const std::optional<platform::DatabaseTree> reread = file.Load(error);
    // A null pointer covers both a failed second load and a missing path, so either one aborts.
    const nlohmann::ordered_json* coins = reread ? reread->Find("au/fuzz-account/c") : nullptr;
    if (coins == nullptr || *coins != 5) {
        std::abort();
    }
}

void CheckAccounts(const std::filesystem::path& server) {
    platform::BackendAccounts accounts(server, {});
    const std::string id = accounts.IdFor(std::string(kPlayer));
    // The second object reads the folder while the first is still alive, so the id must be on disk
    // once IdFor returns, not first written by a destructor.
    if (id.empty() || platform::BackendAccounts(server, {}).IdOf(std::string(kPlayer)) != id) {
        std::abort();
    }
}

void CheckPlayers(const std::filesystem::path& server) {
    platform::GamesPlayers players(server);
    players.Join(std::string(kPlayer));
    if (!players.Unlock(std::string(kPlayer), "fuzz-achievement")) {
        std::abort();
    }
    const std::vector<std::string> unlocked = platform::GamesPlayers(server).Achievements(std::string(kPlayer));
    // Exactly one entry is wanted: none means the unlock was lost, two that it was listed twice.
    if (std::count(unlocked.begin(), unlocked.end(), "fuzz-achievement") != 1) {
        std::abort();
    }
}

void CheckCodes(const std::filesystem::path& server) {
    platform::ServerAuthCodes codes(server);
    const std::string code = codes.Issue(std::string(kPlayer));
    if (code.empty()) {
        std::abort();
    }
    platform::ServerAuthCodes backend(server);
    // A code is good for one use, even when another object issued it. The left side of the || runs
    // first, so the first Take spends the code and the second must find it invalid.
    if (backend.Take(code).player != kPlayer || backend.Take(code).Valid()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    // The checks write to these files, so the folder is emptied for each input before the same
    // bytes go into all four.
    const std::filesystem::path server = scratch.Fresh("server");
    for (const char* name : {"database.json", "auth_accounts.json", "games_players.json", "server_auth_codes.json"}) {
        scratch.Write(std::filesystem::path("server") / name, data, size);
    }
    CheckDatabase(server);
    CheckAccounts(server);
    CheckPlayers(server);
    CheckCodes(server);
    return 0;
}
