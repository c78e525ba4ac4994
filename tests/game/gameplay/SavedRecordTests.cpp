/*
 * Follows a player's progress out of the controller and back, through the record in Preferences
 * and through the larger form exchanged with the cloud. Save builds the section that the
 * SaveManager stores under "save", and a newly made controller loads it; GetCurrentData builds the
 * cloud form and ApplyData takes one in. The manager has to wake before the controller, and a
 * stored record has to be set before the controller is made. Preferences, GameConstants and
 * GameEvents are shared state, so the fixture prepares them and clears up after each test.
 */
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/CoinsData.h"
#include "game/core/ExtraWordsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/GameController.h"
#include "game/save/SaveManager.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"

namespace PTQ {
namespace {

// Counts how often the three events fire. It stays subscribed for the whole test, so a test that
// starts the game repeatedly sets the counts back itself.
struct EventCounter {
    engine::Lifetime lifetime;
    int progressFetched = 0;
    int progressReset = 0;
    int checksStarted = 0;
    engine::LifetimeToken Token() const { return lifetime.Token(); }
    void OnProgressFetched() { ++progressFetched; }
    void OnProgressReset() { ++progressReset; }
    void OnCheckProgressStarted() { ++checksStarted; }
};

// An ordered_json object keeps its members in the order they were added, so comparing this list
// checks order as well as presence.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.items()) {
        keys.push_back(member.key());
    }
    return keys;
}

// The order in which Save writes its section. The cloud form starts with the same eight keys and
// adds its own behind them.
const std::vector<std::string> kSectionKeys = {"version", "levels", "coins", "intelligence",
                                               "last_completed_level_number", "bullseye_count",
                                               "fireworks_count", "hintCount"};

// Runs a real SaveManager and GameController on a temporary settings store and a small level
// catalogue. Tests that need several runs call Start and End in turn. The two pointers own nothing
// and are stale after End.
class SavedRecordTest : public ::testing::Test {
protected:
    SavedRecordTest() {
        // Before the tutorial is completed Save(false) gives null, so tests of ordinary saving
        // need this mark.
        Preferences::SetIsTutorialCompleted(true);
        GameConstants::shouldSave = true;
        GameEvents::OnProgressFetched.Add(&events, &EventCounter::OnProgressFetched);
        GameEvents::OnProgressReset.Add(&events, &EventCounter::OnProgressReset);
        GameEvents::OnCheckProgressStarted.Add(&events, &EventCounter::OnCheckProgressStarted);
    }
    ~SavedRecordTest() override {
        GameConstants::shouldSave = false;
        GameConstants::IsAccountDeleting = false;
        // The events are static and would keep handlers bound to this fixture's counter. This body
        // runs before the members are destroyed, so the handlers go while the counter is still
        // there.
        GameEvents::Clear();
        GameEvents::OnLanguageChanged.Clear();
        GameEvents::OnProgressFetched.Clear();
        GameEvents::OnProgressReset.Clear();
        GameEvents::OnCheckProgressStarted.Clear();
    }

    // The scene's order: the save manager, then the controller, which registers and loads.
    GameController& Start() {
        manager = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
        return *controller;
    }
    // Both go at the end of the frame, the manager writing once more as it goes.
    void End() {
        engine::Component::Destroy(controller->gameObject());
        engine::Component::Destroy(manager->gameObject());
        // Without this frame the next Start would meet the old pair still alive.
        app.RunFrames(1);
    }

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
    // A level left after finding its first word.
    LevelSaveData HalfWay(int number) {
        LevelSaveData progress(Level(number));
        progress.foundWords.push_back("now");
        progress.SetHintIndexUsed("down", 1);
        return progress;
    }
    // Reads what was last stored, not what the controller holds. An empty or damaged record throws
    // here, as does one without "save".
    nlohmann::json StoredSection() { return nlohmann::json::parse(Preferences::GameProgress()).at("save"); }

    // Declared first and so destroyed last: objects that go down with the app can still reach the
    // store.
    TempSettingsStore store;
    CatalogueFolder folder;
    engine::TestApp app;
    EventCounter events;
    SaveManager* manager = nullptr;
    GameController* controller = nullptr;
};

