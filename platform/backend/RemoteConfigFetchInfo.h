#pragma once
#include "engine/core/CalendarClock.h"

namespace platform {

// What the remote-configuration service knows of its last fetch.
struct RemoteConfigFetchInfo {
    enum class Status { NoFetchYet, Success, Pending, Failure };
    enum class FailureReason { None, Throttled, Error };

    Status status = Status::NoFetchYet;
    FailureReason failureReason = FailureReason::None;
    // When a throttled client may fetch again.
    engine::CalendarClock::TimePoint throttledEnd{};
    // When the last successful fetch answered.
    engine::CalendarClock::TimePoint fetchTime{};
};

} // namespace platform
