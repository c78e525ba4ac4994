/*
 * Settles a level once its board has been judged full: coins and points are paid, the saved
 * progress is dropped, and an end page or the next level follows. A check routine waits for the
 * letters to land, then ProcessLevelCompleteData picks the tutorial, challenge or normal path. The
 * first two of the normal and tutorial steps are paying and building a payload, and a popup
 * routine then waits out the praise before it shows the page. The flag hasLevelCompleteCoinsAdded
 * is shared by these paths and keeps a level from being settled twice. The second half finds the
 * level to play next and starts it, after a download if its chapter needs one.
 */
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/text/CodePoints.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/CongratulatoryTextHandler.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoard.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
const GameEvents::Keys kBackAndCoins = {"btn_back", "btn_coins"};

// A chapter played through without a break (or with powerups all the way) earns its
// achievement once; the run ends with the chapter either way.
void SettleChapterAchievement(std::string_view id, bool running, std::string_view logLine, void (*endRun)(bool)) {
    if (Preferences::IsAchievementUnlocked(id)) {
        return;
    }
    engine::Log::Debug(fmt::format("{}{}{}", kTag, logLine, running));
    if (!running) {
        return;
    }
    engine::Log::Info(fmt::format("{}No achievements service to unlock {}", kTag, id));
    endRun(false);
}

} // namespace

// The check waits for the letters to land, so the board is judged as the player sees it.
engine::Routine GameController::WaitAndCheckLevelComplete(ActiveLevel level) {
    Note("[CompleteLevel] checking:");
    // The board is judged before the waits, and isLevelFinished is raised at once. A save that
    // comes while the letters are still flying can then pay the level through
    // CreditFinishedLevelBeforeSave.
    const bool boardCompleted = IsBoardComplete(level);
    if (boardCompleted) {
        isLevelFinished = true;
    }
    Note(fmt::format("[CompleteLevel] :{}", boardCompleted));
    // The back and coin buttons stay locked through the waits. An incomplete board gets them back
    // in ProcessLevelCompleteData; a complete one keeps them locked until the game page is left.
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, false);
    co_await engine::WaitWhile([this] { return IsAnimatingLetters(); });
    co_await engine::WaitForSeconds(1.0f);
    // The same level, even when restored progress gave it a new record meanwhile.
    const bool sameLevel = currentActiveLevel && currentActiveLevel->levelData == level.levelData;
    // Both facts are tested after the waits, because either may have changed: a save may have
    // settled the level already, or another level may have become current.
    if (!hasLevelCompleteCoinsAdded && sameLevel) {
        ProcessLevelCompleteData(boardCompleted);
    }
}

void GameController::ProcessLevelCompleteData(bool boardCompleted) {
    Note(fmt::format("[CompleteLevel] ProcessLevelCompleteData:{}", boardCompleted));
    if (!boardCompleted) {
        GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
        return;
    }
    if (hasLevelCompleteCoinsAdded || !currentActiveLevel || currentActiveLevel->levelData == nullptr) {
        return;
    }
    // A copy is handed on. It shares the progress record with currentActiveLevel, but clearing the
    // pointer in one does not clear it in the other.
    ActiveLevel level = *currentActiveLevel;
    // The tutorial test comes first, so a tutorial level takes its own path whatever the challenge
    // flag says, and does not reach the normal payment.
    if (!Preferences::IsTutorialCompleted()) {
        CompleteTutorialLevel(level);
    } else if (GameConstants::isChallengeModeActive) {
        hasLevelCompleteCoinsAdded = true;
        Seam(fmt::format("[CompleteLevel] challenge level {} completed; challenge levels pay nothing here",
                         level.levelData->Id()));
    } else {
        CompleteLevel(level);
    }
}

