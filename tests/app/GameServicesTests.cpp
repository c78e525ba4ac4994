#include "app/GameServices.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/device/Device.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "platform/backend/AnalyticsClient.h"
#include "platform/backend/BackendServices.h"
#include "platform/assets/AssetPackClient.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/games/GamesClient.h"
#include "platform/notifications/NotificationClient.h"
#include "platform/social/SocialClient.h"
#include "platform/store/StoreClient.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

using namespace std::chrono_literals;

// The game's services made as the binary makes them, from a platform file of the test's.
class GameServicesTest : public ::testing::Test {
protected:
    // Neither call minds a missing path, so a test that never made the player's folder cleans up
    // too. A folder outside these two has to be removed by the test that made it.
    ~GameServicesTest() override {
        std::filesystem::remove(file);
        std::filesystem::remove_all(userDir);
    }

    void Start(const std::string& platformText, bool offline = false, bool realNetwork = false) {
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before GameServices reads the file.
        std::ofstream(file) << platformText;
        // The new services are built before the assignment destroys the old ones, so a second
        // Start needs services.reset() first; else the old ones would be torn down after the new
        // ones are set up.
        services = std::make_unique<GameServices>(app, renderer, fonts, nullptr,
                                                  GameServices::Setup{DataDir(), file, offline, false, realNetwork,
                                                                      false, userDir});
    }

    // The reply of one web request; real time passes for the worker between frames.
    engine::WebReply Fetch(std::chrono::milliseconds timeout) {
        engine::WebRequest request("https://probe.invalid/generate_204", timeout, owner.Token());
        EXPECT_TRUE(app.RunUntil([&] { return request.IsDone(); }, 600.0, 1ms));
        return request.Reply();
    }

    // Passes ask a callback that stores the answer, then runs frames until it arrives or the limit
    // of 5.0 is reached. Without an answer it returns nullopt, which equals neither true nor
    // false, so a comparison with either fails. The caller names Answer, as it cannot be deduced
    // from a lambda.
    template <typename Answer>
    std::optional<Answer> Await(const std::function<void(std::function<void(const Answer&)>)>& ask) {
        std::optional<Answer> answer;
        ask([&](const Answer& given) { answer = given; });
        app.RunUntil([&] { return answer.has_value(); }, 5.0);
        return answer;
    }

    // The process id keeps test programs that run side by side from sharing a file or folder.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("game-services-" + std::to_string(::getpid()) + ".json");
    const std::filesystem::path userDir =
        std::filesystem::temp_directory_path() / ("game-services-user-" + std::to_string(::getpid()));
    engine::TestApp app;
    engine::NullRenderer renderer;
    std::shared_ptr<engine::FontLibrary> fonts = std::make_shared<engine::FontLibrary>(DataDir() / "fonts");
    engine::Lifetime owner;
    // Declared last, so it is destroyed first, while the app, renderer and fonts it was given
    // still exist.
    std::unique_ptr<GameServices> services;
};

