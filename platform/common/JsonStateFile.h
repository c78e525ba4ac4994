#pragma once
#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

namespace platform {

// A stand-in's state kept whole in one file as a JSON object, read anew at every use and
// replaced whole (a new file moved over the old one), so the stand-ins of two devices on one
// server folder see each other's writes and a crash never leaves half a file. A file that is not
// a JSON object is moved aside to <file>.unreadable and logged, and the state starts empty.
// With no path the state lives in memory for the run.
class JsonStateFile {
public:
    // what: how the log names the file ("the games service's players").
    JsonStateFile(std::filesystem::path file, std::string tag, std::string what);

    // The object, empty when there is none yet.
    nlohmann::ordered_json Read() const;
    // False (logged, the old state kept) when it cannot be written.
    bool Write(const nlohmann::ordered_json& state);
    // Nothing has been written yet.
    bool Absent() const;
    const std::filesystem::path& Path() const { return file; }

private:
    void MoveAside() const;

    std::filesystem::path file;
    std::string tag;
    std::string what;
    nlohmann::ordered_json memory = nlohmann::ordered_json::object();
    bool written = false;
};

} // namespace platform
