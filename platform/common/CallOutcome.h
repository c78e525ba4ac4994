#pragma once
#include <optional>
#include <string>
#include <string_view>
#include "platform/common/PlatformSection.h"

namespace platform {

// How one kind of call to a stand-in ends, as its member of the platform file says (format in
// platform/README.md): by name ("failure"), or as an object naming it with the failure's message
// or the late answer's seconds ({"outcome": "late", "seconds": 20}).
struct CallOutcome {
    enum class Kind { Success, Failure, Cancelled, Silence, Late };

    // Past every time limit the game puts on an outside service.
    static constexpr double kLateSeconds = 12.0;

    Kind kind = Kind::Success;
    // Why a failing call failed.
    std::string message;
    // When a late answer comes: a success, after this many seconds instead of the latency.
    double lateSeconds = kLateSeconds;

    // The call does what it was asked (a late answer too).
    bool Succeeds() const { return kind == Kind::Success || kind == Kind::Late; }
    // Seconds before the answer; nothing when it never comes.
    std::optional<double> Delay(double latencySeconds) const;

    // The member `name` over `fallback`, whose message a failure without one of its own keeps.
    static CallOutcome Read(const PlatformSection& section, std::string_view name, CallOutcome fallback);
    // A call that succeeds; a failure scripted over it without a message of its own says this one.
    static CallOutcome Healthy(std::string failureMessage);
};

} // namespace platform
