/*
 * Exercises the controller that numbers the levels, decides what is locked or completed, holds the
 * coins, looks up bonus words and reads remote values. The fixture creates it from a small
 * catalogue of three chapters with levels 0 to 9, plus a challenge pack. Lock and chapter results
 * follow from the last completed level, so tests set that number first and then ask. Changing the
 * language rebuilds the catalogue and starts a new dictionary job, whose words arrive some frames
 * later. Global flags and event handlers outlive a test and are reset when it ends.
 */
#include "game/gameplay/GameController.h"
#include <nlohmann/json.hpp>
#include <filesystem>
#include <chrono>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/ui/Text.h"
#include "game/core/CategoryInfo.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayRewardMultiplierData.h"
#include "game/core/LevelData.h"
#include "game/core/MysteryGiftData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/LocalBackendClient.h"
#include "platform/backend/LocalRemoteConfigClient.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

class GameControllerTest : public ::testing::Test {
protected:
    // The tutorial flag is stored before the controller exists, so the controller starts out as
    // for a player who is past the tutorial.
    GameControllerTest() {
        Preferences::SetIsTutorialCompleted(true);
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
    }
    // These values are shared by the whole process, so a challenge flag or handler left behind
    // would change the tests that follow. OnLanguageChanged is cleared by a call of its own.
    ~GameControllerTest() override {
        GameConstants::isChallengeModeActive = false;
        GameEvents::Clear();
        GameEvents::OnLanguageChanged.Clear();
    }

    // Searches the regular chapters and leaves out the challenge pack, whose numbers overlap with
    // theirs. The reference points into the controller's catalogue, which a language change
    // rebuilds, so call this again after one. An unknown number throws, which fails the test.
    const LevelData& Level(int number) {
        for (const PackInfo& pack : controller->PackInfos()) {
            for (const LevelData& level : pack.LevelDatas()) {
                if (level.GameLevelNumber() == number) {
                    return level;
                }
            }
        }
        throw std::out_of_range("no such level");
    }
    // The job runs on a real thread, so each frame gives it real time too.
    bool WaitForWord(const std::string& word) {
        // A word that is already known returns at once without running a frame. Otherwise the
        // lookup is repeated until the job's words are in or the time limit passes.
        const auto known = [&] { return controller->IsDictionaryWord(word); };
        return known() || app.RunUntil(known, 600.0, std::chrono::milliseconds(1));
    }

    TempSettingsStore store;
    CatalogueFolder folder;
    engine::TestApp app;
    GameController* controller = nullptr;
};

TEST_F(GameControllerTest, NumbersLevelsAcrossChapters) {
    // Numbering runs on from chapter to chapter starting at 0, while the number inside a pack
    // starts at 1 and the index at 0. The second level of pack 2 thus has game number 6, pack
    // number 2 and index 1.
    const struct {
        int pack;
        int levels;
        int firstNumber;
    } chapters[] = {{0, 1, 0}, {1, 4, 1}, {2, 5, 5}};
    ASSERT_EQ(controller->PackInfos().size(), 3u);
    for (const auto& chapter : chapters) {
        const PackInfo& pack = controller->PackInfos()[static_cast<std::size_t>(chapter.pack)];
        EXPECT_EQ(pack.PackNumber(), chapter.pack);
        ASSERT_EQ(static_cast<int>(pack.LevelDatas().size()), chapter.levels);
        for (int i = 0; i < chapter.levels; ++i) {
            const LevelData& level = pack.LevelDatas()[static_cast<std::size_t>(i)];
            EXPECT_EQ(level.GameLevelNumber(), chapter.firstNumber + i);
            EXPECT_EQ(level.PackLevelNumber(), i + 1);
            EXPECT_EQ(level.PackIndex(), chapter.pack);
            EXPECT_EQ(level.LevelIndex(), i);
        }
    }
    // There are 1 + 4 + 5 = 10 levels counted from 0, so the highest number is 9.
    EXPECT_EQ(controller->MaxLevelNumber(), 9);
    EXPECT_EQ(controller->GetLastLevelOfGame(), 9);
    // The result is a pointer to the pack that holds the level, not a text: level 6 lies in the
    // range 5 to 9 of pack 2, and level 10 lies in no pack.
    EXPECT_EQ(controller->GetChapterName(6), &controller->PackInfos()[2]);
    EXPECT_EQ(controller->GetChapterName(10), nullptr);
    // The challenge pack counts from 0 by itself, so a level number alone does not tell the two
    // kinds apart.
    EXPECT_EQ(controller->ChallengePack().LevelDatas().size(), 1u);
    EXPECT_EQ(controller->ChallengePack().LevelDatas()[0].GameLevelNumber(), 0);
}

