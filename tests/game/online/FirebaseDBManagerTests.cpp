/*
 * Checks how a player's progress travels between the game controller and the account's cloud
 * record: when an upload goes out, what it holds, and how fetches and removals are answered. The
 * fixture brings up the manager in one scene and the controller in another, then a test sets the
 * account state, raises a game event or calls the manager, and runs frames until the scripted
 * database has answered. The account, the event hub and the preferences are shared by the whole
 * process, so the fixture resets them on both sides of a test. Tables of cases cover uploads,
 * fetches and removals; single tests cover round trips and the manager's life.
 */
#include "game/online/FirebaseDBManager.h"
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"
#include "engine/device/Device.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Powerups.h"
#include "game/online/FirebaseUserData.h"
#include "game/save/SaveManager.h"
#include "platform/backend/BackendServices.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"
#include "tests/game/online/FakeDatabaseClient.h"

namespace PTQ {
namespace {

constexpr const char* kAccount = "acct-7";
// Holds the account id after its prefix, so it has to change together with kAccount.
constexpr const char* kPath = "au/acct-7";
using Answer = FakeDatabaseClient::Answer;

// ordered_json keeps its members in insertion order, so the result also shows the order in which
// fields were written, and comparisons with it depend on that order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.items()) {
        keys.push_back(member.key());
    }
    return keys;
}

// The kind of value as JSON text keeps it: whole numbers read back unsigned when not negative.
std::string Kind(const nlohmann::ordered_json& value) {
    // type_name() says "number" for whole numbers and fractions alike, so integers get a name of
    // their own: 5 gives "integer", 5.0 gives "number".
    return value.is_number_integer() ? "integer" : value.type_name();
}

// What one fetch answered, and how often.
struct Fetched {
    int callbacks = 0;
    // After a callback, data and error both empty mean that the account has no record, which is
    // not a failure.
    std::optional<nlohmann::json> data;
    std::optional<std::string> error;

    FirebaseDBManager::FetchCallback Callback() {
        // The callback holds a pointer to this object, so the object must stay in place until the
        // answer has come or can no longer come.
        return [this](const std::optional<nlohmann::json>& given, const std::optional<std::string>& failure) {
            ++callbacks;
            data = given;
            error = failure;
        };
    }
};

// The manager made in "Splash" as the services initializer makes it, and the gameplay
// controller of "Game" whose cloud form it uploads, over a scripted database.
class CloudRecordTest : public ::testing::Test {
protected:
    CloudRecordTest() {
        // These values outlive a single test, so what an earlier test left is wiped before the
        // scenes can read it.
        GameConstants::Reset();
        GameEvents::Clear();
        FirebaseUserData::Reset();
        Preferences::SetIsTutorialCompleted(true);
        // No sign-in client is given, because the tests write the signed-in state by hand in
        // SignIn.
        platform::BackendServices::UseAccounts(nullptr, &database);
        engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
            scene.CreateObject("@FirebaseDatabase").AddComponent<FirebaseDBManager>();
        });
        engine::SceneManager::Register("Game", [this](engine::Scene& scene) {
            scene.CreateObject("SaveManager").AddComponent<SaveManager>();
            // Set anew by each load of "Game" and null before the first, so a test must load that
            // scene before it touches the controller.
            controller = &scene.CreateObject("GameController").AddComponent<GameController>(folder.Load());
        });
    }
    ~CloudRecordTest() override {
        // The manager uploads once more as it is destroyed, so the app is shut down while the fake
        // database is still installed and before the shared state is reset.
        app.Shutdown();
        platform::BackendServices::UseAccounts(nullptr, nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
        FirebaseUserData::Reset();
    }

    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        app.RunFrames(1);
    }
    void Start() {
        Load("Splash");
        Load("Game");
        // Drops what the two scene loads may have asked for, so a test counts its own requests
        // from zero.
        database.requests.clear();
    }
    // Signed in to the backend as the sign-in service does it.
    static void SignIn() {
        // The account fields are written before the event is raised, so a handler that reads them
        // finds the signed-in player.
        FirebaseUserData::userID = kAccount;
        FirebaseUserData::isLoggedIn = true;
        GameEvents::FirebaseLoginSuccessful(true);
    }
    // Online, signed in, and this device linked to the account: uploads go.
    static void Linked() {
        GameConstants::IsInternetConnected = true;
        SignIn();
        Preferences::SetFirebaseUserID(kAccount);
    }
    static FirebaseDBManager& Manager() { return *FirebaseDBManager::Instance(); }
    std::size_t Uploads() const { return database.Requests("update").size(); }

    // A player well into the game, with something in every part of the form.
    void MakeProgress() {
        controller->SetCoins(140);
        controller->SetGamePoints(33);
        controller->SetLastCompletedLevelNumber(3);
        controller->PowerupStocks().SetStocks(4, 2, 1);
        const LevelData& level = controller->PackInfos()[1].LevelDatas()[1];
        LevelSaveData halfWay(level);
        halfWay.foundWords.push_back("now");
        controller->LevelSaveDatas().insert_or_assign(level.Id(), halfWay);
        Preferences::SetHasAdsRemoved(true);
        Preferences::SetRewardedTimerActive(true);
        Preferences::SetRewardedTimerStartTime("2026-01-02 03:04:05");
        Preferences::SetRewardedWatchCounter(2);
        Preferences::SetHintUsedCount(5);
        CoinsData coins;
        coins.rewardedAd = 30;
        coins.dailyReward = 25;
        Preferences::SetOtherCoinsData(coins);
        Preferences::SetMaxStreakNumber(9);
        Preferences::SetLevelOfMaxStreak(2);
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // destructor's Shutdown has ended the scenes by then.
    engine::TestApp app;
    TempSettingsStore store;
    CatalogueFolder folder;
    FakeDatabaseClient database;
    GameController* controller = nullptr;
};