void GameController::CompleteLevel(ActiveLevel& level) {
    if (hasLevelCompleteCoinsAdded || level.levelData == nullptr || level.packInfo == nullptr) {
        return;
    }
    // Set first: a pause or a later check finds the level paid.
    hasLevelCompleteCoinsAdded = true;
    GameEvents::FinishGameplay();
    GameEvents::ChangeInteractionGameplayBtns(false, false);
    claimedCoins = ClaimedCoins{};
    const bool replay = GameConstants::isReplayingLevel;
    // A replay adds nothing to the score: currentScore is zeroed here, and AddIntelligence is
    // called on the other branch alone.
    if (replay) {
        currentScore = 0;
    }
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, false);
    GameConstants::isPowerupActive = false;

    // The bonus word count must be read before ForgetProgress erases the record that holds it.
    // With 3 bonus words and a remote value of 5 the bonus is 15 coins; without a record it is 0.
    const int bonusWords = level.levelSaveData != nullptr ? level.levelSaveData->extraWords : 0;
    const int bonusCoins = bonusWords > 0 ? bonusWords * RemoteInt("extra_word_coins") : 0;
    // Both totals are taken before the payments below, because the end page counts up from them.
    const int balanceBefore = coins;
    const int pointsBefore = gamePoints;
    // The maximum keeps a replay from lowering the number: with 40 as the last completed level,
    // replaying level 12 leaves it at 40.
    lastCompletedLevelNumber = std::max(lastCompletedLevelNumber, level.levelData->GameLevelNumber());
    ForgetProgress(*level.levelData);
    // ForgetProgress clears the pointers held by the controller, not this copy. It travels in the
    // payload and would otherwise still refer to the erased record.
    level.levelSaveData = nullptr;

    PackInfo& pack = *level.packInfo;
    const std::string chapterInfo = ChapterInfo(pack);
    bool chapterCompleted = false;
    int levelReward = 0;
    CoinsData tallies = Preferences::OtherCoinsData();
    if (replay) {
        if (bonusCoins > 0) {
            GiveCoins(bonusCoins);
        }
    } else {
        Note("[CompleteLevel] no challenge trigger levels to check; no challenge is offered");
        GameEvents::TextParameters achieved;
        achieved.Set("af_level", std::to_string(level.levelData->GameLevelNumber()));
        GameEvents::SendAFEvent("af_level_achieved", achieved);
        chapterCompleted = IsPackCompleted(pack);
        if (chapterCompleted) {
            // The last level of a chapter pays the drawn reward in place of coins_per_level, not
            // on top of it. The two are also tallied apart, as scratchCard and levelReward.
            levelReward = scratchCardRewards.DrawReward();
            SettleChapterAchievement("achievement_streak_master", Preferences::IsChapterStreakRunning(),
                                     "[Achievement] chapter streak is running:",
                                     &Preferences::SetIsChapterStreakRunning);
            SettleChapterAchievement("achievement_super_power", Preferences::IsChapterPowerupStreakRunning(),
                                     "[Achievement] chapter powerup streak is running:",
                                     &Preferences::SetIsChapterPowerupStreakRunning);
            GiveCoins(bonusCoins);
            GiveCoins(levelReward);
            tallies.scratchCard += levelReward;
            GameConstants::chapterCompleteReward = levelReward;
            GameEvents::TextParameters chapter;
            chapter.Set("level_num", std::to_string(lastCompletedLevelNumber));
            chapter.Set("chapter_num", std::to_string(pack.PackNumber()));
            chapter.Set("chapter_name", pack.packName);
            chapter.Set("reward_value", std::to_string(levelReward));
            chapter.Set("chapter_info", chapterInfo);
            GameEvents::LogAnalyticsEvent("chapter_completed", chapter);
        } else {
            levelReward = RemoteInt("coins_per_level");
            GiveCoins(bonusCoins);
            GiveCoins(levelReward);
            tallies.levelReward += levelReward;
        }
        AddIntelligence(currentScore);
    }
    tallies.extraWords += bonusCoins;
    Preferences::SetOtherCoinsData(tallies);

    // Before and after each payment, as the end screen counts them up: on a chapter's last level
    // the bonus coins come first, elsewhere the level reward does.
    const int rewardFrom = replay ? 0 : (chapterCompleted ? balanceBefore + bonusCoins : balanceBefore);
    const int rewardTo = replay ? 0 : rewardFrom + levelReward;
    const bool paidBonus = !replay || bonusCoins > 0;
    // The page receives these values by position, so their order and types are a contract.
    // ShowLevelCompletePopup itself reads entry 1 as the replay flag and entry 11 as the chapter
    // flag, and std::any_cast throws if the stored type is not bool.
    std::vector<std::any> payload = {
        level,
        replay,
        pointsBefore,
        replay ? 0 : currentScore,
        rewardFrom,
        rewardTo,
        replay ? 0 : levelReward,
        paidBonus ? balanceBefore : 0,
        paidBonus ? balanceBefore + bonusCoins : 0,
        bonusCoins,
        IsLastLevel(*level.levelData),
        chapterCompleted,
        false,
    };
    // The copy is kept before the payload is moved into the popup routine, which leaves the local
    // vector without its values.
    lastCompletionPayload = payload;

    GameEvents::TextParameters completed;
    completed.Set("level_num", std::to_string(lastCompletedLevelNumber));
    completed.Set("chapter_info", chapterInfo);
    completed.Set("game_type", currentGameType);
    GameEvents::LogAnalyticsEvent("level_completed", completed);
    StartRoutine(ShowLevelCompletePopup(std::move(payload)));
}

