#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include "platform/backend/DatabaseTree.h"

namespace platform {

// The local database server's content on disk: the whole tree in one JSON file of the server
// folder, which every device playing against that folder shares. Each save writes a new file
// beside the old one and moves it over, so a crash leaves the old tree or the new, never half.
class DatabaseFile {
public:
    explicit DatabaseFile(std::filesystem::path file) : file(std::move(file)) {}
    // The database file of a server folder.
    static DatabaseFile In(const std::filesystem::path& serverFolder);

    // The tree the file holds; none when there is no file. A file that is not a JSON object is
    // moved aside to <file>.unreadable and logged, and holds none either. error says why a
    // file that is there could not be opened; the file is then left as it is.
    std::optional<DatabaseTree> Load(std::string& error) const;
    // What the file holds, touching nothing on disk: for checks from outside the server.
    std::optional<DatabaseTree> Peek() const;
    // False, with error set and the old file kept, when it cannot be written.
    bool Save(const DatabaseTree& tree, std::string& error) const;

    const std::filesystem::path& Path() const { return file; }

private:
    std::filesystem::path file;
};

} // namespace platform