// One row of the upload table. The defaults describe an upload that succeeds, so a row names just
// what differs; the last two fields are the expected outcome, the ones before them the setup.
struct UploadCase {
    const char* name;
    bool online = true;
    bool signedIn = true;
    const char* linked = kAccount;
    bool choicePending = false;
    bool deleting = false;
    Answer merge = Answer::Success;
    bool syncedBefore = false;

    bool uploads = true;
    bool syncedAfter = true;
};

void PrintTo(const UploadCase& row, std::ostream* out) { *out << row.name; }

class UploadTest : public CloudRecordTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadTest, GoesOnlyFromADeviceLinkedToTheSignedInAccountAndMarksItInSync) {
    const UploadCase& row = GetParam();
    Start();
    GameConstants::IsInternetConnected = row.online;
    if (row.signedIn) {
        SignIn();
    }
    Preferences::SetFirebaseUserID(row.linked);
    // The starting value tells a write from no write: the offline row goes from true to false,
    // while the row with a pending restore choice starts at true and must still be true at the
    // end.
    Preferences::SetHasDataSynced(row.syncedBefore);
    GameConstants::isRestoreProgressChoicePending = row.choicePending;
    GameConstants::isAccountDeletionRunning = row.deleting;
    database.writes = row.merge;

    GameEvents::SavingData();
    // The database answers a frame after the request, and the synced mark depends on that answer,
    // so one frame would not be enough to judge it.
    app.RunFrames(3);