TEST_F(SavedRecordTest, SectionListsLevelsInPlayButNeverChallengeLevels) {
    GameController& game = Start();
    game.SetCoins(140);
    game.LevelSaveDatas().emplace("en_0002", HalfWay(2));
    // Challenge progress sits in the same map as the other levels, so Save has to filter it out:
    // two entries go in and one comes out.
    game.LevelSaveDatas().emplace("en_c000", LevelSaveData(game.ChallengePack().LevelDatas()[0]));
    game.GetExtraWordsData().AddWord("word");
    engine::LogCapture log;

    const nlohmann::ordered_json section = game.Save(false);
    EXPECT_EQ(Keys(section), kSectionKeys);
    EXPECT_EQ(section["version"], 2);
    EXPECT_EQ(section["coins"], 140);
    ASSERT_EQ(section["levels"].size(), 1u);
    EXPECT_EQ(section["levels"][0]["id"], "en_0002");
    EXPECT_EQ(section["levels"][0]["data"], HalfWay(2).Save());
    EXPECT_TRUE(log.Contains("[Save Called]"));
    EXPECT_TRUE(log.Contains("[Saving]:leveljson:en_0002:data:an object of "));
    EXPECT_TRUE(log.Contains("extraWordsList:1"));
    // Save has a side effect: it also stores the extra words, under their own preference.
    EXPECT_EQ(Preferences::ExtraWordsList(), R"({"words":["word"]})");
}

TEST_F(SavedRecordTest, BeforeTheTutorialOnlyAnAskedForFormIsBuilt) {
    Preferences::SetIsTutorialCompleted(false);
    GameController& game = Start();
    game.GetExtraWordsData().AddWord("apple");
    // Memory holds "apple" and the store "kept", so the stored text tells whether a call wrote.
    // Save(false) must leave "kept"; the asked-for form replaces it with "apple".
    Preferences::SetExtraWordsList(R"({"words":["kept"]})");

    EXPECT_TRUE(game.Save(false).is_null());
    EXPECT_FALSE(game.GetCurrentData(false).has_value());
    EXPECT_EQ(Preferences::ExtraWordsList(), R"({"words":["kept"]})") << "nothing is stored";

    EXPECT_EQ(Keys(game.Save(true)), kSectionKeys);
    const std::optional<nlohmann::ordered_json> form = game.GetCurrentData(true);
    ASSERT_TRUE(form.has_value());
    std::vector<std::string> expected = kSectionKeys;
    for (const char* key : {"adsRemoved", "tc", "hintLockState", "bullseyeLockState", "fireworksLockState",
                            "rewardedTimerActive", "rewardedCooldownStartTime", "rewardedWatchLimit",
                            "hintUsedCount", "bullseyeUsedCount", "fireworksUsedCount", "hintPurchasedCount",
                            "bullseyePurchasedCount", "fireworksPurchasedCount", "coinsData", "challengeData",
                            "maxStreak", "maxStreakLevel"}) {
        expected.emplace_back(key);
    }
    EXPECT_EQ(Keys(*form), expected);
    EXPECT_EQ((*form)["tc"], false);
    EXPECT_EQ((*form)["challengeData"], ChallengeDBData{}.ToDictionary()) << "no challenge played yet";
    EXPECT_EQ(Preferences::ExtraWordsList(), R"({"words":["apple"]})");
}

TEST_F(SavedRecordTest, OlderRecordsAreConvertedOnLoad) {
    // In the first case levels 7 and 3 are marked completed; 7 is the later one, so it replaces
    // the stored number 2. Levels 3 and 8 stay because they have found words, while 7 and 9 hold
    // no progress and go. A record without a version is converted too, and its 4 becomes 0 as the
    // completed id is not in the catalogue. Version 2 is taken as it stands.
    const struct {
        const char* name;
        const char* record;
        int lastCompleted;
        std::vector<std::string> kept;
    } cases[] = {
        {"version 1: the later completed level in catalogue order counts, only progress is kept",
         R"({"save":{"version":1,"last_completed_level_number":2,"levels":[
             {"id":"en_0007","data":{"completed":true}},
             {"id":"en_0003","data":{"completed":true,"found_words":["now"]}},
             {"id":"en_0008","data":{"completed":false,"found_words":["now"]}},
             {"id":"en_0009","data":{"completed":false}}]}})",
         7,
         {"en_0003", "en_0008"}},
        {"no version: completed ids of no level in the catalogue give 0",
         R"({"save":{"last_completed_level_number":4,"levels":[{"id":"gone","data":{"completed":true}}]}})", 0,
         {}},
        {"version 2: entries stay as they are and completed marks mean nothing",
         R"({"save":{"version":2,"last_completed_level_number":4,"levels":[
             {"id":"en_0007","data":{"completed":true}},{"id":"en_0009","data":{}}]}})",
         4,
         {"en_0007", "en_0009"}},
    };
    for (const auto& c : cases) {
        // Set before Start, because the controller loads the record as it is created.
        Preferences::SetGameProgress(c.record);
        GameController& game = Start();
        EXPECT_EQ(game.LastCompletedLevelNumber(), c.lastCompleted) << c.name;
        std::vector<std::string> kept;
        for (const auto& entry : game.LevelSaveDatas()) {
            kept.push_back(entry.first);
        }
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(game.Save(false)["version"], 2) << c.name;
        End();
    }
}

