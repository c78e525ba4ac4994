/*
 * Checks that the games service and the backend's sign-in agree on who the player is, across
 * devices and runs. A UserFolder plays one device's own storage and the shared server folder plays
 * the cloud. SignIn chains three asynchronous requests and ends with the player's id, or an empty
 * string on failure, while Unlock waits for one achievement. The first test makes four runs on two
 * devices, and the second opens the achievements view over a running game and taps it shut.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/games/AchievementsPage.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ {
namespace {

using Strings = std::vector<std::string>;

// The games service and the backend's sign-in as the game is wired with them, for devices whose
// user folders share one server folder: one cloud, each device with the games account its run
// names.
class GamesAccountTest : public ::testing::Test {
protected:
    // The process id and the test's name keep the folder apart from that of other tests and of
    // test processes running at the same time. With process id 4242 the name starts with
    // glyphstead-cloud-4242- and ends with the test's name.
    GamesAccountTest()
        : cloud(std::filesystem::temp_directory_path() /
                ("glyphstead-cloud-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    // GoogleTest builds a new fixture for each test, so the cloud lasts for one test. The games
    // are locals of the test body and are gone before the folder is removed.
    ~GamesAccountTest() override { std::filesystem::remove_all(cloud); }

    GameHarness::Options Device(std::optional<std::string> account, bool windowed = false) const {
        GameHarness::Options options;
        // The 0.2 second latencies mean that answers come while the game runs, so SignIn and
        // Unlock have to wait for them after each request.
        options.platform = R"({"backend": {"serverFolder": ")" + cloud.string() +
                           R"("}, "games": {"latencySeconds": 0.2}, "auth": {"latencySeconds": 0.2}})";
        options.adPages = windowed;
        options.gamesAccount = std::move(account);
        return options;
    }

    // What the game's sign-in does of the two services: the games service, its code, the backend.
    static std::string SignIn(GameHarness& game) {
        // The callbacks write to locals by reference. The token belongs to a local too, so an
        // answer that comes after a wait has run out is tied to a caller that has already ended.
        engine::Lifetime caller;
        std::optional<bool> signedIn;
        game.Games().Authenticate(caller.Token(), [&](bool answer) { signedIn = answer; });
        // No answer within five seconds and a refusal end the same way, and no server code is
        // requested after either.
        if (!game.WaitFor([&] { return signedIn.has_value(); }, 5.0) || !*signedIn) {
            return "";
        }
        std::optional<std::string> code;
        game.Games().RequestServerSideAccess(false, caller.Token(), [&](const std::string& given) { code = given; });
        game.WaitFor([&] { return code.has_value(); }, 5.0);
        std::optional<platform::AuthClient::Result> result;
        // If no code came, the backend is asked with an empty one, and its result decides what is
        // returned.
        game.Auth().SignInWithServerAuthCode(code.value_or(""), caller.Token(),
                                            [&](const platform::AuthClient::Result& answer) { result = answer; });
        game.WaitFor([&] { return result.has_value(); }, 5.0);
        return result ? result->userId : "";
    }
    // False stands for a refusal as well as for no answer within five seconds.
    static bool Unlock(GameHarness& game, const std::string& achievementId) {
        engine::Lifetime caller;
        std::optional<bool> unlocked;
        game.Games().UnlockAchievement(achievementId, caller.Token(), [&](bool answer) { unlocked = answer; });
        game.WaitFor([&] { return unlocked.has_value(); }, 5.0);
        return unlocked.value_or(false);
    }

    const std::filesystem::path cloud;
};

// Player ids follow the account and not the device: ana is local-player-1 on both devices, and
// boris, the second account to reach the backend, becomes local-player-2.
TEST_F(GamesAccountTest, TwoDevicesOnOneServerFolderMeetThePlayerTheirRunsName) {
    const auto deviceA = std::make_shared<GameHarness::UserFolder>();
    const auto deviceB = std::make_shared<GameHarness::UserFolder>();
    {
        // The braces end this run before the next harness starts, while the shared pointer outside
        // keeps device A's folder for the fourth run.
        GameHarness game(deviceA, Device("ana"));
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        EXPECT_EQ(SignIn(game), "local-player-1");
        EXPECT_TRUE(Unlock(game, "CgkIexplorer"));
    }
    {
        GameHarness game(deviceB, Device("ana"));
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        EXPECT_FALSE(game.Auth().HasCurrentUser()) << "device B has not signed in yet";
        EXPECT_EQ(SignIn(game), "local-player-1") << "the same player on another device";
        EXPECT_TRUE(Unlock(game, "CgkIpathToGlory"));
        // The first id was unlocked on device A, so finding it here shows that it came through the
        // cloud. The order of the ids counts in this comparison.
        EXPECT_EQ(game.Games().Unlocked("ana"), (Strings{"CgkIexplorer", "CgkIpathToGlory"}));
    }
    {
        GameHarness game(deviceB, Device("boris"));
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        EXPECT_EQ(game.Auth().Player(), "ana") << "the backend keeps the device's session until another sign-in";
        EXPECT_EQ(SignIn(game), "local-player-2");
        // Ana's two achievements were last seen on this same device, so an empty list shows that
        // they are kept by account.
        EXPECT_EQ(game.Games().Unlocked("boris"), Strings{});
    }
    {
        GameHarness game(deviceA, Device(""));
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        EXPECT_EQ(game.Auth().AccountId(), "local-player-1") << "device A is still signed in as Ana";
        EXPECT_EQ(SignIn(game), "") << "no games account on the device this run";
        EXPECT_FALSE(game.Games().SignedIn());
    }
}

TEST_F(GamesAccountTest, TheAchievementsViewOpensOverTheRunningGameAndClosesBackToIt) {
    GameHarness game(Device("ana", true));
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    ASSERT_FALSE(SignIn(game).empty());
    ASSERT_TRUE(Unlock(game, "CgkIexplorer"));
    ASSERT_TRUE(Unlock(game, "CgkIpathToGlory"));
    game.App().Advance(2.0);

    game.Games().ShowAchievementsUI();
    game.App().RunFrames(2);
    // The two unlocks above give the number expected in the page's counter.
    const auto* page = engine::GameObject::FindObjectOfType<platform::AchievementsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->txtCount->GetText(), "2 achievements unlocked");
    EXPECT_TRUE(game.App().Paused());
    ASSERT_TRUE(GameHarness::IsOnTop(page->btnClose->gameObject()));
    game.Screenshot("games_achievements_view");

    game.Tap(page->btnClose->gameObject());
    // The tap should have destroyed the page, so the scene is searched again and the old pointer
    // is no longer used.
    EXPECT_EQ(engine::GameObject::FindObjectOfType<platform::AchievementsPage>(), nullptr);
    EXPECT_FALSE(game.App().Paused());
    EXPECT_FALSE(game.Games().ViewOpen());
    ASSERT_NE(GameHarness::PlayButton(), nullptr);
    EXPECT_TRUE(game.TapPlay()) << "the game takes the finger again";
    game.Screenshot("games_achievements_view_closed");
}

} // namespace
} // namespace PTQ
