/*
 * Takes a timed challenge from its offer to its payout. CheckTrigger stores the chosen challenge,
 * StartChallengeLevel clears the last attempt's counters and hands the level to the controller,
 * and the attempt then ends through CompleteChallengeLevel or through the time-up routine. Both
 * ends meet in GetChallengeCompleteData, which pays the attempt and builds the payload before the
 * end page is asked for. The level-finished flag, the challenge coins and the challenge-mode flag
 * are shared with other parts of the game, so the order in which they are set matters.
 */
#include "game/gameplay/ChallengeFlow.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitWhile.h"
#include "game/core/ActiveLevel.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelCompletion.h"
#include "game/gameplay/RemoteValue.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordJudge.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
const GameEvents::Keys kBackAndCoins = {HudKeys::kBack, HudKeys::kCoins};

} // namespace

ChallengeFlow::ChallengeFlow(GameController& controller) : controller(controller) {}

void ChallengeFlow::ReadRemoteValues(const RemoteConfigInitialize& config) {
    challengeTriggerData = config.GetRemoteDataClassValue<ChallengeTriggerData>("challenge_trigger_levels");
}

// --- What the rest of the game reads ---

int ChallengeFlow::GetActiveChallengeIndex() const {
    // A level without an entry gives 0, the same as a level whose entry is the first, so the
    // result cannot tell a caller whether there was a trigger. CheckTrigger therefore does its own
    // lookup.
    return static_cast<int>(challengeTriggerData.IndexOf(controller.LastCompletedLevelNumber()).value_or(0));
}

const std::string& ChallengeFlow::GetActiveChallengeID() const {
    // Static because a reference is returned: it must outlive the call when no challenge has been
    // chosen.
    static const std::string none;
    return triggeredChallengeLevel ? triggeredChallengeLevel->challengeID : none;
}

bool ChallengeFlow::IsPowerplayModeEnabled() const {
    return triggeredChallengeLevel && triggeredChallengeLevel->HasPowerPlay();
}

bool ChallengeFlow::IsCoinsPowerplayAllowed() const {
    return IsPowerplayModeEnabled() && triggeredChallengeLevel->IsCoinPowerPlay();
}

// --- The offer ---

bool ChallengeFlow::CheckTrigger(int completedLevelNumber) {
    if (!RemoteValue::Experiment("challenge_level_experiment")) {
        return false;
    }
    // The entry's position doubles as the level's position in the challenge pack, so it has to
    // exist in both. With 3 levels in the pack, a match at index 3 offers nothing.
    const std::optional<std::size_t> index = challengeTriggerData.IndexOf(completedLevelNumber);
    if (!index || *index >= controller.ChallengePack().LevelDatas().size()) {
        return false;
    }
    // A challenge without time on its clock would be lost before it began.
    if (challengeTriggerData.levelTime <= 0) {
        engine::Log::Warning(fmt::format("{}challenge \"{}\" has no level time; it is not offered", kTag,
                                         challengeTriggerData.levels[*index].challengeID));
        return false;
    }
    // The entry is copied, so remote values read later do not change the id or the power play of a
    // challenge already offered.
    triggeredChallengeLevel = challengeTriggerData.levels[*index];
    engine::Log::Debug(fmt::format("{}[CompleteLevel] level {} triggers challenge {}", kTag, completedLevelNumber,
                                   triggeredChallengeLevel->challengeID));
    return true;
}

// --- An attempt ---

void ChallengeFlow::StartChallengeLevel(bool hasSelectedPowerplay) {
    PackInfo& pack = controller.ChallengePack();
    // The level is looked up again from the last completed level, while the power play and the id
    // come from the choice CheckTrigger stored.
    const int index = GetActiveChallengeIndex();
    if (index >= static_cast<int>(pack.LevelDatas().size())) {
        engine::Log::Error(fmt::format("{}No challenge level {} to play", kTag, index));
        return;
    }
    // These resets come before the level starts, so that it begins with no coins and no continues
    // used from an earlier attempt, and with challenge mode already on.
    currentChallengeContinueCounter = 0;
    GameConstants::challengeLevelCoins = 0;
    GameEvents::ResetChallengeCoins();
    isPowerplayModeSelected = hasSelectedPowerplay;
    GameConstants::isChallengeModeActive = true;
    LevelData& level = pack.LevelDatas()[static_cast<std::size_t>(index)];
    // Every attempt starts on an empty board, a retry too.
    controller.LevelSaveDatas().erase(level.Id());
    controller.PerformStartLevel(pack, level, false);
}