TEST_F(GameServicesTest, TheGameReachesTheStandInsThePlatformFileDescribesUntilTheServicesGo) {
    Start(R"({"games": {"player": "ana", "latencySeconds": 0},
              "auth": {"accounts": {"ana": "acct-2"}, "latencySeconds": 0},
              "database": {"records": {"acct-2": {"lv": 4}}, "latencySeconds": 0}})");
    ASSERT_NE(platform::GamesClient::Current(), nullptr);
    ASSERT_NE(platform::BackendServices::Auth(), nullptr);
    ASSERT_NE(platform::BackendServices::Database(), nullptr);

    EXPECT_EQ(Await<bool>([&](auto done) { platform::GamesClient::Current()->Authenticate(owner.Token(), done); }),
              true);
    const auto code = Await<std::string>([&](auto done) {
        platform::GamesClient::Current()->RequestServerSideAccess(false, owner.Token(), done);
    });
    ASSERT_TRUE(code.has_value());
    const auto signedIn = Await<platform::AuthClient::Result>([&](auto done) {
        platform::BackendServices::Auth()->SignInWithServerAuthCode(*code, owner.Token(), done);
    });
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(signedIn->userId, "acct-2") << "the games player's account, as the server folder came to hold it";
    EXPECT_TRUE(std::filesystem::exists(userDir / "server" / "auth_accounts.json"));
    EXPECT_TRUE(std::filesystem::exists(userDir / "auth_session.json")) << "the device keeps its session";
    const auto record = Await<platform::DatabaseClient::Read>(
        [&](auto done) { platform::BackendServices::Database()->Get("au/acct-2", owner.Token(), done); });
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->json, R"({"lv":4})");
    EXPECT_TRUE(std::filesystem::exists(userDir / "server" / "database.json")) << "the cloud is the server folder's";

    services.reset();
    // A pointer left behind here would lead to a destroyed client.
    EXPECT_EQ(platform::GamesClient::Current(), nullptr);
    EXPECT_EQ(platform::BackendServices::Auth(), nullptr);
    EXPECT_EQ(platform::BackendServices::Database(), nullptr);
}

// The device's account overrides the file's player ana. Player must match it in both rounds, and
// Authenticate is expected to succeed only in the round whose account has a name in it.
TEST_F(GameServicesTest, TheDevicesGamesAccountGoesOverThePlatformFiles) {
    std::ofstream(file) << R"({"games": {"player": "ana", "latencySeconds": 0}})";
    for (const std::optional<std::string>& account : {std::optional<std::string>("boris"), std::optional<std::string>("")}) {
        GameServices::Setup setup{DataDir(), file, false, false, false, false, userDir};
        setup.gamesAccount = account;
        services = std::make_unique<GameServices>(app, renderer, fonts, nullptr, setup);
        EXPECT_EQ(Await<bool>([&](auto done) { services->Games().Authenticate(owner.Token(), done); }), !account->empty());
        EXPECT_EQ(services->Games().Player(), *account);
        services.reset();
    }
}

TEST_F(GameServicesTest, TheStoreSellsTheAuthoredCatalogueInItsSectionsCurrencyAndKeepsReceiptsInThePlayersFolder) {
    // Reachability is forced through a static call, so the machine's own network does not sway the
    // test; the last line lifts it for the tests that follow.
    engine::NetworkReachability::Force(true);
    Start(R"({"store": {"currency": "RUB", "latencySeconds": 0}})");
    platform::StoreClient* store = platform::StoreClient::Current();
    ASSERT_EQ(store, &services->Store());
    EXPECT_EQ(Await<bool>([&](auto done) { store->Connect(owner.Token(), done); }), true);
    std::vector<platform::Product> products;
    platform::StoreClient::Listener listener;
    listener.productsFetched = [&](const std::vector<platform::Product>& fetched) { products = fetched; };
    store->SetListener(owner.Token(), listener);
    store->FetchProducts({{"com.glyphstead.bundle_starter", platform::ProductType::Consumable}});
    app.RunUntil([&] { return !products.empty(); }, 5.0);
    ASSERT_EQ(products.size(), 1u);
    // The amount comes from the catalogue in the data folder, so a new price there needs a new
    // text here. Roubles are written with a comma for decimals and the sign after the number.
    EXPECT_EQ(products[0].localizedPriceString, "149,00 \xE2\x82\xBD");
    store->Purchase("com.glyphstead.bundle_starter");
    // No frame runs after Purchase, so the receipt has to be on disk by the time Purchase returns.
    EXPECT_TRUE(std::filesystem::exists(userDir / "store_receipts.json"));

    services.reset();
    EXPECT_EQ(platform::StoreClient::Current(), nullptr);
    engine::NetworkReachability::Force(std::nullopt);
}

