/*
 * Walks the achievements page through one life: not shown while signed out, opened over a paused
 * game, closed by its button. The client answers after a latency on the app's clock, so the
 * sign-in and the unlocks need time advanced before the page is asked for. Taps in the middle of
 * the screen show whether the page or the game below takes the touch.
 */
#include "platform/games/AchievementsPage.h"
#include <filesystem>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/games/LocalGamesClient.h"
#include "tests/platform/GamePageFixture.h"

namespace platform {
namespace {

// The window's achievements view over a game page with a button of its own.
class AchievementsPageTest : public GamePageFixture {
protected:
    AchievementsPageTest()
        : server(std::filesystem::temp_directory_path() / ("glyphstead-achievements-" + std::to_string(::getpid()))),
          client(Behaviour(server), LocalGamesClient::Presentation::Page) {}
    ~AchievementsPageTest() override { std::filesystem::remove_all(server); }

    static GamesBehaviour Behaviour(const std::filesystem::path& folder) {
        GamesBehaviour behaviour;
        behaviour.player = "ana";
        behaviour.latencySeconds = 0.1;
        behaviour.serverFolder = folder;
        return behaviour;
    }
    // Null when no page is open. It is looked up afresh at each use because closing removes the
    // page.
    static AchievementsPage* Page() { return engine::GameObject::FindObjectOfType<AchievementsPage>(); }
    void TapTheMiddle() {
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen({540.0f, 1200.0f}));
        app.RunFrames(2);
    }

    // Must stay above client: members are built in this order and the client's behaviour reads
    // this path.
    const std::filesystem::path server;
    LocalGamesClient client;
};

TEST_F(AchievementsPageTest, TheViewOpensOverTheGameWithThePlayersAchievementsUntilThePlayerClosesIt) {
    client.ShowAchievementsUI();
    app.RunFrames(1);
    EXPECT_EQ(Page(), nullptr) << "nobody is signed in to show";

    client.Authenticate(owner.Token(), [](bool) {});
    app.Advance(0.5);
    client.UnlockAchievement("CgkIexplorer", owner.Token(), [](bool) {});
    client.UnlockAchievement("CgkIpathToGlory", owner.Token(), [](bool) {});
    app.Advance(0.5);
    // Two requests in a row make one page, yet both are counted: ViewsShown ends at 2, without the
    // signed-out request.
    client.ShowAchievementsUI();
    client.ShowAchievementsUI();
    app.RunFrames(1);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AchievementsPage>().size(), 1u) << "one view at a time";
    EXPECT_EQ(Page()->txtPlayer->GetText(), "ana");
    EXPECT_EQ(Page()->txtCount->GetText(), "2 achievements unlocked");
    EXPECT_TRUE(client.ViewOpen());
    EXPECT_TRUE(app.Paused()) << "the game is behind the service's view";
    TapTheMiddle();
    EXPECT_EQ(gameTaps, 0) << "the page takes every touch";

    Tap(Page()->btnClose->gameObject());
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(client.ViewOpen());
    EXPECT_FALSE(app.Paused());
    // The count goes to 1, not 2, so the earlier tap was taken by the page for good and not handed
    // on late.
    TapTheMiddle();
    EXPECT_EQ(gameTaps, 1) << "the game takes touches again";
    EXPECT_EQ(client.ViewsShown(), 2);
}

} // namespace
} // namespace platform
