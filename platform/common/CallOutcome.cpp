#include "platform/common/CallOutcome.h"

namespace platform {

namespace {

void ReadKind(const PlatformSection& section, std::string_view name, CallOutcome::Kind& kind) {
    using Kind = CallOutcome::Kind;
    section.ReadChoice(name,
                       {{"success", Kind::Success},
                        {"failure", Kind::Failure},
                        {"cancelled", Kind::Cancelled},
                        {"silence", Kind::Silence},
                        {"late", Kind::Late}},
                       kind);
}

} // namespace

// With a latency of 0.5 and lateSeconds of 20, a late call waits 20 seconds, not 20.5; success,
// failure and cancellation wait 0.5.
std::optional<double> CallOutcome::Delay(double latencySeconds) const {
    if (kind == Kind::Silence) {
        return std::nullopt;
    }
    return kind == Kind::Late ? lateSeconds : latencySeconds;
}

CallOutcome CallOutcome::Read(const PlatformSection& section, std::string_view name, CallOutcome fallback) {
    const nlohmann::ordered_json* value = section.Member(name);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_object()) {
        ReadKind(section, name, fallback.kind);
        return fallback;
    }
    const PlatformSection details = section.Section(name);
    // Without an outcome the whole object is refused, so its message and seconds are not read
    // either.
    if (details.Member("outcome") == nullptr) {
        section.Warn(name, "an outcome's name, or an object with its \"outcome\"");
        return fallback;
    }
    ReadKind(details, "outcome", fallback.kind);
    details.ReadNonEmptyText("message", fallback.message);
    details.ReadSeconds("seconds", fallback.lateSeconds);
    return fallback;
}

CallOutcome CallOutcome::Healthy(std::string failureMessage) {
    CallOutcome outcome;
    outcome.message = std::move(failureMessage);
    return outcome;
}

} // namespace platform
