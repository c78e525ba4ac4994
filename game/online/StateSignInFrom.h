#pragma once

namespace PTQ {

// Where a sign-in was started; the sign-in analytics report it as "coming_from".
enum class StateSignInFrom { Auto = 0, Settings = 1, Achievements = 2 };

} // namespace PTQ
