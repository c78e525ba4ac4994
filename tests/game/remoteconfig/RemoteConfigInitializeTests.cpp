#include "game/remoteconfig/RemoteConfigInitialize.h"
#include <memory>
#include <string>
#include <string_view>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/core/ValueText.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LetterRevealFeature.h"
#include "game/core/MysteryGiftData.h"
#include "game/core/Preferences.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/LocalBackendClient.h"
#include "platform/backend/LocalRemoteConfigClient.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

using platform::BackendBehaviour;
using platform::DependencyStatus;
using Outcome = BackendBehaviour::FetchOutcome;

// Counts the two events remote configuration raises.
struct EventCounter {
    engine::Lifetime lifetime;
    int firebaseInitialized = 0;
    int remoteDataFetched = 0;
    engine::LifetimeToken Token() const { return lifetime.Token(); }
    void OnFirebaseInitialized() { ++firebaseInitialized; }
    void OnRemoteDataFetched() { ++remoteDataFetched; }
};

// Remote values are logged for whoever debugs, never at the level a shipped build prints.
bool OnlyAtDebug(const engine::LogCapture& log, std::string_view fragment) {
    // Starts false so that a fragment that was not logged at all fails the check too, instead of
    // passing for want of a wrong level.
    bool seen = false;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.text.find(fragment) != std::string::npos) {
            seen = true;
            if (line.level != engine::LogLevel::Debug) {
                // One match at another level is enough to fail, even if the same text also appears
                // at Debug.
                return false;
            }
        }
    }
    return seen;
}

const std::filesystem::path defaultsFile = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json";

// Holds everything one launch needs and lets a test launch again on the same store. The listeners
// are added once, in the constructor, so the counts add up over all launches of a test unless it
// resets them.
class RemoteConfigInitializeTest : public ::testing::Test {
protected:
    RemoteConfigInitializeTest() {
        GameEvents::OnFirebaseInitialized.Add(&events, &EventCounter::OnFirebaseInitialized);
        GameEvents::OnRemoteDataFetched.Add(&events, &EventCounter::OnRemoteDataFetched);
    }
    // BackendServices is given plain pointers to the clients owned below, so they are withdrawn
    // before the members are destroyed.
    ~RemoteConfigInitializeTest() override { platform::BackendServices::Use(nullptr, nullptr); }

    // A launch: the component is made, then frames run until the backend has had its say.
    RemoteConfigInitialize& Launch(std::optional<BackendBehaviour> behaviour) {
        // The old app goes first: assigning over it would build the new one while the old still
        // existed, and its components would see their clients replaced.
        app.reset();
        app = std::make_unique<engine::TestApp>();
        if (behaviour) {
            backend = std::make_unique<platform::LocalBackendClient>(*behaviour);
            remote = std::make_unique<platform::LocalRemoteConfigClient>(*behaviour);
            // Installed before the component is created, so that it finds the clients from its
            // first frame on.
            platform::BackendServices::Use(backend.get(), remote.get());
        } else {
            platform::BackendServices::Use(nullptr, nullptr);
        }
        auto& config = engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(defaultsFile);
        // The scripted latency is zero, so ten frames are enough for the dependency check and the
        // fetch to finish.
        app->RunFrames(10);
        return config;
    }

    // Builds the behaviour from the same JSON shape as a platform file. The text always says
    // "success"; the wanted outcome is then set on the parsed result.
    static BackendBehaviour Behaviour(Outcome outcome, nlohmann::ordered_json values = nlohmann::ordered_json::object()) {
        nlohmann::ordered_json platformFile = {
            {"backend", {{"latencySeconds", 0}, {"remoteConfig", {{"fetch", "success"}, {"values", values}}}}}};
        BackendBehaviour behaviour = BackendBehaviour::FromPlatformJson(platformFile);
        behaviour.fetchOutcome = outcome;
        return behaviour;
    }

    // Members are destroyed in reverse order, so the app and its components go while the clients,
    // the counter and the store still exist.
    TempSettingsStore temp;
    EventCounter events;
    std::unique_ptr<platform::LocalBackendClient> backend;
    std::unique_ptr<platform::LocalRemoteConfigClient> remote;
    std::unique_ptr<engine::TestApp> app;
};

