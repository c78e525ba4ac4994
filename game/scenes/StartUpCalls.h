#pragma once
#include <string_view>

namespace PTQ {

// What entering the game asks of the long-lived services: the purchase service's start and the
// achievements list. A service that is missing is named in the log and skipped.
class StartUpCalls {
public:
    static constexpr std::string_view TAG = "[StartUp]";

    static void InitIAP();
    static void ShowAchievementsUI();
    // Shows the home page.
    static void ShowMain();
};

} // namespace PTQ