TEST_F(GameServicesTest, AnalyticsReachTheServerInThePlayersFolderAndTheDeviceReportsTheFilesVersion) {
    engine::NetworkReachability::Force(true);
    Start(R"({"analytics": {"latencySeconds": 0}, "device": {"version": "1.0.0", "versionCode": 100}})");
    EXPECT_EQ(engine::Device::AppVersion(), "1.0.0");
    EXPECT_EQ(engine::Device::VersionCode(), 100);
    EXPECT_EQ(services->ServerFolder(), userDir / "server");
    platform::AnalyticsClient* analytics = platform::AnalyticsClient::Current();
    ASSERT_EQ(analytics, &services->Analytics());
    analytics->LogEvent("app_open");
    // With a latency of 0, one frame is enough for the event to be sent and saved.
    app.RunFrames(1);
    ASSERT_EQ(services->Analytics().Sent().size(), 1u) << "the client runs at the end of every frame of the app";
    EXPECT_TRUE(std::filesystem::exists(userDir / "server" / "analytics.jsonl"));

    services.reset();
    EXPECT_EQ(platform::AnalyticsClient::Current(), nullptr);
    // The version set by the platform file must not outlast the services.
    EXPECT_NE(engine::Device::AppVersion(), "1.0.0");
    engine::NetworkReachability::Force(std::nullopt);
}

TEST_F(GameServicesTest, TheSocialAttributionAndNotificationClientsFollowTheirSectionsAndKeepStateInThePlayersFolder) {
    Start(R"({"social": {"init": "silent"}, "attribution": {"responses": [500]},
              "notifications": {"permission": "denied", "permissionSeconds": 0}})");
    ASSERT_EQ(platform::SocialClient::Current(), &services->Social());
    ASSERT_EQ(platform::AttributionClient::Current(), &services->Attribution());
    ASSERT_EQ(platform::NotificationClient::Current(), &services->Notifications());

    platform::SocialClient::Current()->Init(owner.Token(), {});
    std::optional<int> answer;
    platform::AttributionClient* attribution = platform::AttributionClient::Current();
    attribution->SetResponseListener(owner.Token(), [&](int code) { answer = code; });
    attribution->Init("aB3dE5fG7hJ9kL1mN3pQ5r");
    attribution->Start();
    platform::NotificationClient::Current()->RequestPermission();
    // Waits for the attribution response alone; the permission, with 0 seconds to wait, is
    // expected to be settled by then. These frames also give the silent social init its chance to
    // finish, which it must not.
    app.RunUntil([&] { return answer.has_value(); }, 5.0);
    EXPECT_FALSE(platform::SocialClient::Current()->IsInitialized());
    EXPECT_EQ(answer, 500);
    EXPECT_EQ(platform::NotificationClient::Current()->PermissionStatus(), platform::NotificationClient::Permission::Denied);
    EXPECT_TRUE(std::filesystem::exists(userDir / "notifications.json"));

    services.reset();
    EXPECT_EQ(platform::SocialClient::Current(), nullptr);
    EXPECT_EQ(platform::AttributionClient::Current(), nullptr);
    EXPECT_EQ(platform::NotificationClient::Current(), nullptr);
}

