/*
 * Starts levels by the play button, by number, by chapter and index or as a ready ActiveLevel, and
 * checks what a start does and what can stop it. A number outside the catalogue or a refusal for
 * lack of a connection drops the start; a pending mystery gift or missing chapter art holds it
 * until the page or popup is finished. A start that goes through sets the replay state, unlocks,
 * streaks, bonus words and analytics. The rows of a table run on one controller and static
 * preferences, so their order can matter.
 */
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/core/ExtraWordsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/PowerupCollectionData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "tests/game/gameplay/LevelFlowFixture.h"

namespace PTQ {
namespace {

using LevelStartTest = LevelFlowFixture;

// The play button starts the last completed number plus one: 4 gives 5. There is no level 10, so 9
// gives 9 again, now as a replay. With the tutorial open the saved 5 is thrown away and set to -1.
TEST_F(LevelStartTest, PlayStartsTheLevelAfterTheLastCompleted) {
    const struct {
        bool tutorialDone;
        int lastCompleted;
        int level;
        int lastCompletedAfter;
        const char* gameType;
    } cases[] = {
        {false, 5, 0, -1, "tutorial"},  // the tutorial first, whatever the saved number says
        {true, 0, 1, 0, "regular"},
        {true, 4, 5, 4, "regular"},
        {true, 9, 9, 9, "replay"},  // after the last level it is played again
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "last completed " << c.lastCompleted);
        Preferences::SetIsTutorialCompleted(c.tutorialDone);
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        GameEvents::PlayButtonClicked();
        EXPECT_EQ(Playing(), c.level);
        EXPECT_EQ(controller->LastCompletedLevelNumber(), c.lastCompletedAfter);
        EXPECT_EQ(controller->CurrentGameType(), c.gameType);
        EXPECT_EQ(GameConstants::isReplayingLevel, std::string(c.gameType) == "replay");
        EXPECT_EQ(screens->CurrentScreenId(), "game");
        EXPECT_EQ(Shown("game").back(), "showing:1");
    }
}

// The chapters hold one, four and five levels, so level 4 is index 3 of chapter 1 and level 5 is
// index 0 of chapter 2.
TEST_F(LevelStartTest, ALevelNumberFindsItsChapterAndIndex) {
    const struct {
        int number;
        int chapter;
        int index;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {4, 1, 3}, {5, 2, 0}, {9, 2, 4}};
    Build();
    controller->SetLastCompletedLevelNumber(9);
    for (const auto& c : cases) {
        controller->StartLevel(c.number);
        const ActiveLevel& level = *controller->CurrentActiveLevel();
        EXPECT_EQ(level.Pack(), &Chapter(c.chapter)) << c.number;
        EXPECT_EQ(level.Level(), &Chapter(c.chapter).LevelDatas()[static_cast<std::size_t>(c.index)]) << c.number;
        // The address must be that of the map's own entry, so play writes into what is saved; at()
        // would throw if the start had made no entry.
        EXPECT_EQ(level.Progress(), &controller->LevelSaveDatas().at(level.Id()));
        EXPECT_EQ(controller->LastPlayedLevel()->Level(), level.Level());
    }
    // Numbers outside the catalogue, and indices outside a chapter, start nothing.
    controller->StartLevel(10);
    controller->StartLevel(-1);
    controller->StartLevel(Chapter(1), 4, false);
    controller->StartLevel(Chapter(1), -1, false);
    EXPECT_EQ(Playing(), 9);
    controller->StartLevel(Chapter(1), 3, false);
    EXPECT_EQ(Playing(), 4);
}

// With offline play not allowed, a start is refused when three things meet: the tutorial is done,
// there is no connection and the level has reached the from-level. Offline, 9 passes and 10 is
// already refused.
TEST_F(LevelStartTest, TheNoInternetGate) {
    const struct {
        bool tutorialDone;
        bool online;
        int level;
        bool refused;
    } cases[] = {
        {true, false, 9, false}, {true, false, 10, true}, {true, false, 11, true},
        {true, true, 10, false}, {false, false, 10, false},
    };
    Build({{"allow_without_internet_from_level", 10}, {"allow_without_internet", false}});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " online " << c.online);
        Preferences::SetIsTutorialCompleted(c.tutorialDone);
        GameConstants::IsInternetConnected = c.online;
        screens->Show("game");
        EXPECT_EQ(controller->NotConnectedToInternet(c.level), c.refused);
        EXPECT_EQ(screens->CurrentScreenId(), c.refused ? "main" : "game");
    }
}

