/*
 * Runs the game on a scripted platform and checks the two promotion panels of the main screen, a
 * carousel of apps and a row of social links. Each test writes the remote records as JSON through
 * Platform, gives them to a GameHarness and reaches the main screen with StartAt, which must
 * succeed before a panel is read. Panel then looks up the live objects, and the tests move game
 * time on with Advance or WaitFor before judging what is shown. Clicks are judged by their traces:
 * analytics events, log lines, opened addresses and popups.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/menus/PromotionItem.h"
#include "game/menus/SocialMediaPromotionItem.h"
#include "game/menus/UIAppPromotion.h"
#include "game/menus/UISocialMedia.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;

// The one address that Platform maps to a file, so a request for it brings back a picture.
constexpr const char* kServed = "https://cdn.invalid/promo/served.png";
// Has no entry in the network's file map, so an app listed with it never gets its thumbnail.
constexpr const char* kMissing = "https://cdn.invalid/promo/missing.png";
// Given to apps whose picture the game already holds; the single-app test checks in the log that
// no GET for it goes out.
constexpr const char* kNeverFetched = "https://cdn.invalid/promo/built-in.png";

// A small picture on disk for the local network to serve.
std::filesystem::path WritePicture() {
    // The name is fixed, so a later call overwrites the same file with the same pixels.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "promotion-thumb.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A null rectangle fills the whole surface, and alpha 255 makes the picture opaque.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);
    return file;
}

// A platform file whose remote records list these apps and social entries.
std::string Platform(const std::string& apps, const std::string& social) {
    // Doubled braces come out of fmt as single ones; the four bare pairs take the apps, the social
    // entries, the served address and the picture's path, in that order. An empty string for apps
    // or social leaves an empty list, which is still valid JSON. The path goes in with forward
    // slashes, since backslashes would read as escapes inside a JSON string.
    return fmt::format(R"({{"backend": {{"latencySeconds": 0, "remoteConfig": {{"values": {{
        "cross_promo_data": {{"levelNumber": 5, "timeInterval": 3, "data": [{}]}},
        "social_promo_data": {{"levelNumber": 3, "data": [{}]}}}}}}}},
        "network": {{"files": {{"{}": "{}"}}}}}})",
                       apps, social, kServed, WritePicture().generic_string());
}

// The values go in unescaped, so they must hold no quotes or backslashes. Callers join several
// results with commas to make a longer list.
std::string App(const char* name, const char* image, const char* link) {
    return fmt::format(R"({{"appName": "{}", "imgURL": "{}", "androidURL": "{}"}})", name, image, link);
}

// Looks the panel up anew on each call and throws when there is none, so a test fails with a
// message instead of following a null pointer.
template <typename T>
T& Panel() {
    auto* panel = engine::GameObject::FindObjectOfType<T>();
    if (panel == nullptr) {
        throw std::runtime_error("no promotion panel");
    }
    return *panel;
}

// Hides the main screen before showing it, so that it opens again and the panels follow a level
// changed meanwhile. The 1.5 seconds let them settle before the caller reads them.
void ShowMainAgain(GameHarness& game) {
    ScreenManager::Instance()->HideScreen("main");
    ScreenManager::Instance()->Show("main");
    game.App().Advance(1.5);
}

// Stores progress and consent before the start, so the game comes up with both in place. Returns
// false when the start fails or the main screen is not active within 10 seconds. The null check is
// needed because the condition can run before the screen manager exists.
bool StartAt(GameHarness& game, int lastCompleted) {
    ShippedGame::StoreProgressUpTo(lastCompleted);
    game.GiveConsent();
    return game.StartGame() &&
           game.WaitFor([] { return ScreenManager::Instance() != nullptr && ScreenManager::Instance()->IsScreenActive("main"); }, 10.0);
}

// The carousel and the row show from their levels on, shown again from the main screen.
TEST(Promotions, EachPanelShowsFromItsLevelOn) {
    GameHarness game(GameHarness::Options{
        Platform(App("Glyphstead Anagrams", kNeverFetched, "market://details?id=anagrams"),
                 R"({"socialMediaName": "discord", "url": "https://discord.invalid/glyphstead"})"),
        false});
    ASSERT_TRUE(StartAt(game, 1));
    struct Row {
        int lastCompleted;
        bool carousel;
        bool social;
    };
    // The thresholds in Platform, 5 and 3, count the level to be played next, one above the last
    // completed. After level 2 comes level 3, so the social row shows; after level 3 comes level
    // 4, still short of the carousel's 5; after level 4 both show.
    for (const Row& row : {Row{1, false, false}, Row{2, false, true}, Row{3, false, true}, Row{4, true, true},
                           Row{9, true, true}}) {
        // Names the row in a failure message, since the checks below are the same lines for each
        // row.
        SCOPED_TRACE(row.lastCompleted);
        Controller().SetLastCompletedLevelNumber(row.lastCompleted);
        ShowMainAgain(game);
        EXPECT_EQ(Panel<UIAppPromotion>().IsShown(), row.carousel);
        EXPECT_EQ(Panel<UISocialMedia>().IsShown(), row.social);
    }
    ScreenManager::Instance()->Show("chapter");
    game.App().Advance(1.0);
    EXPECT_FALSE(Panel<UIAppPromotion>().IsShown()) << "leaving home hides them";
    EXPECT_FALSE(Panel<UISocialMedia>().IsShown());
}

// One built-in app: no dots, no page turning, no download; a tap opens its store page.
TEST(Promotions, ASingleBuiltInAppStaysOnItsPageAndIsNeverDownloaded) {
    engine::LogCapture log;
    GameHarness game(GameHarness::Options{
        Platform(App("Glyphstead Anagrams", kNeverFetched, "market://details?id=anagrams"), ""), false});
    ASSERT_TRUE(StartAt(game, 6));
    ASSERT_TRUE(game.WaitFor([] { return Panel<UIAppPromotion>().IsShown(); }, 5.0));
    UIAppPromotion& carousel = Panel<UIAppPromotion>();
    EXPECT_FALSE(carousel.paginationParent->ActiveInHierarchy());
    // Ten seconds span more than three of the 3-second intervals set in Platform, enough for a
    // page turn to show up if there were one.
    game.App().Advance(10.0);
    EXPECT_EQ(carousel.CurrentIndex(), 0);
    EXPECT_FALSE(log.Contains(std::string("GET ") + kNeverFetched));
    EXPECT_TRUE(log.Contains("[UIPromotion]:Already has image:Glyphstead Anagrams"));

    AnalyticsRecorder analytics;
    PromotionItem& item = *carousel.Items().at(0);
    ASSERT_TRUE(game.WaitUntilTappable(item.gameObject(), 5.0));
    game.Tap(item.gameObject());
    // The event carries level 7 because the player has completed 6.
    EXPECT_EQ(analytics.Only({"app_promotion_clicked"}),
              std::vector<std::string>{"app_promotion_clicked{level_num=7,app_name=Glyphstead Anagrams}"});
    EXPECT_EQ(engine::Device::OpenedUrls().back(), "market://details?id=anagrams");
}

// Several apps: dots and auto-scroll; a downloaded thumbnail is shown; a link of another
// scheme is refused; offline a tap opens the no-internet popup.
TEST(Promotions, SeveralAppsTurnPagesAndTapsFollowOnlySafeLinksOnline) {
    engine::LogCapture log;
    // The order of the apps matters, as the checks address them by index: 1 is the downloaded one
    // with the intent link, 2 the one with a web link that is tapped offline.
    GameHarness game(GameHarness::Options{
        Platform(App("Glyphstead Anagrams", kNeverFetched, "market://details?id=anagrams") + "," +
                     App("Downloaded", kServed, "intent://open#Intent;end") + "," +
                     App("Glyphstead Crosswords", kNeverFetched, "https://example.invalid/crosswords"),
                 ""),
        false});
    ASSERT_TRUE(StartAt(game, 6));
    ASSERT_TRUE(game.WaitFor([] { return Panel<UIAppPromotion>().IsShown(); }, 5.0));
    UIAppPromotion& carousel = Panel<UIAppPromotion>();
    EXPECT_TRUE(carousel.paginationParent->ActiveInHierarchy());
    EXPECT_EQ(carousel.paginationParent->ChildCount(), 3u);
    EXPECT_EQ(carousel.promotionItemsParent->ChildCount(), 3u) << "the template's item is cloned for the rest";
    EXPECT_NE(carousel.Items().at(1)->img->Sprite(), engine::NoTexture) << "the served picture is shown";

    game.App().Advance(1.0);
    game.Screenshot("promotions-carousel");
    const int first = carousel.CurrentIndex();
    // A little more than one 3-second interval and less than two, so one page turn is expected.
    // The modulo covers the wrap: from page 2 the next is (2 + 1) % 3 = 0.
    game.App().Advance(3.2);
    EXPECT_EQ(carousel.CurrentIndex(), (first + 1) % 3);
    auto* pager = carousel.promotionScrollView->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(pager->CurrentPage(), carousel.CurrentIndex()) << "the page shown follows";

    // Later checks compare with this count, because the list may already hold addresses; neither
    // of the two taps may add one.
    const std::size_t opened = engine::Device::OpenedUrls().size();
    // Invokes the click handler directly, so the item need not be the page in view as it would for
    // a real tap.
    carousel.Items().at(1)->btn->onClick.Invoke();
    EXPECT_EQ(engine::Device::OpenedUrls().size(), opened) << "an intent link is not opened";
    EXPECT_TRUE(log.Contains("not a web or store page"));

    // Switched off only now, after the thumbnail has been downloaded and checked.
    GameConstants::IsInternetConnected = false;
    // Created after the intent tap, so the single click counted below belongs to the offline tap:
    // it is reported even though no address is opened.
    AnalyticsRecorder analytics;
    carousel.Items().at(2)->btn->onClick.Invoke();
    game.App().Advance(1.0);
    EXPECT_EQ(analytics.Count("app_promotion_clicked"), 1);
    EXPECT_EQ(engine::Device::OpenedUrls().size(), opened);
    EXPECT_TRUE(PopupManager::Instance()->IsPopupActive("no_internet"));
}

// A thumbnail that cannot be fetched keeps the carousel hidden.
TEST(Promotions, AFailedDownloadKeepsTheCarouselHidden) {
    // One app has its picture built in and the other can never get one, so a single missing
    // thumbnail is enough to hide the whole carousel.
    GameHarness game(GameHarness::Options{
        Platform(App("Glyphstead Anagrams", kNeverFetched, "market://details?id=anagrams") + "," +
                     App("Lost", kMissing, "https://example.invalid/lost"),
                 ""),
        false});
    ASSERT_TRUE(StartAt(game, 6));
    // There is no event to wait for when something must not appear, so the test lets a fixed time
    // pass.
    game.App().Advance(5.0);
    EXPECT_FALSE(Panel<UIAppPromotion>().IsShown());
}

// Entries without a built-in icon are left out; the rest keep their order.
TEST(Promotions, TheSocialRowLeavesOutNetworksWithoutAnIcon) {
    engine::LogCapture log;
    // The unknown network stands in the middle, so the row has to close the gap: youtube moves
    // from index 2 to index 1.
    GameHarness game(GameHarness::Options{
        Platform("", R"({"socialMediaName": "discord", "url": "https://discord.invalid/g"},
                       {"socialMediaName": "carrier-pigeon", "url": "https://pigeon.invalid/g"},
                       {"socialMediaName": "youtube", "url": "https://youtube.invalid/g"})"),
        false});
    ASSERT_TRUE(StartAt(game, 6));
    ASSERT_TRUE(game.WaitFor([] { return Panel<UISocialMedia>().IsShown(); }, 5.0));
    const auto& items = Panel<UISocialMedia>().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->socialName, "discord");
    EXPECT_EQ(items[1]->socialName, "youtube");
    EXPECT_TRUE(log.Contains("carrier-pigeon"));

    AnalyticsRecorder analytics;
    game.App().Advance(2.0);
    ASSERT_TRUE(game.WaitUntilTappable(items[1]->gameObject(), 5.0));
    game.Tap(items[1]->gameObject());
    EXPECT_EQ(analytics.Only({"social_promotion_clicked"}),
              std::vector<std::string>{"social_promotion_clicked{level_num=7,social_name=youtube}"});
    EXPECT_EQ(engine::Device::OpenedUrls().back(), "https://youtube.invalid/g");
    game.Screenshot("promotions-main");
}

} // namespace
} // namespace PTQ