TEST_F(GameControllerTest, ActiveChapterFollowsTheNextLevelToPlay) {
    // The chapter is the one holding lastCompleted + 1: after 3 comes level 4 in chapter 1, after
    // 4 comes level 5 in chapter 2. After 9 no level is left and the last chapter stays active. An
    // unfinished tutorial gives chapter 0 whatever the number says.
    const struct {
        bool tutorialDone;
        int lastCompleted;
        int chapter;
    } cases[] = {{true, 0, 1}, {true, 3, 1}, {true, 4, 2}, {true, 9, 2}, {false, 4, 0}, {true, -1, 0}};
    for (const auto& c : cases) {
        Preferences::SetIsTutorialCompleted(c.tutorialDone);
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        controller->UpdateActivePackIndex();
        EXPECT_EQ(controller->ActiveChapterIndex(), c.chapter) << "last completed " << c.lastCompleted;
        // Compares addresses, so the active pack has to be the catalogue's own entry and not a
        // copy.
        EXPECT_EQ(&controller->GetActivePackInfo(), &controller->PackInfos()[static_cast<std::size_t>(c.chapter)]);
    }
}

TEST_F(GameControllerTest, LockAndCompletionRules) {
    // In regular play a level is completed up to lastCompleted and locked from lastCompleted + 2
    // on, which leaves one open level in between. After 4, level 6 is locked; after 5, it is open.
    // With -1 even level 0 is still to be played. In challenge mode a level is neither locked nor
    // completed, whatever the number.
    const struct {
        int lastCompleted;
        bool challenge;
        int level;
        bool locked;
        bool completed;
    } cases[] = {
        {4, false, 6, true, false},  {5, false, 6, false, false}, {5, false, 5, false, true},
        {5, false, 0, false, true},  {-1, false, 0, false, false}, {-1, false, 1, true, false},
        {5, true, 5, false, false},  {9, true, 0, false, false},
    };
    for (const auto& c : cases) {
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        GameConstants::isChallengeModeActive = c.challenge;
        const LevelData& level = Level(c.level);
        EXPECT_EQ(controller->IsLevelLocked(level), c.locked) << "level " << c.level << " after " << c.lastCompleted;
        EXPECT_EQ(controller->IsLevelCompleted(level), c.completed) << "level " << c.level << " after " << c.lastCompleted;
        EXPECT_EQ(controller->IsAlreadyCompletedLevel(c.level), c.completed);
    }
    // The last cases switched challenge mode on, and the pack rules below are those of regular
    // play.
    GameConstants::isChallengeModeActive = false;

    // This pack holds levels 5 to 9, so it opens when level 4 is done, and the same step completes
    // pack 1.
    const PackInfo& brook = controller->PackInfos()[2];
    controller->SetLastCompletedLevelNumber(3);
    EXPECT_TRUE(controller->IsPackLocked(brook));
    EXPECT_FALSE(controller->IsPackCompleted(controller->PackInfos()[1]));
    controller->SetLastCompletedLevelNumber(4);
    EXPECT_FALSE(controller->IsPackLocked(brook));
    EXPECT_TRUE(controller->IsPackCompleted(controller->PackInfos()[1]));
    EXPECT_FALSE(controller->IsLastLevelInGameCompleted());
    controller->SetLastCompletedLevelNumber(9);
    EXPECT_TRUE(controller->IsLastLevelInGameCompleted());
    // The same saved number no longer counts as finishing the game while challenge mode is on.
    GameConstants::isChallengeModeActive = true;
    EXPECT_FALSE(controller->IsLastLevelInGameCompleted());
    GameConstants::isChallengeModeActive = false;

    // The last level is meant for the whole game: level 4 ends its own chapter and still does not
    // qualify.
    EXPECT_TRUE(controller->IsLastLevel(Level(9)));
    EXPECT_FALSE(controller->IsLastLevel(Level(8)));
    EXPECT_FALSE(controller->IsLastLevel(Level(4)));

    // With no levels to look at, a category or pack is neither locked nor completed.
    const CategoryInfo empty;
    const PackInfo emptyPack;
    EXPECT_FALSE(controller->IsCategoryLocked(empty));
    EXPECT_FALSE(controller->IsCategoryCompleted(empty));
    EXPECT_FALSE(controller->IsPackLocked(emptyPack));
    EXPECT_FALSE(controller->IsPackCompleted(emptyPack));
}

