#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace PTQ {

// Decides where the player starts: waits for the ad consent, then, online, for a running
// backend sign-in and the account's cloud record, and settles which progress the device keeps
// (its own, the cloud's, or the player's choice). Then it enters the tutorial or, through the
// starting-up routine, the game. The check runs again on every StartCheckingProgress.
class GameProgressHandler : public engine::Component {
public:
    static constexpr std::string_view TAG = "[ProgressHandler]";

    // Enters the game: state Game, the home page with the HUD, the interstitial countdown and
    // the purchase service.
    void StartGameplay();
    // "game_start" with the online status, user type, sign-in state, hour and weekday.
    static void LogGameStartEvent();

private:
    void Awake() override;
    void OnDestroy() override;

    void CheckProgress();
    engine::Routine WaitAndCheckRegisteredUser();
    void NotSignedIn();
    void FetchUserProgress();
    void OnProgressFetched(const std::optional<nlohmann::json>& data, const std::optional<std::string>& error);
    void OnProgressFoundSuccess(const nlohmann::json& record);
    void RestoreOnUnlinkedDevice(const nlohmann::json& record);
    void OnNewUserCreated();
    void OnUserCheckFailed(const std::string& error);
    bool WipeIfAnotherAccount();
    void ClearLogin();
    void FinishCheck();
    void ShowPendingAchievements();
    engine::Routine StartingUp();

    // Set while the local progress of another account is wiped, so the wipe's own request for
    // a check is not heard.
    bool wipingAnotherAccount = false;
};

} // namespace PTQ
