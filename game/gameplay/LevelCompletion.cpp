/*
 * Decides whether a level is finished, pays for it once and brings up its end page.
 * CheckForLevelCompleted starts a routine that judges the board, waits and passes the verdict to
 * ProcessLevelCompleteData, which picks the tutorial, challenge or ordinary path. The tutorial and
 * ordinary paths raise hasLevelCompleteCoinsAdded before they change anything, which keeps a
 * second check or a save from paying again, and ResetForLevel lowers it for the next level.
 * isLevelFinished goes up as soon as the board is judged complete, so
 * CreditFinishedLevelBeforeSave can pay without sitting out the waits. The page comes later, from
 * a separate routine that owns a payload of figures settled at payment.
 */
#include "game/gameplay/LevelCompletion.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitWhile.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/CodePoints.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/GameAchievements.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChallengeFlow.h"
#include "game/gameplay/CoinWallet.h"
#include "game/gameplay/CongratulatoryTextHandler.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RemoteValue.h"
#include "game/gameplay/WordBoard.h"
#include "game/gameplay/WordJudge.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/save/SaveManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/HudKeys.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
const GameEvents::Keys kBackAndCoins = {HudKeys::kBack, HudKeys::kCoins};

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
    if (AchievementsHandler* achievements = AchievementsHandler::Instance()) {
        achievements->UnlockAchievment(std::string(id));
    } else {
        engine::Log::Info(fmt::format("{}No achievements service to unlock {}", kTag, id));
    }
    // Only a running streak gets this far, and its flag is cleared whether or not a service was
    // there to take the unlock.
    endRun(false);
}

} // namespace

LevelCompletion::LevelCompletion(GameController& controller) : controller(controller) {}

// Has to run before a chapter's last level is paid for the fetched range to count, because
// CompleteLevel draws the chapter reward from the scratchCardRewards stored here.
void LevelCompletion::ReadRemoteValues(const RemoteConfigInitialize& config) {
    scratchCardRewards = config.GetRemoteDataClassValue<ScratchCardRewards>("scratch_card_rewards_range");
    rewardMultiplierData =
        config.GetRemoteDataClassValue<GameplayRewardMultiplierData>("regular_reward_multiplier_data");
}

void LevelCompletion::ResetForLevel() {
    // Stopped before the flags drop: if the same level is started again, a check left over from
    // the earlier round would pass the same-level test and act on its old verdict.
    controller.StopRoutine(levelCompleteCheck);
    isLevelFinished = false;
    hasLevelCompleteCoinsAdded = false;
}

// Each call replaces a check that is still waiting, so only the newest verdict is acted on. The
// routine takes its own copy of level, since it runs on after this call returns.
void LevelCompletion::CheckForLevelCompleted(const ActiveLevel& level) {
    controller.StopRoutine(levelCompleteCheck);
    levelCompleteCheck = controller.StartRoutine(WaitAndCheckLevelComplete(level));
}

// The check waits for the letters to land, so the board is judged as the player sees it.
engine::Routine LevelCompletion::WaitAndCheckLevelComplete(ActiveLevel level) {
    engine::Log::Debug(std::string(kTag) + "[CompleteLevel] checking:");
    // The verdict is taken before the waits and carried past them; this run does not judge the
    // board again.
    const bool boardCompleted = controller.IsBoardComplete(level);
    if (boardCompleted) {
        // Raised ahead of the waits so that a save arriving during them can already credit the
        // level. An incomplete board leaves the flag alone; lowering it is up to ResetForLevel.
        isLevelFinished = true;
    }
    engine::Log::Debug(fmt::format("{}[CompleteLevel] :{}", kTag, boardCompleted));
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, false);
    co_await engine::WaitWhile([this] { return controller.IsAnimatingLetters(); });
    co_await engine::WaitForSeconds(1.0f);
    // The same level, even when restored progress gave it a new record meanwhile.
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    // During the waits the level may have been left, replaced or already paid through
    // CreditFinishedLevelBeforeSave. In each of these cases the verdict is dropped.
    if (!hasLevelCompleteCoinsAdded && inPlay && *inPlay == level) {
        ProcessLevelCompleteData(boardCompleted);
    }
}