TEST_F(GameControllerTest, CoinsGrantedAndTaken) {
    // The capture has to exist before the coin calls, because their log lines are checked too.
    engine::LogCapture log;
    controller->GiveCoins(120);
    EXPECT_EQ(controller->Coins(), 120);
    EXPECT_TRUE(log.Contains("FinalCoins:::120"));
    controller->DeductCoins(50);
    EXPECT_EQ(controller->Coins(), 70);
    // Nothing here guards the balance: callers check the price first.
    controller->DeductCoins(100);
    EXPECT_EQ(controller->Coins(), -30);
    EXPECT_TRUE(log.Contains("_coins:-30"));
}

TEST_F(GameControllerTest, PurchasedCoinsShowOnTheCounterAtOnce) {
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    auto& counter = hud.CreateChild("Counter").AddComponent<engine::Text>();
    hud.AddComponent<CoinController>().coinsText = &counter;
    controller->GiveCoins(10);
    // 10 + 500 = 510. No frame runs between this call and the check of the text, so the counter
    // has to be refreshed inside the call.
    controller->GiveCoinsIAP(500);
    EXPECT_EQ(controller->Coins(), 510);
    EXPECT_EQ(counter.GetText(), "510");
}

TEST_F(GameControllerTest, DictionaryIsReadyOnlyOnceItsJobIsAdopted) {
    // No frame has run since the controller was created, so even a job that is already done has
    // not been adopted. A lookup in this state answers false and does not wait.
    EXPECT_FALSE(controller->IsDictionaryLoaded());
    EXPECT_FALSE(controller->IsDictionaryWord("apple"));
    // The lookup ignores case: capitals are found here and lower case in the other tests.
    ASSERT_TRUE(WaitForWord("APPLE"));
    EXPECT_TRUE(controller->IsDictionaryLoaded());
    EXPECT_TRUE(controller->IsDictionaryWord("word"));
    EXPECT_FALSE(controller->IsDictionaryWord("pear"));
}

TEST_F(GameControllerTest, OnlyTheNewestDictionaryIsAdoptedAfterALanguageChange) {
    ASSERT_TRUE(WaitForWord("apple"));
    GameEvents::ChangeLanguage(LanguageType::Russian);
    // Until the new job is in, the earlier words still answer.
    EXPECT_TRUE(controller->IsDictionaryWord("apple"));
    // The Russian job has been asked for but not yet adopted, so two jobs can be under way at
    // once.
    GameEvents::ChangeLanguage(LanguageType::Portuguese);
    ASSERT_TRUE(WaitForWord("MAÇÃ"));
    // The extra frames give the outdated Russian result time to turn up; its words must still be
    // missing afterwards.
    app.RunFrames(30);
    EXPECT_TRUE(controller->IsDictionaryWord("Coração"));
    EXPECT_FALSE(controller->IsDictionaryWord("ёлка"));
    EXPECT_FALSE(controller->IsDictionaryWord("apple"));

    GameEvents::ChangeLanguage(LanguageType::Russian);
    ASSERT_TRUE(WaitForWord("ЁЛКА"));
    // The letters ё and е are kept apart, so a spelling with the plain letter is not the listed
    // word.
    EXPECT_FALSE(controller->IsDictionaryWord("елка"));
}

TEST_F(GameControllerTest, ALanguageWhoseListCannotBeReadCountsNoBonusWords) {
    ASSERT_TRUE(WaitForWord("apple"));
    // The list is removed after the folder was loaded, so the failure shows up at the language
    // change and not at creation.
    std::filesystem::remove(folder.Root() / "pt.txt");
    engine::LogCapture log;
    GameEvents::ChangeLanguage(LanguageType::Portuguese);
    EXPECT_TRUE(log.Contains("No bonus-word list for this language"));
    app.RunFrames(30);
    // A list that fails to load drops the earlier words, whereas one that is still loading leaves
    // them in use.
    EXPECT_FALSE(controller->IsDictionaryLoaded());
    EXPECT_FALSE(controller->IsDictionaryWord("apple"));
}

