#pragma once
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "game/rewards/DailyRewardSettings.h"
#include "game/rewards/UIDailyRewardPopup.h"
#include "tests/game/rewards/LevelEndFixture.h"

namespace PTQ {

// The daily-reward popup as the game builds it, over the gameplay controller, the HUD bar with
// its coin counter and the popup manager, in English, on a calendar in Central European time (a
// zone rule with summer time, so no zone files are needed). A balance of 100, the tutorial done.
// The banner's requests are heard as "banner on" and "banner off".
struct DailyRewardFixture : LevelEndFixture {
    engine::Lifetime bannerLife;

    DailyRewardFixture();
    ~DailyRewardFixture() override;

    // The shipped remote defaults with a test's own values on top.
    void Build(const nlohmann::json& remote = nlohmann::json::object(), DailyRewardSettings settings = {});
    // The next run of the app: the popups made anew, the run's flags cleared.
    void Relaunch();

    UIDailyRewardPopup& DailyPopup() const;
    // The calendar reads this local time ("yyyy-MM-dd HH:mm:ss") from now on.
    void SetNow(const char* local);
    // What an earlier run left: the next tile, the day of the last claim and the streak.
    static void StoreClaims(int nextTile, const std::string& lastClaimDay, int streak);
    // Asks for the check as the start-up does; true when the popup opened.
    bool Check();
    // Taps today's tile, waits for continue and taps it, and waits until the popup has gone.
    bool Claim();
    // The tiles' states in row order: A(ctive), L(ocked), C(laimed), c(laiming).
    std::string States() const;
    UIDailyRewardItem& Tile(int index) const;

private:
    std::optional<std::string> previousZone;
};

} // namespace PTQ