TEST_F(RemoteConfigInitializeTest, EveryFetchOutcomeLogsAndRaisesWhatItShould) {
    struct Case {
        const char* name;
        DependencyStatus dependency;
        Outcome outcome;
        const char* logged;
        int firebaseInitialized;
        int remoteDataFetched;
        int coinsPerLevel;
    };
    // The server offers 40 and the authored default is 10, so the last column tells which of the
    // two is in force. Only a completed fetch may yield 40; missing dependencies stop even the
    // first event.
    const Case cases[] = {
        {"success", DependencyStatus::Available, Outcome::Success, "Fetch completed successfully!", 1, 1, 40},
        {"pending", DependencyStatus::Available, Outcome::Pending, "Latest Fetch call still pending.", 1, 0, 10},
        {"throttled", DependencyStatus::Available, Outcome::Throttled, "Fetch throttled until ", 1, 0, 10},
        {"error", DependencyStatus::Available, Outcome::Error, "Fetch failed for unknown reason", 1, 0, 10},
        {"dependencies", DependencyStatus::UnavailableMissing, Outcome::Success,
         "Could not resolve all Firebase dependencies: UnavailableMissing", 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The success case leaves 40 in the cache; without this, the later cases would read it and
        // not the default of 10.
        temp.Store().DeleteAll();
        events.firebaseInitialized = events.remoteDataFetched = 0;
        BackendBehaviour behaviour = Behaviour(c.outcome, {{"coins_per_level", 40}});
        behaviour.dependencyStatus = c.dependency;
        engine::LogCapture log;
        RemoteConfigInitialize& config = Launch(behaviour);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(events.firebaseInitialized, c.firebaseInitialized);
        EXPECT_EQ(events.remoteDataFetched, c.remoteDataFetched);
        EXPECT_EQ(config.GetRemoteValue("coins_per_level"), c.coinsPerLevel);
        EXPECT_EQ(config.IsFirebaseValuesFetched(), c.remoteDataFetched == 1);
        // The cache entry is written only after a fetch, so an outcome that brought no values
        // leaves the store without it.
        EXPECT_EQ(temp.Store().HasKey("R_C__coins_per_level"), c.remoteDataFetched == 1);
        // Ends the launch before the next pass wipes the store.
        app.reset();
    }
}

TEST_F(RemoteConfigInitializeTest, ABackendWithoutRemoteConfigurationStillAnnouncesItsStart) {
    // Launch installs both clients or neither, so this mixed setup is put together by hand.
    app = std::make_unique<engine::TestApp>();
    backend = std::make_unique<platform::LocalBackendClient>(Behaviour(Outcome::Success));
    platform::BackendServices::Use(backend.get(), nullptr);
    // The flag is static and may still be set by an earlier test, which would make the check below
    // pass without cause.
    GameConstants::isFirebaseInitialized = false;
    engine::LogCapture log;
    auto& config = engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(defaultsFile);
    app->RunFrames(10);
    EXPECT_EQ(events.firebaseInitialized, 1);
    EXPECT_TRUE(GameConstants::isFirebaseInitialized);
    EXPECT_TRUE(log.Contains("no remote-configuration client; the game runs on its defaults"));
    EXPECT_EQ(events.remoteDataFetched, 0);
    EXPECT_EQ(config.GetRemoteValue("coins_per_level"), 10);
}

TEST_F(RemoteConfigInitializeTest, FetchedValuesAreCopiedOnceActivatedAndNewKeysJoinTheTable) {
    engine::LogCapture log;
    // One value replaces a known key and arrives as a string, the other belongs to a key the
    // authored defaults lack.
    RemoteConfigInitialize& config = Launch(Behaviour(Outcome::Success, {{"hint_use_coins", "75"}, {"brand_new", true}}));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(OnlyAtDebug(log, "remoteValueFor:hint_use_coins-:75"));
    EXPECT_EQ(config.GetRemoteValue("hint_use_coins"), 75);
    EXPECT_TRUE(config.GetRemoteBoolValue("brand_new"));
    // The cache keeps a server boolean in lower case, while authored ones read "True"; boolean
    // reads ignore case, so both work.
    EXPECT_EQ(temp.Store().GetString("R_C__brand_new"), "true");
    // Keys the server left alone are cached with the value in force.
    EXPECT_EQ(temp.Store().GetString("R_C__coins_per_level"), "10");
    EXPECT_NE(config.LogText().find("Fetching data...\n"), std::string::npos);
}

TEST_F(RemoteConfigInitializeTest, CachedValuesSurviveARestartWithoutNetwork) {
    {
        engine::LogCapture log;
        RemoteConfigInitialize& config = Launch(std::nullopt);
        EXPECT_EQ(config.GetRemoteValue("coins_per_level"), 10);
        EXPECT_TRUE(OnlyAtDebug(log, "{intData}:coins_per_level:10"));
        EXPECT_TRUE(OnlyAtDebug(log, "key:coins_per_level-value:10"));
    }
    // A key chosen by the server reaches the store as a bound value, whatever its text.
    const std::string hostileKey = "x'); DROP TABLE settings; --";
    Launch(Behaviour(Outcome::Success, {{"coins_per_level", 40}, {hostileKey, "'"}}));
    app.reset();
    // The app is already gone, so no component is using the store while it restarts.
    temp.Restart();
    // This fetch fails, so 40 can only have come from the cache written by the launch before.
    RemoteConfigInitialize& later = Launch(Behaviour(Outcome::Error));
    EXPECT_EQ(later.GetRemoteValue("coins_per_level"), 40);
    EXPECT_EQ(temp.Store().GetString(Preferences::RemoteConfigCacheKey(hostileKey)), "'");
    // Counted over all three launches; only the middle one fetched.
    EXPECT_EQ(events.remoteDataFetched, 1);
}

TEST_F(RemoteConfigInitializeTest, MalformedRecordsKeepTheirDefaults) {
    // A bad value cached by an older run, and bad values from the server.
    Preferences::SetDefaultConfigValue("letter_reveal_feature", "{\"unlockLevel\": ");
    RemoteConfigInitialize& launched = Launch(std::nullopt);
    EXPECT_EQ(launched.GetRemoteDataClassValue<LetterRevealFeature>("letter_reveal_feature").unlockLevel, 5)
        << "the authored default's record";
    app.reset();

    engine::LogCapture log;
    // One record is cut off and cannot be parsed at all; the other parses but has one member of
    // the wrong type. The two are handled differently below.
    RemoteConfigInitialize& config = Launch(Behaviour(Outcome::Success, {
        {"letter_reveal_feature", "[1, 2"},
        {"mystery_gift_data", {{"giftValue", "lots"}, {"levelNumber", 9}}},
    }));
    const auto feature = config.GetRemoteDataClassValue<LetterRevealFeature>("letter_reveal_feature");
    EXPECT_EQ(feature.unlockLevel, 5);
    EXPECT_EQ(feature.tagData.size(), 2u);
    const auto gift = config.GetRemoteDataClassValue<MysteryGiftData>("mystery_gift_data");
    // This is the struct's own default, not the 100 of the authored record: once a text parses,
    // its bad members are not filled in from the authored one.
    EXPECT_EQ(gift.giftValue, 0) << "a mistyped member keeps the record's default";
    EXPECT_EQ(gift.levelNumber, 9);
    EXPECT_TRUE(log.Contains("the value of \"letter_reveal_feature\" cannot be read"));
    EXPECT_TRUE(log.Contains("member \"giftValue\" holds string"));
    EXPECT_TRUE(log.Contains("{classData}:mystery_gift_data:"));
}

TEST_F(RemoteConfigInitializeTest, TypedReadsParseTheirTextStrictly) {
    struct Case {
        const char* text;
        int integer;
        bool flag;
    };
    // Surrounding blanks are dropped, but the rest must be a whole number: "12.5" gives 0, not 12.
    // 2147483648 is one past the largest 32-bit int and gives 0 instead of wrapping. "1" is not
    // true as a flag.
    const Case cases[] = {{"12", 12, false},    {" -3 ", -3, false}, {"12.5", 0, false},       {"", 0, false},
                          {"2147483648", 0, false}, {"1", 1, false}, {"TRUE", 0, true},        {" false ", 0, false},
                          {"True", 0, true},     {"yes", 0, false},
                          {"+7", 7, false},      {"+-5", 0, false}, {"++5", 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ValueText::ParseInt(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(engine::ValueText::ParseBool(c.text), c.flag) << '"' << c.text << '"';
    }
    RemoteConfigInitialize& config = Launch(std::nullopt);
    // Opened after the launch so that the count below covers only the reads made here.
    engine::LogCapture log;
    EXPECT_TRUE(config.IsExperimentActive("challenge_level_experiment"));
    EXPECT_TRUE(config.GetRemoteBoolValue("allow_without_internet"));
    EXPECT_EQ(log.Count("{boolData}:"), 1u) << "experiments read without a log line";
    EXPECT_EQ(config.GetRemoteValue("no_such_key"), 0);
    EXPECT_TRUE(log.Contains("\"no_such_key\" is not a remote-configuration key"));
}

TEST_F(RemoteConfigInitializeTest, ASecondCopyRemovesItself) {
    RemoteConfigInitialize& first = Launch(std::nullopt);
    // Only the token is kept, because the second component is about to be destroyed and a
    // reference to it would dangle.
    const engine::LifetimeToken second =
        engine::GameObject::Create("Again").AddComponent<RemoteConfigInitialize>(defaultsFile).Token();
    app->RunFrames(2);
    EXPECT_EQ(RemoteConfigInitialize::Instance(), &first);
    EXPECT_FALSE(second.Alive());
}

} // namespace
} // namespace PTQ