TEST_F(SavedRecordTest, CloudUnlockNumbersDifferFromTheStoredOnes) {
    const struct {
        UnlockState state;
        int number;
    } numbers[] = {
        {UnlockState::Lock, 0}, {UnlockState::Normal, 1}, {UnlockState::Unlocked, 2}, {UnlockState::Unused, 3}};
    // Both directions are checked, since a number written one way and read another would change a
    // player's unlocks with each transfer.
    for (const auto& n : numbers) {
        EXPECT_EQ(GameController::GetUnlockNumber(n.state), n.number);
        EXPECT_EQ(GameController::GetUnlockState(n.number), n.state);
    }
    // A number outside 0 to 3 falls back to Unused instead of failing.
    EXPECT_EQ(GameController::GetUnlockState(5), UnlockState::Unused);

    GameController& game = Start();
    Preferences::SetHintUnlockState(UnlockState::Unlocked);
    Preferences::SetBullsEyeUnlockState(UnlockState::Normal);
    Preferences::SetFireworksUnlockState(UnlockState::Lock);
    const nlohmann::ordered_json form = *game.GetCurrentData(false);
    EXPECT_EQ(form["hintLockState"], 2);
    EXPECT_EQ(form["bullseyeLockState"], 1);
    EXPECT_EQ(form["fireworksLockState"], 0);
}

TEST_F(SavedRecordTest, ApplyingACloudFormReplacesTheProgress) {
    GameController& game = Start();
    // Local progress that the form does not mention. It must be gone afterwards, as the form's
    // list replaces the map.
    game.LevelSaveDatas().emplace("en_0001", HalfWay(1));
    Preferences::SetShuffleUnlockState(UnlockState::Lock);
    // As the cloud hands it over: numbers as texts, the records and the level list as JSON text.
    const nlohmann::json form = {
        {"intelligence", "75"}, {"coins", "250"}, {"last_completed_level_number", 5}, {"bullseye_count", 1},
        {"fireworks_count", 2}, {"hintCount", 3.0}, {"hintLockState", 2}, {"bullseyeLockState", 5},
        {"fireworksLockState", "1"}, {"adsRemoved", "True"}, {"rewardedTimerActive", true},
        {"rewardedWatchLimit", 4}, {"hintUsedCount", 6}, {"fireworksPurchasedCount", 7},
        {"coinsData", R"({"levelReward":30,"coinsSpentHint":10})"}, {"challengeData", {{"challengesWon", 3}, {"coinsWon", "40"}}},
        {"maxStreak", 9}, {"maxStreakLevel", 8},
        {"levels", R"([{"id":"en_0006","data":{"found_words":["now"]}},{"data":{}}])"}};
    engine::LogCapture log;
    // Values are converted from whatever JSON type they arrive in: "75" gives 75, 3.0 gives 3,
    // "True" gives true. "levels" and "coinsData" are parsed from text, while "challengeData" is
    // taken as an object.
    game.ApplyData(form);

    EXPECT_EQ(game.GamePoints(), 75);
    EXPECT_EQ(game.Coins(), 250);
    EXPECT_EQ(game.LastCompletedLevelNumber(), 5);
    EXPECT_EQ(game.BullseyeCount(), 1);
    EXPECT_EQ(game.FireworksCount(), 2);
    EXPECT_EQ(game.HintCount(), 3);
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Unlocked);
    EXPECT_EQ(Preferences::ShuffleUnlockState(), UnlockState::Unlocked) << "the shuffle follows the hint";
    EXPECT_EQ(Preferences::BullsEyeUnlockState(), UnlockState::Unused);
    EXPECT_EQ(Preferences::FireworksUnlockState(), UnlockState::Normal);
    EXPECT_TRUE(Preferences::HasAdsRemoved());
    EXPECT_TRUE(Preferences::RewardedTimerActive());
    // The form says the timer is active but gives no start time, and that reads as an empty text.
    EXPECT_EQ(Preferences::RewardedTimerStartTime(), "");
    EXPECT_EQ(Preferences::RewardedWatchCounter(), 4);
    EXPECT_EQ(Preferences::HintUsedCount(), 6);
    EXPECT_EQ(Preferences::BullseyeUsedCount(), 0) << "a missing member reads 0";
    EXPECT_EQ(Preferences::FireworksPurchasedCount(), 7);
    EXPECT_EQ(Preferences::OtherCoinsData().levelReward, 30);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentHint, 10);
    EXPECT_EQ(Preferences::MaxStreakNumber(), 9);
    EXPECT_EQ(Preferences::LevelOfMaxStreak(), 8);
    EXPECT_TRUE(Preferences::IsTutorialCompleted());
    ASSERT_EQ(game.LevelSaveDatas().size(), 1u) << "the entry without an id is left out";
    EXPECT_EQ(game.LevelSaveDatas().at("en_0006").foundWords, std::vector<std::string>{"now"});
    EXPECT_TRUE(log.Contains("jsonLevels:"));
    EXPECT_FALSE(log.Contains("en_0006")) << "no log line carries the record";
    EXPECT_EQ(events.progressFetched, 1);

    // What the form carries comes back out as it went in.
    const nlohmann::ordered_json out = *game.GetCurrentData(false);
    ChallengeDBData challenges;
    challenges.challengesWon = 3;
    challenges.coinsWon = 40;
    EXPECT_EQ(Preferences::GetChallengeDBData(), challenges);
    EXPECT_EQ(out["challengeData"], challenges.ToDictionary());
    EXPECT_EQ(out["coinsData"], CoinsData(nlohmann::json{{"levelReward", 30}, {"coinsSpentHint", 10}}).ToDictionary());
    // Goes through text as a transfer would. Applying the form and building it again must give the
    // same form, or repeated transfers would drift.
    game.ApplyData(nlohmann::json::parse(out.dump()));
    EXPECT_EQ(*game.GetCurrentData(false), out);
}

