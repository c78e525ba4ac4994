/*
 * Every call reads the whole JSON state, changes it and writes it back, so the codes live in the
 * state file and not in members. Issue drops stale entries and stores a record of player, expiry
 * and a taken flag under a new code; Take later looks up that record, checks it and sets the flag.
 * Both report success only after their write went through, so a code that could not be kept is
 * never handed out or accepted.
 */
#include "platform/common/ServerAuthCodes.h"
#include <cstdint>
#include <random>
#include <fmt/format.h>
#include "engine/core/CalendarClock.h"

namespace platform {

namespace {

// The LL widens the product to 64 bits: 300 seconds become 300000 milliseconds, the unit of the
// stored expiry.
constexpr std::int64_t kLifetimeMilliseconds = ServerAuthCodes::kLifetimeSeconds * 1000LL;

// The empty path has to stay empty: joined with the name it would become a file in the working
// directory.
std::filesystem::path FileIn(const std::filesystem::path& serverFolder) {
    return serverFolder.empty() ? std::filesystem::path() : serverFolder / "server_auth_codes.json";
}

// Unguessable, as a credential must be; not from the game's seeded randomness.
std::string NewCode() {
    std::random_device device;
    return fmt::format("4/{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

// Codes past their time, or from a calendar that was set back beyond their issue, are dropped.
void DropStale(nlohmann::ordered_json& codes, std::int64_t now) {
    for (auto entry = codes.begin(); entry != codes.end();) {
        const std::int64_t expires = entry->is_object() ? entry->value("expires", std::int64_t{0}) : 0;
        // With now at 1000000, an expiry of 1000000 or less is dropped, and so is one above
        // 1300000. An entry that is not an object reads as 0 and goes too. erase returns the next
        // entry, so no entry is skipped.
        entry = expires <= now || expires > now + kLifetimeMilliseconds ? codes.erase(entry) : std::next(entry);
    }
}

} // namespace

ServerAuthCodes::ServerAuthCodes(const std::filesystem::path& serverFolder)
    : file(FileIn(serverFolder), "[ServerAuthCodes]", "the server authorization codes") {}

std::string ServerAuthCodes::Issue(const std::string& player) {
    nlohmann::ordered_json state = file.Read();
    nlohmann::ordered_json& codes = state["codes"];
    if (!codes.is_object()) {
        codes = nlohmann::ordered_json::object();
    }
    const std::int64_t now = engine::CalendarClock::UtcMilliseconds();
    DropStale(codes, now);
    const std::string code = NewCode();
    codes[code] = {{"player", player}, {"expires", now + kLifetimeMilliseconds}, {"taken", false}};
    return file.Write(state) ? code : std::string();
}

ServerAuthCodes::Taken ServerAuthCodes::Take(const std::string& code) {
    if (code.empty()) {
        return {"", "no server authorization code was given"};
    }
    nlohmann::ordered_json state = file.Read();
    nlohmann::ordered_json* entry = nullptr;
    if (const auto codes = state.find("codes"); codes != state.end() && codes->is_object()) {
        if (const auto found = codes->find(code); found != codes->end() && found->is_object()) {
            entry = &*found;
        }
    }
    const std::string player = entry != nullptr ? entry->value("player", std::string()) : std::string();
    if (player.empty()) {
        return {"", "the server authorization code is not one the games service issued"};
    }
    // A record without the flag reads as taken, so an incomplete one is refused.
    if (entry->value("taken", true)) {
        return {"", "the server authorization code was already used"};
    }
    if (entry->value("expires", std::int64_t{0}) <= engine::CalendarClock::UtcMilliseconds()) {
        return {"", "the server authorization code has expired"};
    }
    (*entry)["taken"] = true;
    // The mark must be kept before the player is returned, or the same code could be taken again.
    if (!file.Write(state)) {
        return {"", "the server authorization code could not be checked"};
    }
    return {player, ""};
}

} // namespace platform
