#pragma once
#include <string_view>

namespace PTQ {

// What entering the game asks of the long-lived services: the purchase service's start, and
// what the game does not have in this build, which says so in the log and does the least the
// start-up needs of it.
class StartUpCalls {
public:
    static constexpr std::string_view TAG = "[StartUp]";

    static void InitIAP();
    static void ShowAchievementsUI();
    // Shows the home page.
    static void ShowMain();
};

} // namespace PTQ