void LevelCompletion::ProcessLevelCompleteData(bool boardCompleted) {
    engine::Log::Debug(fmt::format("{}[CompleteLevel] ProcessLevelCompleteData:{}", kTag, boardCompleted));
    if (!boardCompleted) {
        // Gives back the buttons that WaitAndCheckLevelComplete locked. A complete board keeps
        // them locked here, as the end page is on its way.
        GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
        return;
    }
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    if (hasLevelCompleteCoinsAdded || !inPlay || inPlay->Level() == nullptr) {
        return;
    }
    // Copied out of the controller's optional, so the paths below keep working on the same level
    // even if the one in play changes along the way.
    const ActiveLevel level = *inPlay;
    // The tutorial is tested first, so until it is completed a finished level takes the tutorial
    // path even with challenge mode active.
    if (!Preferences::IsTutorialCompleted()) {
        CompleteTutorialLevel(level);
    } else if (GameConstants::isChallengeModeActive) {
        controller.CompleteChallengeLevel(level);
    } else {
        CompleteLevel(level);
    }
}

void LevelCompletion::CompleteLevel(const ActiveLevel& level) {
    const LevelData* data = level.Level();
    const PackInfo* packFound = level.Pack();
    // Returning before the flag is raised leaves a level without data or pack unpaid and not
    // marked as paid.
    if (hasLevelCompleteCoinsAdded || data == nullptr || packFound == nullptr) {
        return;
    }
    // Set first: a pause or a later check finds the level paid.
    hasLevelCompleteCoinsAdded = true;
    GameEvents::FinishGameplay();
    GameEvents::ChangeInteractionGameplayBtns(false, false);
    controller.ForgetPendingClaimedCoins();
    WordJudge& judge = controller.Judge();
    const bool replay = GameConstants::isReplayingLevel;
    if (replay) {
        judge.ForgetScore();
    }
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, false);
    GameConstants::isPowerupActive = false;

    // Must be read before the erase below; after it the level resolves without a progress record
    // and the bonus words would count as 0.
    const LevelSaveData* progress = level.Progress();
    const int bonusWords = progress != nullptr ? progress->extraWords : 0;
    const int bonusCoins = bonusWords > 0 ? bonusWords * RemoteValue::Int("extra_word_coins") : 0;
    CoinWallet& wallet = controller.Wallet();
    // Taken before the first payment. The payload's balances are worked out from this figure, not
    // read back from the wallet.
    const int balanceBefore = wallet.Coins();
    const int pointsBefore = controller.GamePoints();
    // The maximum keeps a replay from setting the player back: finishing level 12 again after
    // reaching 40 leaves 40, while finishing 41 for the first time moves it to 41.
    controller.SetLastCompletedLevelNumber(std::max(controller.LastCompletedLevelNumber(), data->GameLevelNumber()));
    const int lastCompleted = controller.LastCompletedLevelNumber();
    // The progress of a completed level is gone; its level resolves without one from now on.
    controller.LevelSaveDatas().erase(data->Id());

    const PackInfo& pack = *packFound;
    const std::string chapterInfo = GameController::ChapterInfo(pack);
    bool chapterCompleted = false;
    bool challengeTriggered = false;
    int levelReward = 0;
    if (replay) {
        if (bonusCoins > 0) {
            wallet.Give(bonusCoins);
        }
    } else {
        challengeTriggered = controller.Challenge().CheckTrigger(lastCompleted);
        GameEvents::TextParameters achieved;
        achieved.Set("af_level", std::to_string(data->GameLevelNumber()));
        GameEvents::SendAFEvent("af_level_achieved", achieved);
        chapterCompleted = controller.IsPackCompleted(pack);
        if (chapterCompleted) {
            // On a chapter's last level this reward takes the place of the per-level coins. It is
            // drawn once and reused, so the wallet, the chapter event, the earnings record and the
            // end page agree on the amount.
            levelReward = scratchCardRewards.DrawReward();
            SettleChapterAchievement(GameAchievements::achievement_streak_master,
                                     Preferences::IsChapterStreakRunning(), "[Achievement] chapter streak is running:",
                                     &Preferences::SetIsChapterStreakRunning);
            SettleChapterAchievement(GameAchievements::achievement_super_power,
                                     Preferences::IsChapterPowerupStreakRunning(),
                                     "[Achievement] chapter powerup streak is running:",
                                     &Preferences::SetIsChapterPowerupStreakRunning);
            wallet.Give(bonusCoins);
            wallet.Give(levelReward);
            GameConstants::chapterCompleteReward = levelReward;
            GameEvents::TextParameters chapter;
            chapter.Set("level_num", std::to_string(lastCompleted));
            chapter.Set("chapter_num", std::to_string(pack.PackNumber()));
            chapter.Set("chapter_name", pack.packName);
            chapter.Set("reward_value", std::to_string(levelReward));
            chapter.Set("chapter_info", chapterInfo);
            GameEvents::LogAnalyticsEvent("chapter_completed", chapter);
        } else {
            levelReward = RemoteValue::Int("coins_per_level");
            wallet.Give(bonusCoins);
            wallet.Give(levelReward);
        }
        controller.AddIntelligence(judge.CurrentScore());
    }
    // The level reward goes into just one of the first two slots. A reward of 50 with 6 bonus
    // coins is recorded as 50, 0, 6 on an ordinary level and as 0, 50, 6 on a chapter's last one;
    // a replay fills only the third.
    CoinWallet::RecordLevelEarnings(chapterCompleted ? 0 : levelReward, chapterCompleted ? levelReward : 0, bonusCoins);

    // Before and after each payment, as the end screen counts them up: on a chapter's last level
    // the bonus coins come first, elsewhere the level reward does.
    LevelCompletePayload payload;
    payload.level = level;
    payload.isLevelAlreadyCompleted = replay;
    payload.currentScore = pointsBefore;
    payload.awardedScore = replay ? 0 : judge.CurrentScore();
    // On a chapter's last level the reward is counted on top of the bonus coins. With a balance of
    // 100, 6 bonus coins and a reward of 50, the bonus runs from 100 to 106 and the reward from
    // 106 to 156.
    payload.rewardedCoinFrom = replay ? 0 : (chapterCompleted ? balanceBefore + bonusCoins : balanceBefore);
    payload.rewardedCoinTo = replay ? 0 : payload.rewardedCoinFrom + levelReward;
    payload.rewardedCoinAmount = replay ? 0 : levelReward;
    // A replay without bonus coins reports 0 at both ends, not the balance, so the page has no
    // payment to count up.
    const bool paidBonus = !replay || bonusCoins > 0;
    payload.extraWordsCoinsAmountFrom = paidBonus ? balanceBefore : 0;
    payload.extraWordsCoinsAmountTo = paidBonus ? balanceBefore + bonusCoins : 0;
    payload.extraWordsCoinsAwarded = bonusCoins;
    payload.isLastLevel = controller.IsLastLevel(*data);
    payload.isChapterCompleted = chapterCompleted;
    payload.isChallengeLevelTriggered = challengeTriggered;
    // Kept as a copy, because the original is moved into the popup routine below.
    // CompleteTutorialLevel sets and clears the same two records the other way round, so after
    // either path only the latest result is held.
    lastLevelCompletePayload = payload;
    lastTutorialCompletePayload.reset();

    GameEvents::TextParameters completed;
    completed.Set("level_num", std::to_string(lastCompleted));
    completed.Set("chapter_info", chapterInfo);
    completed.Set("game_type", controller.CurrentGameType());
    GameEvents::LogAnalyticsEvent("level_completed", completed);
    SaveToDisk();
    controller.StartRoutine(ShowLevelCompletePopup(std::move(payload)));
}

