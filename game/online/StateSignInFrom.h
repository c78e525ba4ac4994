#pragma once
#include <string_view>

namespace PTQ {

// Where a sign-in was started; the sign-in analytics report it as "coming_from".
enum class StateSignInFrom { Auto = 0, Settings = 1, Achievements = 2 };

// "Auto", "Settings" or "Achievements", as logs and analytics name it.
constexpr std::string_view ToString(StateSignInFrom from) {
    switch (from) {
        case StateSignInFrom::Settings:
            return "Settings";
        case StateSignInFrom::Achievements:
            return "Achievements";
        case StateSignInFrom::Auto:
            break;
    }
    return "Auto";
}

} // namespace PTQ