void ChallengeFlow::OnChallengeLevelCompleted(ChallengeState state) {
    switch (state) {
    case ChallengeState::TimeUp:
        // A second time-up replaces the first routine. Two running side by side could both reach
        // EndTimeUp and end the attempt twice.
        controller.StopRoutine(timeUp);
        timeUp = controller.StartRoutine(TimeUpRoutine());
        break;
    case ChallengeState::Completed:
        engine::Log::Debug(std::string(kTag) + "Challenge Completed");
        break;
    case ChallengeState::Aborted:
        engine::Log::Debug(std::string(kTag) + "HasAborted Challenge Level");
        break;
    case ChallengeState::Resumed:
        break;
    }
}

// The clock has run out: whatever is still moving lands first, and a board completed meanwhile
// ends through its completion.
engine::Routine ChallengeFlow::TimeUpRoutine() {
    if (controller.PlayerSelectingHint()) {
        controller.EndPlayerSelectingHint();
    }
    // Taken before the waits so that EndTimeUp can tell whether the level was left or started anew
    // while they lasted.
    const int startCount = controller.LevelStartCount();
    co_await engine::WaitWhile([this] { return controller.IsFireworkLetterRevealActive(); });
    co_await engine::WaitWhile([this] { return controller.IsAnimatingLetters(); });
    co_await engine::WaitWhile([this] { return controller.IsStreakPanelActive(); });
    EndTimeUp(startCount);
}

void ChallengeFlow::EndTimeUp(int startCount) {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    // Quitting while the letters landed leaves nothing to end.
    if (!GameConstants::isChallengeModeActive || !inPlay || !controller.IsLevelInPlay(*inPlay, startCount)) {
        return;
    }
    // Set before the board check, so the level counts as finished on both paths. A complete board
    // returns here and leaves the payout to CompleteChallengeLevel.
    controller.Completion().SetLevelFinished(true);
    if (controller.IsBoardComplete(*inPlay)) {
        return;
    }
    if (SelectedLetters* letters = controller.LiveSelectedLetters()) {
        letters->SetCorrect();
    }
    // With a maximum of 2, the first and second time-ups offer a continue and the third goes to
    // the end page. A maximum of 0 goes there at once.
    if (currentChallengeContinueCounter < ChallengeMaxContinue()) {
        PopupManager* popups = PopupManager::Instance();
        if (popups != nullptr && popups->HasPopup(PopupIDs::challengeContinuePopup)) {
            GameEvents::DisableHudButtons(kBackAndCoins, false);
            // Counted when the popup is shown, not when the player accepts.
            ++currentChallengeContinueCounter;
            popups->Show(PopupIDs::challengeContinuePopup, RecordData(WordsNotFound()),
                         [this, life = controller.Token()](bool cancelled, const UIData&) {
                             // The popup can close after the controller is gone, and this object
                             // is reached through it, so the token is checked before anything here
                             // is touched.
                             if (life.Alive()) {
                                 OnChallengeContinuePopupClosed(cancelled);
                             }
                         });
            return;
        }
        engine::Log::Info(fmt::format("{}No \"{}\" popup to offer a continue", kTag, PopupIDs::challengeContinuePopup));
    }
    // Reached when no continues are left or the popup does not exist. The payload is an argument,
    // so the attempt is paid before the page is shown.
    currentChallengeContinueCounter = 0;
    ShowChallengeCompleteScreen(GetChallengeCompleteData(true));
}

// Cancelling ends the attempt and pays what was earned. Otherwise play goes on: the finished flag
// that EndTimeUp set is taken back, and the same HUD keys are sent with the opposite flag.
void ChallengeFlow::OnChallengeContinuePopupClosed(bool cancelled) {
    if (cancelled) {
        ShowChallengeCompleteScreen(GetChallengeCompleteData(true));
        return;
    }
    controller.Completion().SetLevelFinished(false);
    GameEvents::DisableHudButtons(kBackAndCoins, true);
}

