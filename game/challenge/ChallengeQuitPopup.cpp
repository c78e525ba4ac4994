/*
 * Asks whether to abandon a running challenge and carries out the answer. Yes goes to Quit, either
 * directly or after an interstitial, depending on GameConstants::interstitialData; Quit closes the
 * popup, returns to the main screen and ends challenge mode. No restarts the challenge clock and
 * closes. The quitting flag locks both buttons from the first yes until the next showing.
 */
#include "game/challenge/ChallengeQuitPopup.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupTuning.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

// Material Icons "timer_off".
constexpr const char* kTimerOffGlyph = "\uE426";

void LogWithChallenge(const std::string& eventName) {
    const GameController* controller = GameController::Instance();
    // Without a controller the event still goes out, with an empty id.
    const platform::AnalyticsParameter id("challenge_id", controller != nullptr ? controller->GetActiveChallengeID() : std::string());
    GameEvents::LogAnalyticsEvent(eventName, &id);
}

} // namespace

engine::Template ChallengeQuitPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is captured by value, because the builder can run long after the caller's
    // reference has gone.
    return engine::Template(std::string(PopupIDs::challengeQuitPopup), [tuning](engine::GameObject& root) {
        ChallengeQuitPopup& popup = root.AddComponent<ChallengeQuitPopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 1000.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kTimerOffGlyph);
        PopupLayout::Title(panel, "txt_challenge_quit_title");
        PopupLayout::Message(panel, "txt_challenge_quit_msg", 260.0f);
        engine::Button& stay = PopupLayout::Button(panel, "txt_challenge_quit_no", "secondaryButton", 240.0f, 150.0f);
        stay.gameObject().SetName("btn_no");
        stay.onClick.AddListener(popup.Token(), [&popup] { popup.OnNoClicked(); });
        engine::Button& leave = PopupLayout::Button(panel, "txt_challenge_quit_yes", "primaryButton", 80.0f, 130.0f);
        leave.gameObject().SetName("btn_yes");
        leave.onClick.AddListener(popup.Token(), [&popup] { popup.OnYesClicked(); });
    });
}

void ChallengeQuitPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    // Cleared on each showing; a flag left over from an earlier yes would leave both buttons dead.
    quitting = false;
    LogWithChallenge("challenge_quit_shown");
}

void ChallengeQuitPopup::OnYesClicked() {
    if (!IsShowing() || quitting) {
        return;
    }
    // Set before the ad is requested, so that neither a second yes nor a no can act while it is
    // up.
    quitting = true;
    if (!GameConstants::interstitialData.challengeQuit) {
        Quit();
        return;
    }
    // The popup may be destroyed while the ad runs; the token keeps the callback from using a dead
    // this.
    GameEvents::ShowInterstitial(
        [this, alive = Token()] {
            if (alive.Alive()) {
                Quit();
            }
        },
        "challenge_gameplay_quit");
}

void ChallengeQuitPopup::Quit() {
    Hide(false);
    SoundHandler::StopLoopSound();
    SoundHandler::PlayMusic(SoundType::BG_MUSIC, true);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(ScreenIDs::mainScreenID);
    }
    // Sent before isChallengeModeActive is cleared, so a handler that runs within this call still
    // finds the flag as it was.
    GameEvents::ChangeChallengeState(ChallengeState::Aborted);
    GameConstants::isChallengeModeActive = false;
    GameEvents::ShowChallengeCoinsUI(false);
    LogWithChallenge("challenge_quit_yes_clicked");
    // The challenge kept the screen awake.
    AppSleepHandler::ShouldSleep();
}

void ChallengeQuitPopup::OnNoClicked() {
    if (!IsShowing() || quitting) {
        return;
    }
    LogWithChallenge("challenge_quit_no_clicked");
    // Undoes the pause, so the attempt goes on with its clock running.
    GameEvents::PauseChallengeTimer(false);
    Hide(false);
}

} // namespace PTQ