// Besides erasing the record, this clears the pointers that the current and last played levels may
// hold to it. Levels are matched by address, so the argument must be the same LevelData object
// they refer to. A current level with no record is what IsInPlay later takes for a completed one.
void GameController::ForgetProgress(const LevelData& level) {
    levelSaveDatas.erase(level.Id());
    for (std::optional<ActiveLevel>* held : {&currentActiveLevel, &lastPlayedLevel}) {
        if (*held && (*held)->levelData == &level) {
            (*held)->levelSaveData = nullptr;
        }
    }
}

// The payload is taken by value, so the routine owns it across its waits, long after the caller
// has returned.
engine::Routine GameController::ShowLevelCompletePopup(std::vector<std::any> payload) {
    co_await engine::WaitWhile([this] { return IsAnimatingLetters(); });
    co_await engine::WaitForSeconds(1.0f);
    co_await WaitForPraise();
    co_await engine::WaitForSeconds(0.5f);
    const bool replay = std::any_cast<bool>(payload[1]);
    const InterstitialData& interstitials = GameConstants::interstitialData;
    // At most one interstitial is requested, and replays and first runs have separate switches. It
    // is requested before the end page is shown.
    if (!replay && interstitials.regularGameplayEndscreen) {
        GameEvents::ShowInterstitial(nullptr, "gameplay_finished");
    } else if (replay && interstitials.replayEndscreen) {
        GameEvents::ShowInterstitial(nullptr, "replay_gameplay_finished");
    }
    if (HasScreen(ScreenIDs::levelCompletedScreenID)) {
        // The payload is moved on this branch alone, which then returns, so entry 11 is still
        // intact for the path below.
        ScreenManager::Instance()->Show(ScreenIDs::levelCompletedScreenID, std::move(payload));
        co_return;
    }
    Seam(fmt::format("No \"{}\" page; going on to the next level", ScreenIDs::levelCompletedScreenID));
    // That page would count the balance up to what was paid; without it the counter shows it now.
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(coins);
    }
    LeaveGamePage();
    OnLevelCompletePlayNextClicked(std::any_cast<bool>(payload[11]));
}

engine::Routine GameController::WaitForPraise() {
    if (congratulatoryTextHandler == nullptr) {
        co_return;
    }
    // The handler lives on the board, which a scene teardown may free first. The lambda holds
    // the token by reference: a temporary with a non-trivial member inside a co_await is
    // destroyed twice by this compiler.
    const engine::LifetimeToken praiseLife = congratulatoryTextHandler->Token();
    // The token is tested first: once the handler is gone the condition turns false without
    // touching the pointer, and the wait ends.
    co_await engine::WaitWhile([this, &praiseLife] {
        return praiseLife.Alive() && congratulatoryTextHandler->isAnimationActive();
    });
}

void GameController::CompleteTutorialLevel(ActiveLevel& level) {
    if (hasLevelCompleteCoinsAdded) {
        return;
    }
    hasLevelCompleteCoinsAdded = true;
    // The payload is built before the counter goes up. From a counter of 0 it carries 2, the level
    // after the one now being completed, and the counter then becomes 1. The welcome bonus is
    // passed along as an amount; nothing is credited in this method.
    std::vector<std::any> payload = {currentScore, RemoteInt("welcome_bonus_coins"), lastCompletedLevelNumber + 2};
    ++lastCompletedLevelNumber;
    if (level.levelData != nullptr) {
        ForgetProgress(*level.levelData);
        level.levelSaveData = nullptr;
    }
    GameEvents::LogAnalyticsEvent("tutorial_completed");
    lastCompletionPayload = payload;
    StartRoutine(ShowTutorialLevelCompletePopup(std::move(payload)));
}

engine::Routine GameController::ShowTutorialLevelCompletePopup(std::vector<std::any> payload) {
    co_await engine::WaitForSeconds(0.5f);
    if (currentBoard != nullptr) {
        currentBoard->ActivateAllCells();
    }
    co_await WaitForPraise();
    co_await engine::WaitForSeconds(0.5f);
    if (HasScreen(ScreenIDs::tutorialLevelCompleteScreenID)) {
        ScreenManager::Instance()->Show(ScreenIDs::tutorialLevelCompleteScreenID, std::move(payload));
        co_return;
    }
    // That page would mark the tutorial done before its "Next"; without it the game goes on.
    Seam(fmt::format("No \"{}\" page; the tutorial is done and the next level starts",
                     ScreenIDs::tutorialLevelCompleteScreenID));
    // Until this is set, OnWordSelected and ProcessLevelCompleteData keep taking the tutorial
    // path, so it has to come before the next level starts.
    Preferences::SetIsTutorialCompleted(true);
    LeaveGamePage();
    OnLevelCompletePlayNextClicked(false);
}

// An end page leaves the back and coin buttons usable and hidden, and takes the game page's
// place until its "Next". Without one the controller does both, so the next level shows the game
// page afresh instead of finding it still up.
void GameController::LeaveGamePage() {
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
    GameEvents::DisableHudButtons(kBackAndCoins, false);
    ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr && screens->IsScreenActive(ScreenIDs::gameScreenID)) {
        screens->HideScreen(ScreenIDs::gameScreenID);
    }
}