TEST_F(LevelStartTest, PlayAllowedOfflineIsNeverRefused) {
    Build({{"allow_without_internet_from_level", 10}, {"allow_without_internet", true}});
    GameConstants::IsInternetConnected = false;
    EXPECT_FALSE(controller->NotConnectedToInternet(10));
}

// The refusal comes before anything is changed for level 5: no progress entry is made and level 4
// stays in play, though the main page comes up.
TEST_F(LevelStartTest, ARefusedStartLeavesTheLevelInPlayAlone) {
    Build({{"allow_without_internet_from_level", 5}, {"allow_without_internet", false}});
    controller->SetLastCompletedLevelNumber(9);
    GameConstants::IsInternetConnected = false;
    controller->StartLevel(4);
    EXPECT_EQ(Playing(), 4) << "below the from-level it starts offline";
    engine::LogCapture log;
    controller->StartLevel(5);
    EXPECT_TRUE(log.Contains("No Internet Connection Found"));
    EXPECT_EQ(Playing(), 4);
    EXPECT_FALSE(controller->LevelSaveDatas().contains(Level(5).Id()));
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(LevelStartTest, TheShortestWordSetsTheMinimumInLetters) {
    Build();
    controller->StartLevel(2);
    EXPECT_EQ(controller->MinimumLengthWord(), 3) << "\"now\" and \"down\"";
    // "pão" is three letters in four bytes.
    GameEvents::ChangeLanguage(Tormelin::Localization::LanguageType::Portuguese);
    Preferences::SetIsTutorialCompleted(false);
    controller->StartLevel(0);
    ASSERT_EQ(Level(0).Language(), "pt");
    EXPECT_EQ(controller->MinimumLengthWord(), 3);
}

// Level 2's file can't be parsed and level 3's is refused for its size; to the player both must
// behave alike, and neither may disturb level 4.
TEST_F(LevelStartTest, ALevelPastTheSizeLimitsPlaysAsAnUnreadableOneAndPlayGoesOn) {
    // Thirteen wheel letters, one past the limit; every other part of the level is sound.
    std::ofstream(folder.Root() / "en/chapter_01/level_0002.json") << "not json";
    std::ofstream(folder.Root() / "en/chapter_01/level_0003.json")
        << R"({"id": "en_0003", "type": 1, "letters": "abcdefghijklm", "words": [{"word": "now"}, {"word": "down"}]})";
    Build();
    controller->SetLastCompletedLevelNumber(9);
    struct Seen {
        int playing;
        std::string screen;
        std::string id;
        std::size_t words;
        int minimumLength;
        bool progressKept;
        bool operator==(const Seen&) const = default;
    };
    const auto start = [&](int number) {
        controller->StartLevel(number);
        const LevelData& level = Level(number);
        return Seen{Playing(), screens->CurrentScreenId(), level.Id(), level.Words().size(),
                    controller->MinimumLengthWord(), controller->LevelSaveDatas().contains(level.Id())};
    };
    engine::LogCapture log;
    Seen unreadable = start(2);
    Seen refused = start(3);
    EXPECT_TRUE(log.Contains("not a JSON object"));
    EXPECT_TRUE(log.Contains("Level en_0003 refused"));
    EXPECT_EQ(unreadable.playing, 2);
    EXPECT_EQ(refused.playing, 3);
    // The level numbers differ by design and are evened out before the comparison. Equal ids then
    // mean that the refused level hasn't kept the en_0003 of its file.
    unreadable.playing = refused.playing = 0;
    EXPECT_EQ(refused, unreadable);
    EXPECT_EQ(refused.words, 0u);

    EXPECT_EQ(start(4), (Seen{4, "game", "en_0004", 2, 3, true}));
}

// Both powerups are due at level 5, but one start unlocks only one of them, so fireworks take a
// second start of the same level. The steps build on each other and can't be reordered.
TEST_F(LevelStartTest, PowerupsUnlockBullseyeFirstThenFireworks) {
    Build({{"bullseye_unlock_level", 5},
           {"fireworks_unlock_level", 5},
           {"bullseye_reward_onUnlock", 2},
           {"fireworks_reward_onUnlock", 3},
           {"interstitial_unlock_level", 6}});
    // Even with 9 completed, level 0 finds everything locked: unlocks go by the level started.
    controller->SetLastCompletedLevelNumber(9);
    const struct {
        int level;
        UnlockState hint, bullseye, fireworks;
        // How many times a gift was made, not its size: one gift of bullseyes is worth 2, one of
        // fireworks 3, as the counts after the loop show.
        int bullseyeGifts, fireworksGifts;
        bool interstitials;
    } steps[] = {
        {0, UnlockState::Lock, UnlockState::Lock, UnlockState::Lock, 0, 0, false},
        {4, UnlockState::Unlocked, UnlockState::Lock, UnlockState::Lock, 0, 0, false},
        {5, UnlockState::Unlocked, UnlockState::Unlocked, UnlockState::Lock, 1, 0, false},
        {5, UnlockState::Unlocked, UnlockState::Unlocked, UnlockState::Unlocked, 1, 1, false},
        {6, UnlockState::Unlocked, UnlockState::Unlocked, UnlockState::Unlocked, 1, 1, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "level " << step.level);
        controller->StartLevel(step.level);
        EXPECT_EQ(Preferences::HintUnlockState(), step.hint);
        EXPECT_EQ(Preferences::ShuffleUnlockState(), step.hint);
        EXPECT_EQ(Preferences::BullsEyeUnlockState(), step.bullseye);
        EXPECT_EQ(Preferences::FireworksUnlockState(), step.fireworks);
        EXPECT_EQ(Preferences::PowerupDBData().bullseyeRewardedGameplay, step.bullseyeGifts);
        EXPECT_EQ(Preferences::PowerupDBData().fireworksRewardedGameplay, step.fireworksGifts);
        EXPECT_EQ(Preferences::HasInterstitialUnlocked(), step.interstitials);
    }
    EXPECT_EQ(controller->BullseyeCount(), 2);
    EXPECT_EQ(controller->FireworksCount(), 3);
    // States past Unlocked are the game screen's; a start does not touch them.
    Preferences::SetBullsEyeUnlockState(UnlockState::Normal);
    // Level 7 is past the unlock level of 5, yet the state isn't set back to Unlocked and no
    // second gift follows.
    controller->StartLevel(7);
    EXPECT_EQ(Preferences::BullsEyeUnlockState(), UnlockState::Normal);
    EXPECT_EQ(controller->BullseyeCount(), 2);
}

// Level 5 opens chapter 2 and starts both streaks, 6 is further in, and 5 after 9 is a replay.
TEST_F(LevelStartTest, OnlyTheFirstLevelOfAChapterStartsTheChapterStreaks) {
    const struct {
        int lastCompleted;
        int level;
        bool streaks;
    } cases[] = {{4, 5, true}, {5, 6, false}, {9, 5, false}};  // the last one is a replay
    Build();
    for (const auto& c : cases) {
        Preferences::SetIsChapterStreakRunning(false);
        Preferences::SetIsChapterPowerupStreakRunning(false);
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        controller->StartLevel(c.level);
        EXPECT_EQ(Preferences::IsChapterStreakRunning(), c.streaks) << c.level;
        EXPECT_EQ(Preferences::IsChapterPowerupStreakRunning(), c.streaks) << c.level;
    }
}

// A level is a replay when its number is at most the last completed one, so 4 after 4 is a replay
// and 5 after 4 isn't.
TEST_F(LevelStartTest, ReplaysAreLevelsAlreadyCompleted) {
    Build();
    const struct {
        int lastCompleted;
        int level;
        bool replay;
    } cases[] = {{4, 4, true}, {4, 5, false}, {4, 1, true}, {0, 1, false}};
    for (const auto& c : cases) {
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        controller->StartLevel(c.level);
        EXPECT_EQ(GameConstants::isReplayingLevel, c.replay) << c.level;
        EXPECT_EQ(controller->CurrentGameType(), c.replay ? "replay" : "regular");
        // A replay leaves its chapter's index here. It is emptied after each row so that one
        // replay's value can't be taken for the next row's.
        EXPECT_EQ(GameConstants::selectedPack, c.replay ? std::optional<int>(Level(c.level).PackIndex()) : std::nullopt);
        GameConstants::selectedPack.reset();
    }
}

// A challenge start changes the level in play and the game type, and ends the replay state, but
// the last played level stays 3 and the used retry stays used.
TEST_F(LevelStartTest, AChallengeLevelLeavesTheRegularLevelsState) {
    Build();
    controller->SetLastCompletedLevelNumber(9);
    controller->StartLevel(3);
    ASSERT_TRUE(GameConstants::isReplayingLevel);
    GameConstants::hasChallengeRetryUsed = true;
    GameConstants::isChallengeModeActive = true;
    PackInfo& challenges = controller->ChallengePack();
    const LevelData& challenge = challenges.LevelDatas()[0];
    controller->LevelSaveDatas().try_emplace(challenge.Id(), challenge);
    controller->StartLevel(controller->ActiveLevelFor(challenges, challenge));
    // The fixture doesn't restore this static, so it is lowered as soon as the start is over.
    GameConstants::isChallengeModeActive = false;

    EXPECT_EQ(controller->CurrentActiveLevel()->Pack(), &challenges);
    EXPECT_EQ(controller->LastPlayedLevel()->Level(), &Level(3));
    EXPECT_TRUE(GameConstants::hasChallengeRetryUsed);
    EXPECT_FALSE(GameConstants::isReplayingLevel);
    EXPECT_EQ(controller->CurrentGameType(), "challenge");
}

// The found words go into two lists. The general one takes all three without doubles, and "Apple"
// is found there as "apple"; the level's own takes those that aren't on its board, so "now" is
// left out and two remain.
TEST_F(LevelStartTest, WordsFoundOnAnEarlierVisitAreBonusWordsAgain) {
    Build();
    controller->GetExtraWordsData().AddWord("word");
    LevelSaveData& progress = Progress(3);
    progress.foundWords = {"now", "Apple", "word"};
    progress.RepairAgainst(Level(3));
    controller->StartLevel(3);

    const ExtraWordsData& list = controller->GetExtraWordsData();
    EXPECT_TRUE(list.ContainsWord("now")) << "a board word found earlier joins the list too";
    EXPECT_TRUE(list.ContainsWord("apple"));
    EXPECT_EQ(std::count(list.words.begin(), list.words.end(), "word"), 1);
    auto& thisLevel = controller->CurrentLevelExtraWords();
    EXPECT_EQ(thisLevel.Size(), 2u);
    EXPECT_TRUE(thisLevel.Contains("Apple"));
    EXPECT_TRUE(thisLevel.Contains("word"));
    EXPECT_FALSE(thisLevel.Contains("now"));
}

// "NOW" is dropped as a repeat of "now", whatever its case, and "gone", which isn't on the board,
// becomes a bonus word. "down" was saved with one flag and gets four: the first stays used, the
// last is free.
TEST_F(LevelStartTest, SavedProgressIsFittedToItsLevelAndResumed) {
    Build();
    // Saved for an older version of the level: a word twice, and too few hint flags for "down".
    const nlohmann::json saved = {{"found_words", {"now", "NOW", "gone"}},
                                  {"current_score", 7},
                                  {"extra_words", 1},
                                  {"hint_indices", {{{"key", "down"}, {"value", {true}}}}}};
    controller->LevelSaveDatas().emplace(Level(2).Id(), LevelSaveData(saved));
    controller->StartLevel(2);
    LevelSaveData& progress = *controller->CurrentActiveLevel()->Progress();
    EXPECT_EQ(progress.foundWords, (std::vector<std::string>{"now", "gone"}));
    EXPECT_TRUE(controller->CurrentLevelExtraWords().Contains("gone")) << "the bonus word is kept as found";
    EXPECT_TRUE(progress.IsHintIndexUsed("down", 0));
    EXPECT_EQ(controller->CurrentScore(), 7);
    EXPECT_FALSE(progress.IsHintIndexUsed("down", 3));
    EXPECT_TRUE(progress.SetHintIndexUsed("down", 3)) << "every letter of the word has its flag";
}

TEST_F(LevelStartTest, TheAnalyticsOfAStart) {
    Build();
    controller->SetLastCompletedLevelNumber(4);
    GameConstants::StartLevelFrom = "level";
    // Music is off and sound on, so two statuses swapped in the line would show.
    Preferences::SetIsMusicOn(false);
    Preferences::SetIsSoundOn(true);
    controller->StartLevel(5);
    EXPECT_TRUE(Heard("gameplay_screen_shown internet_status=online music_status=off sfx_status=on level_num=5 "
                      "game_type=regular coming_from=level chapter_info=2_Brook"));
    EXPECT_TRUE(Heard("level_started chapter_info=2_Brook level_num=5 game_type=regular"));
}

// The gift of level 7 holds a start only when 7 is played for the first time and the gift is
// unclaimed. Row three replays 7, and row four starts 6, which has no gift.
TEST_F(LevelStartTest, TheMysteryGiftHoldsOnlyItsOwnLevel) {
    const struct {
        int lastCompleted;
        int level;
        bool claimed;
        bool waits;
    } cases[] = {{6, 7, false, true}, {6, 7, true, false}, {7, 7, false, false}, {5, 6, false, false}};
    Build({{"mystery_gift_experiment", true}, {"mystery_gift_data", {{"giftValue", 50}, {"levelNumber", 7}}}},
          {"main", "game", "mystery_gift"});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " after " << c.lastCompleted);
        if (c.claimed) {
            Preferences::ClaimMysteryGift(7);
        }
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        // Puts a known level in play first, so a held start shows as level 1 and not as 7.
        controller->StartLevel(1);
        controller->StartLevel(c.level);
        EXPECT_EQ(Playing(), c.waits ? 1 : c.level);
        EXPECT_EQ(screens->CurrentScreenId(), c.waits ? "mystery_gift" : "game");
        EXPECT_EQ(Shown("mystery_gift").size(), c.waits ? 1u : 0u);
        // This flag is the page's word that the gift is dealt with; a held start goes through
        // within two frames of it.
        GameConstants::isMysteryGiftCheckFinished = true;
        app.RunFrames(2);
        EXPECT_EQ(Playing(), c.level);
        EXPECT_EQ(screens->CurrentScreenId(), "game");
        // Takes back the claim of row two, so row three passes for being a replay and not for the
        // claim.
        Preferences::ResetMysteryGift(7);
        ManagersFixture::Page(*screens, "mystery_gift").calls.clear();
    }
}