TEST_F(SavedRecordTest, TheCloudLevelListDecidesWhatHappensToLocalProgress) {
    // A missing "levels" member and a null one differ: the first clears local progress, the second
    // keeps it, whether null comes as JSON or as text. Unreadable text also keeps it, so a damaged
    // list costs the player nothing.
    const struct {
        const char* name;
        nlohmann::json levels;
        std::vector<std::string> kept;
    } cases[] = {
        {"missing wipes", nullptr, {}},
        {"the text null keeps", "null", {"en_0001"}},
        {"a JSON null keeps", nlohmann::json::value_t::null, {"en_0001"}},
        {"a list replaces", nlohmann::json::array({{{"id", "en_0003"}, {"data", nlohmann::json::object()}}}),
         {"en_0003"}},
        {"an unreadable text keeps", "[{\"id\":", {"en_0001"}},
    };
    GameController& game = Start();
    for (const auto& c : cases) {
        game.LevelSaveDatas().clear();
        game.LevelSaveDatas().emplace("en_0001", HalfWay(1));
        nlohmann::json form = {{"coins", 1}};
        // The first case must have no "levels" member at all. Its nullptr would otherwise be added
        // as a JSON null, which is another case.
        if (std::string(c.name) != "missing wipes") {
            form["levels"] = c.levels;
        }
        game.ApplyData(form);
        std::vector<std::string> kept;
        for (const auto& entry : game.LevelSaveDatas()) {
            kept.push_back(entry.first);
        }
        EXPECT_EQ(kept, c.kept) << c.name;
    }
    // Without the tallies they start again from nothing.
    Preferences::SetOtherCoinsData(CoinsData(nlohmann::json{{"levelReward", 5}}));
    Preferences::SetChallengeDBData(ChallengeDBData(nlohmann::json{{"challengesLost", 2}}));
    // Here missing means zero: the tallies set above are replaced by empty ones, not kept.
    game.ApplyData({{"coins", 1}});
    EXPECT_EQ(Preferences::OtherCoinsData(), CoinsData{});
    EXPECT_EQ(Preferences::GetChallengeDBData(), ChallengeDBData{});
    EXPECT_EQ(game.GetCurrentData(false)->at("challengeData"), ChallengeDBData{}.ToDictionary());

    // Something that is not a record at all changes nothing.
    game.ApplyData(nlohmann::json::array({1, 2}));
    EXPECT_EQ(game.Coins(), 1);
}

