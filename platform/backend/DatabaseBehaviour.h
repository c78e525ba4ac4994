#pragma once
#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the backend's local database behaves: the "database" section of the platform file
// (format in platform/README.md). Left out, every request succeeds quickly and a new server
// holds no records.
struct DatabaseBehaviour {
    // How a request ends once it reaches the server. A silent or late write is still applied in
    // its turn: only its answer never comes, or comes after lateSeconds.
    enum class Outcome { Success, Failure, Cancelled, Silence, Late };

    // The cloud records by account id, each an object, put under "au/<id>" on a server that has
    // no database file yet.
    nlohmann::ordered_json records = nlohmann::ordered_json::object();
    Outcome read = Outcome::Success;
    Outcome update = Outcome::Success;
    Outcome remove = Outcome::Success;
    // Why a failing request failed.
    std::string error = "the database is unavailable";
    // From the moment a request goes out (the device online) to its effect and answer.
    double latencySeconds = 0.3;
    // From a late request's effect to its answer: past the game's time limit.
    double lateSeconds = 15.0;
    // The server's database file; empty keeps the database in memory for the run.
    std::filesystem::path file;

    // The database file is serverFolder/database.json; an empty folder keeps it in memory.
    static DatabaseBehaviour From(const PlatformFile& file, const std::filesystem::path& serverFolder = {});
};

} // namespace platform