    const std::vector<FakeDatabaseClient::Request> uploads = database.Requests("update");
    // ASSERT ends the test on a wrong count, so uploads[0] below is not read from an empty list.
    ASSERT_EQ(uploads.size(), row.uploads ? 1u : 0u);
    if (row.uploads) {
        EXPECT_EQ(uploads[0].path, kPath);
    }
    EXPECT_EQ(Preferences::HasDataSynced(), row.syncedAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, UploadTest, ::testing::Values(
    UploadCase{.name = "OnlineAndLinked"},
    UploadCase{.name = "OfflineMarksTheDeviceOutOfSync", .online = false, .syncedBefore = true, .uploads = false,
               .syncedAfter = false},
    UploadCase{.name = "SignedOut", .signedIn = false, .uploads = false, .syncedAfter = false},
    UploadCase{.name = "NotLinked", .linked = "", .uploads = false, .syncedAfter = false},
    UploadCase{.name = "LinkedToAnotherAccount", .linked = "acct-old", .uploads = false, .syncedAfter = false},
    UploadCase{.name = "RestoreChoicePending", .choicePending = true, .syncedBefore = true, .uploads = false},
    UploadCase{.name = "AccountBeingDeleted", .deleting = true, .uploads = false, .syncedAfter = false},
    UploadCase{.name = "MergeRefused", .merge = Answer::Failure, .syncedAfter = false}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

TEST_F(CloudRecordTest, AnUploadStartsWithTheBookkeepingAndKeepsEveryValueOfTheFormAsItIs) {
    Start();
    Linked();
    MakeProgress();
    const std::int64_t now = 1767225600123;
    // A fixed clock lets "ts" be compared exactly. The value does not fit in 32 bits and ends in
    // 123 milliseconds, so a narrowed or rounded time would show.
    engine::CalendarClock::Set(engine::CalendarClock::TimePoint{std::chrono::milliseconds{now}});
    // Written by an older version; a merge leaves it.
    database.tree[kPath] = {{"old", "kept"}, {"c", 5}};

    GameEvents::SavingData();
    app.RunFrames(2);

    ASSERT_EQ(Uploads(), 1u);
    const nlohmann::ordered_json sent = nlohmann::ordered_json::parse(database.Requests("update")[0].json);
    // The form is taken again after the upload, so the comparison holds only while nothing changes
    // the progress in between.
    const nlohmann::ordered_json form = *controller->GetCurrentData(true);
    // The expected order is the three bookkeeping fields, then the mapped fields in the order of
    // the form. A form key without a mapping adds nothing to the list.
    std::vector<std::string> expected = {"os", "vc", "ts"};
    for (const auto& [key, value] : form.items()) {
        for (const auto& [longKey, field] : FirebaseDBManager::MappedKeys()) {
            if (longKey == key) {
                expected.emplace_back(field);
                EXPECT_EQ(sent[std::string(field)], value) << key;
                EXPECT_EQ(Kind(sent[std::string(field)]), Kind(value)) << key;
            }
        }
    }
    EXPECT_EQ(Keys(sent), expected);
    // The loop above passes over a mapped key that the form lacks; the count catches that case.
    EXPECT_EQ(sent.size(), 3u + FirebaseDBManager::MappedKeys().size()) << "every mapped field, and no \"version\"";
    // JSON numbers compare by value, so 1 equals 1.0 and the type needs a check of its own.
    EXPECT_TRUE(sent["os"].is_number_integer());
    EXPECT_EQ(sent["os"], 1);
    EXPECT_EQ(sent["vc"], engine::Device::VersionCode());
    EXPECT_TRUE(sent["ts"].is_number_integer());
    EXPECT_EQ(sent["ts"].get<std::int64_t>(), now);
    EXPECT_TRUE(sent["rwdt"].is_string());
    EXPECT_TRUE(sent["ar"].is_boolean());
    EXPECT_TRUE(sent["cd"].is_object());
    ASSERT_TRUE(sent["al"].is_array());
    EXPECT_EQ(Keys(sent["al"][0]), (std::vector<std::string>{"id", "data"}));

    // The fake merges field by field as it takes the update: "old" is not in the upload and stays,
    // while "c" goes from 5 to 140.
    EXPECT_EQ(database.tree[kPath]["old"], "kept");
    EXPECT_EQ(database.tree[kPath]["c"], 140);
}

// Strings must reach the controller as their text, not as quoted JSON, or a stored time or id
// comes back wrapped in quotes.
TEST_F(CloudRecordTest, ARecordFetchedAndAppliedGivesBackTheProgressThatWentUp) {
    Start();
    Linked();
    MakeProgress();
    GameEvents::SavingData();
    app.RunFrames(2);
    const nlohmann::ordered_json before = *controller->GetCurrentData(true);

    // The local progress is overwritten with other values after the snapshot, so a match at the
    // end can come only from the fetched record. Without this the test would pass even if
    // ApplyData did nothing.
    controller->SetCoins(1);
    controller->PowerupStocks().SetStocks(0, 0, 0);
    controller->LevelSaveDatas().clear();
    Preferences::SetHasAdsRemoved(false);
    Preferences::SetRewardedTimerStartTime("");
    Preferences::SetOtherCoinsData(CoinsData{});
    Preferences::SetMaxStreakNumber(0);
    Fetched fetched;
    Manager().FetchUserProgressData(fetched.Callback());
    app.RunFrames(2);
    ASSERT_EQ(fetched.callbacks, 1);
    ASSERT_TRUE(fetched.data.has_value()) << fetched.error.value_or("");
    controller->ApplyData(*fetched.data);

    const nlohmann::ordered_json after = *controller->GetCurrentData(true);
    for (const auto& [longKey, field] : FirebaseDBManager::MappedKeys()) {
        EXPECT_EQ(after[std::string(longKey)], before[std::string(longKey)]) << longKey;
    }
    EXPECT_EQ(Preferences::RewardedTimerStartTime(), "2026-01-02 03:04:05");
}

// One row of the fetch table: the sign-in and the database's behaviour first, then the expected
// keys, error and number of reads. With the defaults there is no record, and the answer holds
// neither data nor error.
struct FetchCase {
    const char* name;
    bool signedIn = true;
    Answer read = Answer::Success;
    // The record held at the account's path, as JSON text; none when empty.
    const char* stored = "";
    const char* readError = "permission denied";

    std::vector<std::string> keys = {};
    bool hasData = false;
    std::optional<std::string> error = std::nullopt;
    std::size_t reads = 1;
};

void PrintTo(const FetchCase& row, std::ostream* out) { *out << row.name; }

class FetchTest : public CloudRecordTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchTest, AnswersOnceWithTheMappedFieldsOrWhyNot) {
    const FetchCase& row = GetParam();
    Start();
    if (row.signedIn) {
        SignIn();
    }
    database.reads = row.read;
    database.readError = row.readError;
    // Empty text stores nothing, so the fake answers with its readText, which is empty here. The
    // text "null" stores a null record and is read back as "null". Both must count as no record.
    if (*row.stored != '\0') {
        database.tree[kPath] = nlohmann::ordered_json::parse(row.stored);
    }

    Fetched fetched;
    Manager().FetchUserProgressData(fetched.Callback());
    app.RunFrames(3);

    EXPECT_EQ(fetched.callbacks, 1);
    EXPECT_EQ(database.Requests("get").size(), row.reads);
    ASSERT_EQ(fetched.data.has_value(), row.hasData);
    if (row.hasData) {
        std::vector<std::string> keys;
        // Fetched data is a plain nlohmann::json, which keeps its keys sorted, so a row must list
        // its keys in alphabetical order, whatever order the record had.
        for (const auto& member : fetched.data->items()) {
            keys.push_back(member.key());
        }
        EXPECT_EQ(keys, row.keys);
    }
    if (row.error) {
        EXPECT_EQ(fetched.error, row.error);
    } else {
        // The streamed text is evaluated only when the check fails, and then the error has a value
        // to read.
        EXPECT_FALSE(fetched.error.has_value()) << *fetched.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FetchTest, ::testing::Values(
    FetchCase{.name = "NotSignedInNeverAsks", .signedIn = false, .error = "timeout", .reads = 0},
    FetchCase{.name = "NoRecordYet"},
    FetchCase{.name = "RemovedRecord", .stored = "null"},
    FetchCase{.name = "OnlyMappedFieldsPassOn", .stored = R"({"c": 5, "lc": 3, "os": 1, "vc": 2, "ts": 9, "zz": true})",
              .keys = {"coins", "last_completed_level_number"}, .hasData = true},
    FetchCase{.name = "ReadRefused", .read = Answer::Failure, .error = "permission denied"},
    FetchCase{.name = "ReadRefusedWithoutAWord", .read = Answer::Failure, .readError = "",
              .error = "the database refused the read"},
    FetchCase{.name = "NotARecord", .stored = "[1, 2]", .error = "the cloud record is not a JSON object"}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(CloudRecordTest, AFetchWithoutAnAnswerTimesOutAfterTenSecondsAndTheLateAnswerIsDropped) {
    Start();
    SignIn();
    database.reads = Answer::Silent;
    database.tree[kPath] = {{"c", 5}};
    Fetched fetched;
    Manager().FetchUserProgressData(fetched.Callback());

    // 9.9 seconds stay just under the limit of ten and the next 0.2 go past it, which pins the
    // timeout between 9.9 and 10.1 seconds.
    app.Advance(9.9);
    EXPECT_EQ(fetched.callbacks, 0);
    app.Advance(0.2);
    EXPECT_EQ(fetched.callbacks, 1);
    EXPECT_EQ(fetched.error, "timeout");
    EXPECT_FALSE(fetched.data.has_value());

    // Hands over a successful read after the timeout has been reported; a second callback or data
    // appearing now would show that the late answer got through.
    database.AnswerLate();
    app.RunFrames(2);
    EXPECT_EQ(fetched.callbacks, 1);
    EXPECT_FALSE(fetched.data.has_value());
}

// The field removed is the state of the database and answer is what the caller hears. They differ
// when the server did the work but its answer came too late: removed is true and answer is false.
struct RemovalCase {
    const char* name;
    bool signedIn = true;
    Answer removal = Answer::Success;

    bool removed = true;
    bool answer = true;
};

void PrintTo(const RemovalCase& row, std::ostream* out) { *out << row.name; }

class RemovalTest : public CloudRecordTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, AnswersOnceWithinTenSeconds) {
    const RemovalCase& row = GetParam();
    Start();
    if (row.signedIn) {
        SignIn();
    }
    database.removals = row.removal;
    database.tree[kPath] = {{"c", 5}};
    std::vector<bool> answers;

    Manager().RemoveUserData([&answers](bool success) { answers.push_back(success); });
    if (!row.signedIn) {
        // Checked before any frame runs, so without an account the refusal must come from within
        // the call itself.
        EXPECT_EQ(answers, std::vector<bool>{false}) << "at once";
    }
    // Half a second past the limit, so a silent removal has already been reported as failed when
    // AnswerLate delivers its success. In the other rows nothing is held back and AnswerLate does
    // nothing.
    app.Advance(10.5);
    database.AnswerLate();
    app.RunFrames(2);

    EXPECT_EQ(answers, std::vector<bool>{row.answer});
    EXPECT_EQ(database.tree.contains(kPath), !row.removed);
    EXPECT_EQ(database.Requests("remove").size(), row.signedIn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, RemovalTest, ::testing::Values(
    RemovalCase{.name = "Removed"},
    RemovalCase{.name = "NotSignedIn", .signedIn = false, .removed = false, .answer = false},
    RemovalCase{.name = "Refused", .removal = Answer::Failure, .removed = false, .answer = false},
    // Done on the server, but the answer came after the limit.
    RemovalCase{.name = "AnsweredTooLate", .removal = Answer::Silent, .answer = false}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// The game scene's end empties the hub; a manager that did not come back onto it would neither
// upload nor reach the database of a player who signs in later.
TEST_F(CloudRecordTest, ComesBackOntoTheHubWithEverySplashAndStaysTheOnlyOne) {
    Start();
    FirebaseDBManager* first = FirebaseDBManager::Instance();
    // Takes the first manager's handlers off the hub. The next "Splash" makes a second manager
    // object, yet the first must remain the instance and be listening again.
    GameEvents::Clear();
    Load("Splash");
    Load("Game");
    EXPECT_EQ(FirebaseDBManager::Instance(), first);

    Linked();
    database.requests.clear();
    GameEvents::SavingData();
    app.RunFrames(2);
    EXPECT_EQ(Uploads(), 1u) << "one manager, its handler added once";
    std::vector<bool> answers;
    Manager().RemoveUserData([&answers](bool success) { answers.push_back(success); });
    app.RunFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the sign-in reached the manager";
}

TEST_F(CloudRecordTest, UploadsOnceMoreAsItGoesAndNeverAfter) {
    Start();
    Linked();
    engine::Component::Destroy(Manager().gameObject());
    app.RunFrames(1);
    // This upload comes from the destruction alone, since no saving event has been raised yet. The
    // event below must then leave the count at one.
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_EQ(FirebaseDBManager::Instance(), nullptr);

    GameEvents::SavingData();
    app.RunFrames(2);
    EXPECT_EQ(Uploads(), 1u);
}

} // namespace
} // namespace PTQ
