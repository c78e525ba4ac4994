#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "platform/common/JsonStateFile.h"

namespace platform {

// The games service's side: its players by name, each with the achievements they unlocked in
// the order they did, in the server folder's games_players.json. Two devices on one server
// folder meet the same players.
class GamesPlayers {
public:
    // An empty folder keeps the players in memory for the run.
    explicit GamesPlayers(const std::filesystem::path& serverFolder);

    // Makes the player's account when there is none.
    void Join(const std::string& player);
    std::vector<std::string> Achievements(const std::string& player) const;
    // Adds the achievement to the player's, once; false when it could not be kept.
    bool Unlock(const std::string& player, const std::string& achievementId);

private:
    // The player's entry in the state, made when missing.
    static nlohmann::ordered_json& Entry(nlohmann::ordered_json& state, const std::string& player);

    JsonStateFile file;
};

} // namespace platform