// The result reaches the disk at once: a phone may kill the app in the foreground before the
// next pause would have saved it.
void LevelCompletion::SaveToDisk() {
    // The two stores are looked up separately, so a missing one does not stop the other from being
    // written.
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Save();
    }
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
}

engine::Routine LevelCompletion::ShowLevelCompletePopup(LevelCompletePayload payload) {
    const bool replay = payload.isLevelAlreadyCompleted;
    // Waits for the letters again because CreditFinishedLevelBeforeSave can pay while they are
    // still moving, without the wait in the check.
    co_await engine::WaitWhile([this] { return controller.IsAnimatingLetters(); });
    co_await engine::WaitForSeconds(1.0f);
    // A replay scores no points, so no panel comes out to wait for.
    if (!replay) {
        co_await WaitForStreakPanel();
    }
    co_await WaitForPraise();
    co_await engine::WaitForSeconds(0.5f);
    const InterstitialData& interstitials = GameConstants::interstitialData;
    // Each kind of play has its own switch, and with it off no interstitial is asked for. The
    // routine does not wait on the request; it goes straight on to show the page.
    if (!replay && interstitials.regularGameplayEndscreen) {
        GameEvents::ShowInterstitial(nullptr, "gameplay_finished");
    } else if (replay && interstitials.replayEndscreen) {
        GameEvents::ShowInterstitial(nullptr, "replay_gameplay_finished");
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(ScreenIDs::levelCompletedScreenID, RecordData(std::move(payload)));
    }
}