TEST_F(GameServicesTest, TheDeliveryServiceServesTheSectionsPackFolderIntoThePlayersFolder) {
    Start("{}");
    EXPECT_EQ(services->Assets().PackFolder(), GameServices::DefaultPackFolder()) << "the build's packs by default";
    services.reset();

    // A sibling of the player's folder, not inside it, so the fixture's cleanup does not reach it.
    const std::filesystem::path packs = userDir.string() + "-packs";
    std::filesystem::create_directories(packs / "art");
    std::ofstream(packs / "manifest.json") << R"({"packs": {"chapter4": {"folder": "art", "textures": ["t"]}}})";
    std::ofstream(packs / "art/t.png") << "png";
    // Writes the bare folder name. The platform file lies in the same temporary folder, so reading
    // the name against the file's place gives packs again.
    std::ofstream(file) << R"({"assets": {"folder": ")" << packs.filename().string() << R"(", "downloadSeconds": 1}})";
    std::vector<std::filesystem::path> opened;
    GameServices::Setup setup{DataDir(), file, false, false, false, false, userDir};
    // A path the section has to win over: if packDir were used, the PackFolder check below would
    // fail.
    setup.packDir = "/nowhere";
    // Records the folder and hands back a null bundle, so the test needs no real pack; Delivered
    // is expected to be true all the same.
    setup.openBundle = [&opened](const std::string&, const std::filesystem::path& folder) {
        opened.push_back(folder);
        return std::shared_ptr<engine::AssetBundle>();
    };
    services = std::make_unique<GameServices>(app, renderer, fonts, nullptr, setup);
    ASSERT_EQ(platform::AssetPackClient::Current(), &services->Assets());
    EXPECT_EQ(services->Assets().PackFolder(), packs) << "the section's folder, read against the file's";
    const auto request = platform::AssetPackClient::Current()->RetrieveAssetPack("chapter4");
    app.RunUntil([&] { return request->IsDone(); }, 5.0);
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{userDir / "packs/chapter4"});
    EXPECT_TRUE(services->Assets().Delivered("chapter4"));

    services.reset();
    EXPECT_EQ(platform::AssetPackClient::Current(), nullptr);
    std::filesystem::remove_all(packs);
}

TEST_F(GameServicesTest, AFileThatCannotBeParsedIsLoggedOnceForEveryStandIn) {
    // Made before Start, because the message is logged while the services are being built.
    engine::LogCapture log;
    Start(R"({"games": )");
    EXPECT_EQ(log.Count("is not valid JSON"), 1u);
    EXPECT_EQ(Await<bool>([&](auto done) { platform::GamesClient::Current()->Authenticate(owner.Token(), done); }),
              true)
        << "a healthy service signs the player in";
}

TEST_F(GameServicesTest, TheNetworkSectionDecidesHowRequestsEnd) {
    struct Case {
        const char* file;
        bool offline;
        engine::WebReply::Result result;
        const char* error;
    };
    // The last row pairs an answer of ok with offline, and its expected error shows that offline
    // wins.
    for (const Case& c : {Case{R"({})", false, engine::WebReply::Result::Success, ""},
                          Case{R"({"network": {"answer": "fail"}})", false, engine::WebReply::Result::ConnectionError,
                               "offline"},
                          Case{R"({"network": {"answer": "hang"}})", false, engine::WebReply::Result::TimedOut,
                               "no reply within 100 ms"},
                          Case{R"({"network": {"answer": "ok"}})", true, engine::WebReply::Result::ConnectionError,
                               "the device reports no network"}}) {
        Start(c.file, c.offline);
        EXPECT_EQ(engine::NetworkReachability::IsReachable(), !c.offline) << c.file;
        // This timeout appears in the expected text "no reply within 100 ms", so change both
        // together.
        const engine::WebReply reply = Fetch(100ms);
        EXPECT_EQ(reply.result, c.result) << c.file;
        EXPECT_NE(reply.error.find(c.error), std::string::npos) << c.file << ": " << reply.error;
        services.reset();
    }
}

// A player's window goes out to the real network, unless the platform file describes one: then
// the window plays against the local stand-in (a request to an unresolvable host still answers).
TEST_F(GameServicesTest, AWindowPlaysAgainstTheNetworkThePlatformFileDescribes) {
    Start(R"({"network": {"answer": "hang"}})", false, true);
    EXPECT_EQ(services->NetworkName(), "network through the local stand-in");
    EXPECT_EQ(Fetch(100ms).result, engine::WebReply::Result::TimedOut);
    services.reset();
    // With no network section the window would use the real network, but offline is also set and
    // decides the name.
    Start(R"({})", true, true);
    EXPECT_EQ(services->NetworkName(), "offline");
    services.reset();
}

} // namespace
} // namespace PTQ
