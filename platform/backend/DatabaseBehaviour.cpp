/*
 * Builds the local database's settings from the "database" section of the platform file, with the
 * starting records and a separate outcome for reads, updates and removals. Fields start at their
 * defaults, and the database's path comes from the server folder, not from the section.
 */
#include "platform/backend/DatabaseBehaviour.h"
#include "platform/backend/DatabaseFile.h"

namespace platform {

namespace {

void ReadRecords(const PlatformSection& records, DatabaseBehaviour& behaviour) {
    if (records.Object() == nullptr) {
        return;
    }
    for (const auto& [accountId, record] : records.Object()->items()) {
        // A record that is not an object is left out with a warning, which keeps the rule that
        // each entry in records is an object.
        if (!record.is_object()) {
            records.Warn(accountId, "an object, the account's record");
            continue;
        }
        behaviour.records[accountId] = record;
    }
}

void ReadOutcome(const PlatformSection& section, std::string_view name, DatabaseBehaviour::Outcome& outcome) {
    using Outcome = DatabaseBehaviour::Outcome;
    section.ReadChoice(name,
                       {{"success", Outcome::Success},
                        {"failure", Outcome::Failure},
                        {"cancelled", Outcome::Cancelled},
                        {"silence", Outcome::Silence},
                        {"late", Outcome::Late}},
                       outcome);
}

} // namespace

DatabaseBehaviour DatabaseBehaviour::From(const PlatformFile& file, const std::filesystem::path& serverFolder) {
    DatabaseBehaviour behaviour;
    const PlatformSection section = file.Section("database", "[LocalDatabase]");
    ReadRecords(section.Section("records"), behaviour);
    ReadOutcome(section, "read", behaviour.read);
    ReadOutcome(section, "update", behaviour.update);
    ReadOutcome(section, "remove", behaviour.remove);
    section.ReadNonEmptyText("error", behaviour.error);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    section.ReadSeconds("lateSeconds", behaviour.lateSeconds);
    // DatabaseFile::In joins the folder and the name even when the folder is empty, which would
    // give a file in the working directory instead of a database in memory.
    if (!serverFolder.empty()) {
        behaviour.file = DatabaseFile::In(serverFolder).Path();
    }
    return behaviour;
}

} // namespace platform
