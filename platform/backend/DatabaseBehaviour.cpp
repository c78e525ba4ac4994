#include "platform/backend/DatabaseBehaviour.h"

namespace platform {

namespace {

void ReadRecords(const PlatformSection& records, DatabaseBehaviour& behaviour) {
    if (records.Object() == nullptr) {
        return;
    }
    for (const auto& [accountId, record] : records.Object()->items()) {
        if (!record.is_object()) {
            records.Warn(accountId, "an object, the account's record");
            continue;
        }
        behaviour.records[accountId] = record;
    }
}

} // namespace

DatabaseBehaviour DatabaseBehaviour::From(const PlatformFile& file) {
    DatabaseBehaviour behaviour;
    const PlatformSection section = file.Section("database", "[LocalDatabase]");
    ReadRecords(section.Section("records"), behaviour);
    section.ReadChoice("read",
                       {{"answer", ReadOutcome::Answer}, {"error", ReadOutcome::Error}, {"silence", ReadOutcome::Silence}},
                       behaviour.read);
    section.ReadNonEmptyText("error", behaviour.error);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
