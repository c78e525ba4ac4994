#pragma once
#include <string>
#include <nlohmann/json.hpp>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the backend's local database behaves: the "database" section of the platform file
// (format in platform/README.md). Left out, it answers quickly and holds no records.
struct DatabaseBehaviour {
    enum class ReadOutcome { Answer, Error, Silence };

    // The cloud records by account id, each an object; the database keeps them under "au/<id>".
    nlohmann::ordered_json records = nlohmann::ordered_json::object();
    ReadOutcome read = ReadOutcome::Answer;
    // Why a failing read failed.
    std::string error = "the database is unavailable";
    double latencySeconds = 0.3;

    static DatabaseBehaviour From(const PlatformFile& file);
};

} // namespace platform