TEST_F(GameControllerTest, LanguageChangeRebuildsTheCatalogueAndCarriesClaimedCoins) {
    // With level 4 done, level 5 is the one in progress, and it is the level whose claims are
    // carried over.
    controller->SetLastCompletedLevelNumber(4);
    const LevelData& inProgress = Level(5);
    ASSERT_EQ(inProgress.Id(), "en_0005");
    // Save records are keyed by level id, which includes the language. The language change removes
    // this record, so the reference must not be used after it.
    LevelSaveData& progress = controller->LevelSaveDatas().try_emplace(inProgress.Id(), inProgress).first->second;
    ASSERT_TRUE(progress.ClaimCoin(*inProgress.GetLevelWordData("down"), 2));
    progress.foundWords.push_back("now");
    // A record for a level that is not in progress, to show that the change leaves it alone.
    controller->LevelSaveDatas().try_emplace(Level(2).Id(), Level(2));
    GameConstants::selectedPack = 1;

    GameEvents::ChangeLanguage(LanguageType::Russian);

    // A chosen chapter does not survive the change of language.
    EXPECT_FALSE(GameConstants::selectedPack.has_value());
    EXPECT_EQ(controller->PackInfos()[1].displayName, "Луг");
    EXPECT_EQ(controller->MaxLevelNumber(), 9);
    EXPECT_EQ(Level(5).Id(), "ru_0005");
    EXPECT_EQ(controller->ChallengePack().LevelDatas()[0].Id(), "ru_c000");

    auto& saves = controller->LevelSaveDatas();
    EXPECT_FALSE(saves.contains("en_0005")) << "the rest of the level's progress is dropped";
    EXPECT_TRUE(saves.contains("en_0002")) << "other levels keep theirs";
    // The new record must exist before at() is called on it, as at() throws for a missing key.
    ASSERT_TRUE(saves.contains("ru_0005"));
    const LevelSaveData& carried = saves.at("ru_0005");
    EXPECT_TRUE(carried.foundWords.empty());
    // "down" had its third letter claimed; the claim lands on the third letter of "мода".
    EXPECT_FALSE(carried.IsCoinClaimed("мода", 0));
    EXPECT_FALSE(carried.IsCoinClaimed("мода", 1));
    EXPECT_TRUE(carried.IsCoinClaimed("мода", 2));
    EXPECT_FALSE(carried.IsCoinClaimed("мода", 3));
}

TEST_F(GameControllerTest, LanguageChangeWithoutProgressMakesAFreshRecordOnly) {
    // Level 3 is next and has no record in English, so the Russian record starts without claims.
    controller->SetLastCompletedLevelNumber(2);
    GameEvents::ChangeLanguage(LanguageType::Russian);
    ASSERT_TRUE(controller->LevelSaveDatas().contains("ru_0003"));
    EXPECT_TRUE(controller->LevelSaveDatas().at("ru_0003").CoinsClaimed().Empty());
    // The last level done: nothing is in progress, so nothing is made.
    controller->SetLastCompletedLevelNumber(9);
    GameEvents::ChangeLanguage(LanguageType::English);
    EXPECT_FALSE(controller->LevelSaveDatas().contains("en_0010"));
}

TEST_F(GameControllerTest, CarriedClaimsAreCopiedOnce) {
    // The carried claim lands on "мода"; a later level start must not copy it over again.
    controller->SetLastCompletedLevelNumber(4);
    const LevelData& inProgress = Level(5);
    controller->LevelSaveDatas().try_emplace(inProgress.Id(), inProgress).first->second.ClaimCoin(
        *inProgress.GetLevelWordData("down"), 0);
    // The claim on the first letter of "down" is carried over during this call, before the Russian
    // level is claimed from below.
    GameEvents::ChangeLanguage(LanguageType::Russian);
    const LevelData& russian = Level(5);
    LevelSaveData& russianProgress = controller->LevelSaveDatas().at(russian.Id());
    russianProgress.ClaimCoin(*russian.GetLevelWordData("мода"), 3);
    // Makes the call again as a level start would. The claim on index 3, made after the
    // carry-over, has to remain beside the carried one on index 0.
    controller->SaveInProgressClaimedCoins(controller->ActiveLevelFor(controller->PackInfos()[2], russian));
    EXPECT_TRUE(russianProgress.IsCoinClaimed("мода", 0));
    EXPECT_FALSE(russianProgress.IsCoinClaimed("мода", 1));
    EXPECT_TRUE(russianProgress.IsCoinClaimed("мода", 3));
}