TEST_F(SavedRecordTest, AfterAFetchStaleProgressGoesOneLevelPerFrame) {
    GameController& game = Start();
    game.LevelSaveDatas().emplace("en_0001", HalfWay(1));
    // Neither this id nor the challenge id below is met on the walk through the catalogue, so both
    // are stale.
    game.LevelSaveDatas().emplace("ru_0004", LevelSaveData());
    game.LevelSaveDatas().emplace("en_c000", LevelSaveData());
    engine::LogCapture log;
    GameEvents::ProgressFetched();
    // The number of levels the walk visits, which must follow any change to the test catalogue.
    // Entries are removed only after the last level, so 9 frames leave all three and the tenth
    // leaves one.
    const int levels = 10;
    app.RunFrames(levels - 1);
    EXPECT_EQ(game.LevelSaveDatas().size(), 3u) << "still visiting the catalogue";
    app.RunFrames(1);
    ASSERT_EQ(game.LevelSaveDatas().size(), 1u);
    EXPECT_TRUE(game.LevelSaveDatas().contains("en_0001"));
    EXPECT_TRUE(log.Contains("[Pending]PendingLevelID not Found:ru_0004"));
    EXPECT_TRUE(log.Contains("[Pending]PendingLevelID not Found:en_c000"));
}

TEST_F(SavedRecordTest, SigningOutResetsProgressAndChecksAgainUnlessTheAccountIsGoing) {
    for (const bool deleting : {false, true}) {
        GameController& game = Start();
        const nlohmann::json halfWay = {{"id", "en_0007"}, {"data", HalfWay(7).Save()}};
        game.ApplyData({{"coins", 90}, {"intelligence", 4}, {"last_completed_level_number", 6}, {"hintCount", 2},
                        {"levels", nlohmann::json::array({halfWay})}});
        ASSERT_EQ(game.LevelSaveDatas().size(), 1u);
        GameConstants::GameplayCount = 3;
        GameConstants::IsAccountDeleting = deleting;
        // The counter lives through both runs, so what came before this point must not be counted.
        events.progressReset = 0;
        events.checksStarted = 0;

        game.DeleteEverything();
        EXPECT_EQ(game.Coins(), 0);
        EXPECT_EQ(game.GamePoints(), 0);
        EXPECT_EQ(game.LastCompletedLevelNumber(), 0);
        EXPECT_EQ(game.HintCount(), 0);
        EXPECT_TRUE(game.LevelSaveDatas().empty());
        EXPECT_EQ(GameConstants::GameplayCount, 0);
        EXPECT_EQ(events.progressReset, 1);
        // An account being deleted must not begin a new progress check; an ordinary sign-out
        // starts one.
        EXPECT_EQ(events.checksStarted, deleting ? 0 : 1) << "deleting " << deleting;
        // DeleteEverything clears the flag itself, so a later sign-out is an ordinary one again.
        EXPECT_FALSE(GameConstants::IsAccountDeleting);
        EXPECT_EQ(game.ActiveChapterIndex(), 1);
        End();
    }
}

TEST_F(SavedRecordTest, TheCheatLevelChoiceReachesTheRecordAtTheNextSave) {
    GameController& game = Start();
    game.GetExtraWordsData().AddWord("word");
    // Stores a record with level 0 first, so it can be seen that the choice changes only the
    // controller until the next save.
    manager->Save();
    game.ChangeLastSavedLevel(6);
    EXPECT_EQ(game.LastCompletedLevelNumber(), 6);
    EXPECT_EQ(game.ActiveChapterIndex(), 2);
    EXPECT_EQ(Preferences::ExtraWordsList(), R"({"words":["word"]})");
    EXPECT_EQ(StoredSection()["last_completed_level_number"], 0);
    manager->Save();
    EXPECT_EQ(StoredSection()["last_completed_level_number"], 6);
}