TEST_F(LevelStartTest, TheMysteryGiftWaitsOnlyInItsExperiment) {
    Build({{"mystery_gift_experiment", false}, {"mystery_gift_data", {{"giftValue", 50}, {"levelNumber", 7}}}},
          {"main", "game", "mystery_gift"});
    controller->SetLastCompletedLevelNumber(6);
    controller->StartLevel(7);
    EXPECT_EQ(Playing(), 7);
}

// Only the page's word lets the level go on: nothing skips the gift, even a missing page.
TEST_F(LevelStartTest, TheGiftLevelWaitsForThePageToFinish) {
    // No mystery_gift page is registered here, so showing it fails and the flag alone frees the
    // start.
    Build({{"mystery_gift_experiment", true}, {"mystery_gift_data", {{"giftValue", 50}, {"levelNumber", 7}}}});
    controller->SetLastCompletedLevelNumber(6);
    engine::LogCapture log;
    controller->StartLevel(7);
    app.RunFrames(3);
    EXPECT_TRUE(log.Contains("Could not find screen with the given screenId: mystery_gift"));
    EXPECT_EQ(Playing(), -1);
    GameConstants::isMysteryGiftCheckFinished = true;
    app.RunFrames(2);
    EXPECT_EQ(Playing(), 7);
}

