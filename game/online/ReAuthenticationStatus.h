#pragma once

namespace PTQ {

// Where proving the player again, before another deletion attempt, stands.
enum class ReAuthenticationStatus { Waiting = 0, Failed = 1, Succeeded = 2 };

} // namespace PTQ