TEST_F(GameControllerTest, RemoteValuesAreReadAtCreationAndKeptWithoutConfiguration) {
    EXPECT_EQ(controller->NumToShowForMultiHint(), 5) << "the default without a configuration";
    auto& config = engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(
        std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json");
    // The configuration was created after the controller, so this event is what makes the
    // controller read its values again.
    GameEvents::RemoteDataFetched();
    // Expected values are taken from the configuration itself, so the numbers in the defaults file
    // can change without touching this test.
    EXPECT_EQ(controller->NumToShowForMultiHint(), config.GetRemoteValue("fireworks_reveal_letters_count"));
    EXPECT_EQ(controller->GetRegularRewardMultiplier(),
              config.GetRemoteDataClassValue<GameplayRewardMultiplierData>("regular_reward_multiplier_data").multiplier);
    EXPECT_EQ(controller->GetMysteryGiftLevelNum(),
              config.GetRemoteDataClassValue<MysteryGiftData>("mystery_gift_data").levelNumber);
}

TEST_F(GameControllerTest, EveryRefreshRereadsTheRecordsAndBadTextKeepsTheDefaults) {
    // The count is a plain number, while the records travel as JSON text inside a string and are
    // parsed a second time. The last one has an unquoted key and no closing brace, so that parse
    // fails.
    const nlohmann::ordered_json values = {
        {"fireworks_reveal_letters_count", 8},
        {"mystery_gift_data", R"({"giftValue": 5, "levelNumber": 3})"},
        {"regular_reward_multiplier_data", "{multiplier: 9"},
    };
    const nlohmann::ordered_json platformFile = {
        {"backend", {{"latencySeconds", 0}, {"remoteConfig", {{"fetch", "success"}, {"values", values}}}}}};
    const platform::BackendBehaviour behaviour = platform::BackendBehaviour::FromPlatformJson(platformFile);
    // With no latency and a fetch set to succeed, a few frames are enough for the values to
    // arrive.
    platform::LocalBackendClient backend(behaviour);
    platform::LocalRemoteConfigClient remote(behaviour);
    platform::BackendServices::Use(&backend, &remote);
    engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(
        std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json");
    app.RunFrames(10);
    // Both clients are local to this test, so the services must let go of their addresses before
    // it returns.
    platform::BackendServices::Use(nullptr, nullptr);

    EXPECT_EQ(controller->NumToShowForMultiHint(), 8);
    EXPECT_EQ(controller->GetMysteryGiftLevelNum(), 3);
    // The unreadable record falls back to a default-built one, and the two good values from the
    // same fetch still apply.
    EXPECT_EQ(controller->GetRegularRewardMultiplier(), GameplayRewardMultiplierData{}.multiplier);
    EXPECT_TRUE(controller->ShouldShowRegularRewardMultiplier());
}

// Works without the fixture, whose constructor would create the controller before the damaged text
// could be stored.
TEST(GameControllerStart, AnUnreadableBonusWordListIsKeptAsideBeforeAnythingWritesOverIt) {
    TempSettingsStore store;
    CatalogueFolder folder;
    engine::TestApp app;
    // The JSON stops in the middle of its second word, so it cannot be parsed.
    const std::string damaged = R"({"words":["cat","do)";
    Preferences::SetExtraWordsList(damaged);
    engine::LogCapture log;

    engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());

    // The backup must hold the stored text unchanged, character for character.
    EXPECT_EQ(store.Store().GetString("EXTRA_WORDS_LIST_BACKUP"), damaged);
    EXPECT_TRUE(log.Contains("the bonus-word list cannot be read; it is kept under \"EXTRA_WORDS_LIST_BACKUP\""));
    // No fixture destructor runs here, so the handlers are cleared by hand.
    GameEvents::Clear();
}

} // namespace
} // namespace PTQ