void ChallengeFlow::CompleteChallengeLevel(const ActiveLevel&) {
    controller.Completion().SetLevelFinished(true);
    GameEvents::ChangeChallengeState(ChallengeState::Completed);
    GameEvents::DisableHudButtons(kBackAndCoins, false);
    // The payload is built while this call is made, so the payout happens now and not after the
    // routine's waits. A player who leaves during the animations has already been paid, and the
    // page still gets the balances from before the payout.
    controller.StartRoutine(ShowChallengeCompleteRoutine(GetChallengeCompleteData(true)));
}

// The payload is taken by value because the routine outlives the call that started it.
engine::Routine ChallengeFlow::ShowChallengeCompleteRoutine(ChallengeCompletePayload payload) {
    LevelCompletion& completion = controller.Completion();
    co_await engine::WaitWhile([this] { return controller.IsAnimatingLetters(); });
    co_await engine::WaitForSeconds(2.0f);
    co_await completion.WaitForStreakPanel();
    GameEvents::ShowChallengeCoinsUI(false);
    co_await completion.WaitForPraise();
    co_await engine::WaitForSeconds(1.0f);
    // Challenge mode may have ended during the waits. The page is then dropped, which costs the
    // player nothing since the payout is already done.
    if (!GameConstants::isChallengeModeActive) {
        co_return;
    }
    if (GameConstants::interstitialData.challengeEndscreen) {
        GameEvents::ShowInterstitial(nullptr, "challenge_finished");
    }
    ShowChallengeCompleteScreen(std::move(payload));
}

void ChallengeFlow::ShowChallengeCompleteScreen(ChallengeCompletePayload payload) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(ScreenIDs::challengeCompleteScreenID, RecordData(std::move(payload)));
        return;
    }
    engine::Log::Info(fmt::format("{}No screen manager to show \"{}\"", kTag, ScreenIDs::challengeCompleteScreenID));
}

// --- The payout ---

ChallengeCompletePayload ChallengeFlow::GetChallengeCompleteData(bool saveData) {
    ChallengeCompletePayload payload;
    payload.currentCoins = controller.Coins();
    payload.currentExpScore = controller.GamePoints();
    payload.collectedCoins = GameConstants::challengeLevelCoins;
    payload.wonExpScore = controller.Judge().CurrentScore();
    payload.hasSelectedPowerplay = isPowerplayModeSelected;
    payload.powerPlay = triggeredChallengeLevel ? triggeredChallengeLevel->powerPlay : std::string();
    payload.remainingWords = WordsNotFound();
    if (isPowerplayModeSelected) {
        if (IsCoinsPowerplaySelected()) {
            payload.collectedCoins *= 2;
        } else {
            payload.wonExpScore *= 2;
        }
    }
    // Coins decide a win, not words: a full board that earned 0 coins counts as lost, and a
    // timed-out one with 1 coin counts as won.
    const bool won = payload.collectedCoins > 0;
    if (saveData) {
        controller.GiveCoins(payload.collectedCoins);
        controller.AddIntelligence(payload.wonExpScore);
        ChallengeDBData statistics = Preferences::GetChallengeDBData();
        (won ? statistics.challengesWon : statistics.challengesLost) += 1;
        statistics.coinsWon += payload.collectedCoins;
        statistics.challengeExp += payload.wonExpScore;
        Preferences::SetChallengeDBData(statistics);
        // A pause on the end page must not pay the level again.
        controller.Completion().MarkRewardsPaid();
    }
    // Logged with or without saveData, unlike the statistics above.
    const platform::AnalyticsParameter challengeId("challenge_id", GetActiveChallengeID());
    GameEvents::LogAnalyticsEvent(won ? "challenge_success" : "challenge_failed", &challengeId);
    return payload;
}

// Without a level the answer is 0. With a level but no progress every word counts as missing; with
// 5 words on the board and 3 of them found, the result is 2.
int ChallengeFlow::WordsNotFound() const {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    const LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    if (level == nullptr) {
        return 0;
    }
    const std::vector<WordData>& words = level->Words();
    return static_cast<int>(std::count_if(words.begin(), words.end(), [progress](const WordData& word) {
        return progress == nullptr || std::find(progress->foundWords.begin(), progress->foundWords.end(),
                                                word.Word()) == progress->foundWords.end();
    }));
}

} // namespace PTQ
