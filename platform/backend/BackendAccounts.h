#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "platform/common/JsonStateFile.h"

namespace platform {

// The backend's side of its sign-in: the account id of each games player, made at the player's
// first sign-in ("local-player-<n>", never one given before) and kept in the server folder's
// auth_accounts.json, so every device on that folder signs the player in to the same account.
class BackendAccounts {
public:
    using Seeds = std::vector<std::pair<std::string, std::string>>;

    // seeds: the ids (by player) of a backend that gave some before this server folder held
    // any; they count only while the folder holds no accounts file. An empty folder keeps the
    // accounts in memory for the run.
    BackendAccounts(const std::filesystem::path& serverFolder, Seeds seeds);

    // The player's id; empty when the player has none.
    std::string IdOf(const std::string& player) const;
    // The player's id, made when there is none; empty when it could not be kept.
    std::string IdFor(const std::string& player);
    // Forgets the player's id; false when it could not be written.
    bool Remove(const std::string& player);

private:
    nlohmann::ordered_json State() const;

    JsonStateFile file;
    Seeds seeds;
};

} // namespace platform