TEST_F(LevelStartTest, AChapterWithoutItsArtWaitsForTheDownload) {
    Build({}, {"main", "game"}, {"asset_download"});
    controller->SetLastCompletedLevelNumber(9);
    // The art counts as missing once the chapter has a bundle name and no background prefab. Level
    // 6 is in chapter 2.
    Chapter(2).assetBundleName = "brook_pack";
    controller->StartLevel(3);
    controller->StartLevel(6);
    EXPECT_EQ(Playing(), 3);
    EXPECT_TRUE(popups->IsPopupActive("asset_download"));
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    // Hide(true) is the cancel: the start is forgotten and has to be asked for again. Below,
    // Hide(false) with the prefab in place lets it go through.
    popups->ActivePopups().back()->Hide(true);
    Run(0.5);
    EXPECT_EQ(Playing(), 3) << "a cancelled download abandons the start";

    controller->StartLevel(6);
    Chapter(2).bgPrefab = "brook_bg";
    popups->ActivePopups().back()->Hide(false);
    Run(0.5);
    EXPECT_EQ(Playing(), 6);
}

TEST_F(LevelStartTest, WithoutTheDownloadPopupTheStartIsAbandoned) {
    Build();
    controller->SetLastCompletedLevelNumber(4);
    Chapter(2).assetBundleName = "brook_pack";
    // Nothing is in play, so this asks about the level that would come next: 5, after 4, in
    // chapter 2.
    EXPECT_FALSE(controller->IsCurrentLevelAssetAvailable());
    engine::LogCapture log;
    // With no popup to wait for, the start ends here with a log line instead of staying pending.
    GameEvents::PlayButtonClicked();
    EXPECT_TRUE(log.Contains("No \"asset_download\" popup to fetch the art of Brook"));
    EXPECT_EQ(Playing(), -1);
    Chapter(2).bgPrefab = "brook_bg";
    EXPECT_TRUE(controller->IsCurrentLevelAssetAvailable());
}

} // namespace
} // namespace PTQ
