/*
 * Each call reads the whole JSON state, and those that change something write it back. Entry
 * brings a player's part of that copy into the shape the other methods rely on, an object with an
 * achievements array; such a repair lasts only if the caller writes the state.
 */
#include "platform/games/GamesPlayers.h"
#include <algorithm>

namespace platform {

GamesPlayers::GamesPlayers(const std::filesystem::path& serverFolder)
    : file(serverFolder.empty() ? std::filesystem::path() : serverFolder / "games_players.json", "[LocalGames]",
           "the games service's players") {}

void GamesPlayers::Join(const std::string& player) {
    nlohmann::ordered_json state = file.Read();
    const auto players = state.find("players");
    // A known player needs no write, so repeated sign-ins leave the file alone.
    if (players != state.end() && players->is_object() && players->contains(player)) {
        return;
    }
    Entry(state, player);
    file.Write(state);
}

std::vector<std::string> GamesPlayers::Achievements(const std::string& player) const {
    nlohmann::ordered_json state = file.Read();
    std::vector<std::string> unlocked;
    // Entry may add the player to this local copy, which is never written: asking about an unknown
    // player gives an empty list and makes no account.
    for (const nlohmann::ordered_json& id : Entry(state, player)["achievements"]) {
        if (id.is_string()) {
            unlocked.push_back(id.get<std::string>());
        }
    }
    return unlocked;
}

bool GamesPlayers::Unlock(const std::string& player, const std::string& achievementId) {
    nlohmann::ordered_json state = file.Read();
    nlohmann::ordered_json& achievements = Entry(state, player)["achievements"];
    // An achievement already held counts as success: a second unlock adds no entry and writes
    // nothing.
    if (std::find(achievements.begin(), achievements.end(), achievementId) != achievements.end()) {
        return true;
    }
    achievements.push_back(achievementId);
    return file.Write(state);
}

// The reference points into state, so it is good only while state lives and no further player is
// added to it.
nlohmann::ordered_json& GamesPlayers::Entry(nlohmann::ordered_json& state, const std::string& player) {
    nlohmann::ordered_json& players = state["players"];
    if (!players.is_object()) {
        players = nlohmann::ordered_json::object();
    }
    nlohmann::ordered_json& entry = players[player];
    if (!entry.is_object()) {
        entry = nlohmann::ordered_json::object();
    }
    if (!entry["achievements"].is_array()) {
        entry["achievements"] = nlohmann::ordered_json::array();
    }
    return entry;
}

} // namespace platform
