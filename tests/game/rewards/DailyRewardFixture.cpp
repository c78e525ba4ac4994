/*
 * Sets up the daily-reward popup for tests and plays the player's part in it. Build comes first,
 * then StoreClaims and SetNow prepare the saved progress and the clock, Check asks for the popup,
 * and Claim taps through it. Two flags in GameConstants carry the state of one app run: the
 * constructor, the destructor and Relaunch clear both, while the saved preferences outlive a
 * Relaunch.
 */
#include "tests/game/rewards/DailyRewardFixture.h"
#include <cstdlib>
#include <ctime>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/CoinController.h"
#include "game/rewards/DailyRewardLayout.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/ui/BannerService.h"
#include "game/ui/PopupIDs.h"

namespace PTQ {

namespace {

// A POSIX zone rule: one hour ahead of UTC, with summer time from the last Sunday in March to the
// last Sunday in October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace

DailyRewardFixture::DailyRewardFixture() {
    // The old zone is copied before setenv replaces it, since the pointer from getenv may not
    // outlive that call.
    if (const char* zone = std::getenv("TZ")) {
        previousZone = zone;
    }
    setenv("TZ", kCentralEurope, 1);
    tzset();
    GameConstants::isDailyRewardFinished = false;
    GameConstants::dailyRewardCheckedAlready = false;
}

DailyRewardFixture::~DailyRewardFixture() {
    GameConstants::isDailyRewardFinished = false;
    GameConstants::dailyRewardCheckedAlready = false;
    GameConstants::shouldSave = false;
    if (previousZone) {
        setenv("TZ", previousZone->c_str(), 1);
    } else {
        // A zone that was unset before is removed again, because an empty TZ is not the same as
        // none.
        unsetenv("TZ");
    }
    // The C library takes up the changed variable through tzset.
    tzset();
}

void DailyRewardFixture::Build(const nlohmann::json& remote, DailyRewardSettings settings) {
    PopupManager::RegisterTemplate(std::string(PopupIDs::dailyReward), DailyRewardLayout::MakeTemplate(std::move(settings)));
    LevelFlowFixture::Build(remote, {"main", "game"}, {});
    bar = UIHudBar::MakeTemplate().Instantiate(nullptr).GetComponent<UIHudBar>();
    screens->SetHud(bar->Token(), [this](bool shown) { bar->ShowHUD(shown); });
    BannerService::Install(bannerLife.Token(), {[] { return true; }, [this](bool shown) {
                                                    heard.events.push_back(shown ? "banner on" : "banner off");
                                                }});
    // The balance and the counter's text have separate setters, so both are given 100 and start
    // out equal.
    controller->SetCoins(100);
    CoinController::Instance()->SetCoinsText(100);
    app.RunFrames(1);
}

// The old manager is destroyed, so a popup or tile reference taken before this call must not be
// used after it. Preferences, the clock and the log of events stay as they were.
void DailyRewardFixture::Relaunch() {
    engine::GameObject::Destroy(popups->gameObject());
    app.RunFrames(1);
    GameConstants::isDailyRewardFinished = false;
    GameConstants::dailyRewardCheckedAlready = false;
    popups = &MakePopupManager();
}

UIDailyRewardPopup& DailyRewardFixture::DailyPopup() const {
    for (const PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == PopupIDs::dailyReward) {
            return *static_cast<UIDailyRewardPopup*>(info.popup);
        }
    }
    throw std::runtime_error("no daily-reward popup");
}

void DailyRewardFixture::SetNow(const char* local) {
    const auto moment = engine::DateText::Parse(local);
    // A fatal assertion leaves only this function: the test goes on with the clock unchanged.
    ASSERT_TRUE(moment.has_value()) << local;
    engine::CalendarClock::Set(*moment);
}

void DailyRewardFixture::StoreClaims(int nextTile, const std::string& lastClaimDay, int streak) {
    Preferences::SetLastDailyRewardCount(nextTile);
    Preferences::SetLastDailyRewardDate(lastClaimDay);
    Preferences::SetDailyRewardStreakNum(streak);
}

bool DailyRewardFixture::Check() {
    // Clearing this flag lets a test see whether the check set it. The other flag,
    // dailyRewardCheckedAlready, is left alone, so a second call in one run meets it as the first
    // left it.
    GameConstants::isDailyRewardFinished = false;
    GameEvents::CheckDailyRewards();
    app.RunFrames(1);
    return DailyPopup().IsShowing();
}

// Gives false when no tile is active or a wait runs out, so tests assert on the result. The waits
// allow 5 s for the tile, 10 s for continue and 3 s for the finished flag.
bool DailyRewardFixture::Claim() {
    int active = -1;
    for (std::size_t index = 0; index < DailyPopup().Items().size(); ++index) {
        if (DailyPopup().Items()[index]->State() == DailyRewardClaimState::Active) {
            active = static_cast<int>(index);
        }
    }
    if (active < 0 || !app.RunUntil([&] { return Tappable(Tile(active).gameObject()); }, 5.0)) {
        return false;
    }
    Tap(Tile(active).gameObject());
    const engine::GameObject& next = DailyPopup().continueBtnCG->gameObject();
    if (!app.RunUntil([&] { return Tappable(next); }, 10.0)) {
        return false;
    }
    Tap(next);
    return app.RunUntil([] { return GameConstants::isDailyRewardFinished; }, 3.0);
}

std::string DailyRewardFixture::States() const {
    std::string states;
    for (const UIDailyRewardItem* item : DailyPopup().Items()) {
        switch (item->State()) {
        case DailyRewardClaimState::Active: states += 'A'; break;
        case DailyRewardClaimState::Locked: states += 'L'; break;
        case DailyRewardClaimState::Claimed: states += 'C'; break;
        case DailyRewardClaimState::Claiming: states += 'c'; break;
        }
    }
    return states;
}

UIDailyRewardItem& DailyRewardFixture::Tile(int index) const {
    // The bounds-checked at() throws for a bad index, including a negative one, which becomes a
    // huge value in the cast.
    return *DailyPopup().Items().at(static_cast<std::size_t>(index));
}

} // namespace PTQ