void GameController::AddIntelligence(int value) {
    const int before = gamePoints;
    gamePoints += value;
    Note(fmt::format("[Intelligence]:{}-adding:{}-finalVal:{}", before, value, gamePoints));
}

void GameController::OnLevelCompletePlayNextClicked(bool chapterCompleted) {
    Note("PlayNextLevel CLicked");
    if (!currentActiveLevel) {
        Note("No level in play to go on from");
        return;
    }
    // The copy keeps the argument steady even if currentActiveLevel is replaced while the next
    // level is being started.
    const ActiveLevel level = *currentActiveLevel;
    PlayNextLevel(level, chapterCompleted);
}

void GameController::PlayNextLevel(const ActiveLevel& level, bool chapterCompleted) {
    PackInfo* pack = nullptr;
    int index = 0;
    if (!GetNextLevel(level, pack, index)) {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Home();
        } else {
            Seam("No screen manager to go home after the last level");
        }
        return;
    }
    // GetNextLevel has returned true, so the index is below the size of this chapter's level list,
    // or is 0 in a chapter that has levels.
    const LevelData& next = pack->LevelDatas()[static_cast<std::size_t>(index)];
    if (NotConnectedToInternet(next.GameLevelNumber())) {
        return;
    }
    if (pack->CanLoadChapter()) {
        StartLevel(*pack, index, chapterCompleted);
        return;
    }
    // The download callback reads both fields, so they are stored before the screen that may call
    // it is opened.
    pendingLevelIndex = index;
    pendingChapterCompletedTran = chapterCompleted;
    GameConstants::AssetLoadingFrom = "loading_from_next_level";
    // The download can outlast the controller. The captured token is checked before the member
    // call, so a late result is dropped.
    ShowDownloadingScreen(*pack, [this, life = Token()](bool cancelled, const UIData& result) {
        if (life.Alive()) {
            OnPlayNextAfterDownloadCompleted(cancelled, result);
        }
    });
}

void GameController::OnPlayNextAfterDownloadCompleted(bool cancelled, const UIData&) {
    if (cancelled || pendingPackInfo == nullptr) {
        return;
    }
    StartLevel(*pendingPackInfo, pendingLevelIndex, pendingChapterCompletedTran);
}

// The two output arguments hold a usable result only when this returns true; they may have been
// changed before a false return.
bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& pack, int& levelIndex) {
    if (level.packInfo == nullptr || level.levelData == nullptr) {
        return false;
    }
    pack = level.packInfo;
    // The number of the level within its chapter serves as the index of the one after it. In a
    // chapter of 5, number 3 gives index 3, the fourth level, while number 5 fails the size test
    // and the search moves to later chapters.
    levelIndex = level.levelData->PackLevelNumber();
    if (levelIndex < static_cast<int>(pack->LevelDatas().size())) {
        return true;
    }
    // A chapter without levels has nothing to play: the next one with levels follows.
    std::vector<PackInfo>& packs = catalogue.packInfos;
    // The maximum is taken before the cast to an unsigned type, where a negative index would
    // become huge and skip the loop. A PackIndex of 2 starts at 3, and one of -3 starts at 0.
    for (std::size_t p = static_cast<std::size_t>(std::max(level.levelData->PackIndex(), -1) + 1); p < packs.size();
         ++p) {
        if (!packs[p].LevelDatas().empty()) {
            pack = &packs[p];
            levelIndex = 0;
            return true;
        }
    }
    return false;
}

int GameController::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
    if (level.levelData == nullptr) {
        return 0;
    }
    // Letters are counted as code points, so an accented letter stored in two bytes counts once.
    // Six letters at level 10 give 6 * 3.162 = 18.97, which rounds to 19; level numbers below 1
    // count as 1.
    const double letters = static_cast<double>(engine::CodePoints::Length(level.levelData->Letters()));
    const double number = std::max(1, level.levelData->GameLevelNumber());
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(letters * std::sqrt(number)));
}

// Pays a finished level whose check routine is still waiting, so that the save includes the
// payment. It holds back while a popup is up or a challenge's rewarded video has started. When the
// routine wakes it finds the level settled and does nothing.
void GameController::CreditFinishedLevelBeforeSave() {
    const PopupManager* popups = PopupManager::Instance();
    if ((popups != nullptr && popups->IsAnyPopupActive()) || GameConstants::ChallengeRewardedVideoStarted) {
        return;
    }
    if (isLevelFinished && !hasLevelCompleteCoinsAdded) {
        ProcessLevelCompleteData(true);
    }
}

} // namespace PTQ