TEST_F(SavedRecordTest, ProgressSurvivesAPauseAndARestartInEitherCreationOrder) {
    // The pause reaches both objects, in an order that depends on how they were made. The record
    // must hold the progress in either case, so saving cannot rely on one handler having run
    // before the other.
    for (const bool managerFirst : {true, false}) {
        Preferences::SetGameProgress("");
        engine::GameObject* scene = nullptr;
        if (managerFirst) {
            Start();
        } else {
            // The controller made first (its pause handler runs first), the manager woken first.
            scene = &engine::GameObject::Create("Managers");
            // While the parent is inactive the added components do not wake. SetActive(true) then
            // wakes both, the manager on the parent before the controller on the child.
            scene->SetActive(false);
            controller = &scene->CreateChild("GameController").AddComponent<GameController>(folder.Load());
            manager = &scene->AddComponent<SaveManager>();
            scene->SetActive(true);
        }
        GameController& game = *controller;
        game.ApplyData({{"coins", 320}, {"intelligence", 41}, {"last_completed_level_number", 3},
                        {"bullseye_count", 2}, {"fireworks_count", 1}, {"hintCount", 5}, {"levels", "null"}});
        game.LevelSaveDatas().emplace("en_0004", HalfWay(4));
        app.Pause(true);
        ASSERT_FALSE(Preferences::GameProgress().empty()) << "manager first " << managerFirst;
        app.Pause(false);
        if (scene == nullptr) {
            End();
        } else {
            engine::Component::Destroy(*scene);
            app.RunFrames(1);
        }
        // Restart stands for a new run of the app: what the next controller finds can come only
        // from what was stored.
        store.Restart();

        GameController& again = Start();
        EXPECT_EQ(again.Coins(), 320) << "manager first " << managerFirst;
        EXPECT_EQ(again.GamePoints(), 41);
        EXPECT_EQ(again.LastCompletedLevelNumber(), 3);
        EXPECT_EQ(again.BullseyeCount(), 2);
        EXPECT_EQ(again.FireworksCount(), 1);
        EXPECT_EQ(again.HintCount(), 5);
        ASSERT_TRUE(again.LevelSaveDatas().contains("en_0004"));
        EXPECT_EQ(again.LevelSaveDatas().at("en_0004").Save(), HalfWay(4).Save());
        End();
    }
}

TEST_F(SavedRecordTest, AnUnreadableRecordStartsEmptyAndIsKeptAside) {
    const std::string damaged = R"({"save":{"coins":500,"levels":[)";
    Preferences::SetGameProgress(damaged);
    GameController& game = Start();
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_EQ(game.LastCompletedLevelNumber(), 0);
    EXPECT_TRUE(game.LevelSaveDatas().empty());
    game.SetCoins(20);
    app.Pause(true);
    // The backup holds the damaged text unchanged, even after the pause has stored a fresh record
    // in its place.
    EXPECT_EQ(store.Store().GetString(Preferences::GAME_PROGRESS_BACKUP), damaged);
    EXPECT_EQ(StoredSection()["coins"], 20);
    End();

    // A section that is not a record is kept aside the same way.
    Preferences::SetGameProgress(R"({"save":"coins=500"})");
    GameController& next = Start();
    EXPECT_EQ(next.Coins(), 0);
    // The first backup name is taken by the earlier record, so this one gets a numbered name and
    // neither is overwritten.
    EXPECT_EQ(store.Store().GetString("GAME_PROGRESS_BACKUP_2"), R"({"save":"coins=500"})");
}

// Nested past what any reader takes, the record is unreadable: kept aside, never built or logged.
TEST_F(SavedRecordTest, ARecordNestedTooDeepStartsEmptyAndIsKeptAside) {
    // The brackets match, so only the depth of 100000 makes the text unreadable, not its syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* name;
        std::string stored;
    } cases[] = {
        {"in the section", R"({"save":)" + deep + "}"},
        {"in a level's progress", R"({"save":{"coins":500,"levels":[{"id":"en_0001","data":)" + deep + "}]}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the backups too, so each case finds the first backup name free. The tutorial
        // mark goes with them and is set again below, or nothing would be saved.
        store.Store().DeleteAll();
        Preferences::SetIsTutorialCompleted(true);
        Preferences::SetGameProgress(c.stored);
        engine::LogCapture log;
        GameController& game = Start();
        EXPECT_EQ(game.Coins(), 0);
        EXPECT_TRUE(game.LevelSaveDatas().empty());
        EXPECT_TRUE(log.Contains("the saved progress cannot be read; it is kept under \"GAME_PROGRESS_BACKUP\""));
        game.SetCoins(20);
        app.Pause(true);
        EXPECT_EQ(store.Store().GetString(Preferences::GAME_PROGRESS_BACKUP), c.stored);
        app.Pause(false);
        End();

        store.Restart();
        GameController& again = Start();
        EXPECT_EQ(again.Coins(), 20) << "the fresh record is read back after a restart";
        End();
    }
}

} // namespace
} // namespace PTQ