engine::Routine LevelCompletion::WaitForStreakPanel() {
    // The condition is polled through this, here and in the other routines, so this object has to
    // outlive them.
    co_await engine::WaitWhile([this] { return controller.IsStreakPanelActive(); });
}

engine::Routine LevelCompletion::WaitForPraise() {
    CongratulatoryTextHandler* praise = controller.congratulatoryTextHandler;
    if (praise == nullptr) {
        co_return;
    }
    // The handler lives on the board, which a scene teardown may free first. The lambda holds
    // the token by reference: a temporary with a non-trivial member inside a co_await is
    // destroyed twice by this compiler.
    const engine::LifetimeToken praiseLife = praise->Token();
    // Alive is tested first and cuts the condition short, so a handler freed during the wait ends
    // it without praise being dereferenced.
    co_await engine::WaitWhile([praise, &praiseLife] { return praiseLife.Alive() && praise->isAnimationActive(); });
}

void LevelCompletion::CompleteTutorialLevel(const ActiveLevel& level) {
    if (hasLevelCompleteCoinsAdded) {
        return;
    }
    hasLevelCompleteCoinsAdded = true;
    // Built before the completed number is raised: with 0 levels completed the last field becomes
    // 2, one above the 1 stored on the next line. The welcome coins are only quoted here and not
    // given to the wallet.
    const TutorialCompletePayload payload{controller.Judge().CurrentScore(), RemoteValue::Int("welcome_bonus_coins"),
                                          controller.LastCompletedLevelNumber() + 2};
    controller.SetLastCompletedLevelNumber(controller.LastCompletedLevelNumber() + 1);
    controller.LevelSaveDatas().erase(level.Id());
    GameEvents::LogAnalyticsEvent("tutorial_completed");
    lastTutorialCompletePayload = payload;
    lastLevelCompletePayload.reset();
    controller.StartRoutine(ShowTutorialLevelCompletePopup(payload));
}

engine::Routine LevelCompletion::ShowTutorialLevelCompletePopup(TutorialCompletePayload payload) {
    co_await engine::WaitForSeconds(0.5f);
    // Looked up after the wait, not before it, so a board that has gone by then is skipped and the
    // page still appears.
    if (WordBoard* board = controller.CurrentBoard()) {
        board->ActivateAllCells();
    }
    co_await WaitForStreakPanel();
    co_await WaitForPraise();
    co_await engine::WaitForSeconds(0.5f);
    // The scene always has this page: it finishes the tutorial and pays for it.
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(ScreenIDs::tutorialLevelCompleteScreenID, RecordData(payload));
    }
}

int LevelCompletion::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
    const LevelData* data = level.Level();
    if (data == nullptr) {
        return 0;
    }
    // Counted in code points, not bytes, so an accented letter held as one code point counts once
    // although UTF-8 needs several bytes for it.
    const double letters = static_cast<double>(engine::CodePoints::Length(data->Letters()));
    // Keeps the root defined and the award from collapsing to 0 when the level number is below 1.
    const double number = std::max(1, data->GameLevelNumber());
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(letters * std::sqrt(number)));
}

void LevelCompletion::CreditFinishedLevelBeforeSave() {
    const PopupManager* popups = PopupManager::Instance();
    // Holding back changes no flag, so the waiting check or a later call can still pay the level.
    if ((popups != nullptr && popups->IsAnyPopupActive()) || GameConstants::ChallengeRewardedVideoStarted) {
        return;
    }
    // Finished but unpaid is the state between the verdict and the end of the check's waits.
    // Passing true reuses that verdict, and once the tutorial or ordinary path has paid, the check
    // wakes to a raised flag and does nothing.
    if (isLevelFinished && !hasLevelCompleteCoinsAdded) {
        ProcessLevelCompleteData(true);
    }
}

} // namespace PTQ
