/*
 * Gives each player one account id and keeps the ids in a JSON state file. Every operation starts
 * by building a fresh copy of the whole state, from the file or from the seeds; the changing ones
 * edit that copy and write it back. An id is handed out only once the state holding it has been
 * written.
 */
#include "platform/backend/BackendAccounts.h"
#include <fmt/format.h>

namespace platform {

namespace {

bool IdInUse(const nlohmann::ordered_json& accounts, const std::string& id) {
    for (const auto& [player, given] : accounts.items()) {
        if (given == id) {
            return true;
        }
    }
    return false;
}

} // namespace

BackendAccounts::BackendAccounts(const std::filesystem::path& serverFolder, Seeds seeds)
    : file(serverFolder.empty() ? std::filesystem::path() : serverFolder / "auth_accounts.json", "[LocalAuth]",
           "the backend's accounts"),
      seeds(std::move(seeds)) {}

std::string BackendAccounts::IdOf(const std::string& player) const {
    const nlohmann::ordered_json state = State();
    const nlohmann::ordered_json& accounts = state.at("accounts");
    const auto found = accounts.find(player);
    return found != accounts.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string BackendAccounts::IdFor(const std::string& player) {
    nlohmann::ordered_json state = State();
    nlohmann::ordered_json& accounts = state["accounts"];
    if (const auto found = accounts.find(player); found != accounts.end() && found->is_string()) {
        // The first sign-in writes the seeds down: from then on the server holds its accounts.
        const std::string id = found->get<std::string>();
        // With a file present nothing is written and the id is returned at once; otherwise a
        // failed write turns the answer into an empty text.
        return !file.Absent() || file.Write(state) ? id : std::string();
    }
    int made = state.value("made", 0);
    std::string id;
    // Seeds may already use the same form of id: with "local-player-1" seeded and the counter at
    // 0, the loop passes over 1 and settles on "local-player-2".
    do {
        id = fmt::format("local-player-{}", ++made);
    } while (IdInUse(accounts, id));
    accounts[player] = id;
    // The counter is stored apart from the accounts, so removing a player does not free the number
    // for another.
    state["made"] = made;
    return file.Write(state) ? id : std::string();
}

bool BackendAccounts::Remove(const std::string& player) {
    nlohmann::ordered_json state = State();
    state["accounts"].erase(player);
    return file.Write(state);
}

// The file's accounts, or the seeds while there is no file; always with an "accounts" object.
nlohmann::ordered_json BackendAccounts::State() const {
    nlohmann::ordered_json state = file.Read();
    if (file.Absent()) {
        for (const auto& [player, id] : seeds) {
            state["accounts"][player] = id;
        }
    }
    if (!state["accounts"].is_object()) {
        state["accounts"] = nlohmann::ordered_json::object();
    }
    if (!state["made"].is_number_integer()) {
        state["made"] = 0;
    }
    return state;
}

} // namespace platform
