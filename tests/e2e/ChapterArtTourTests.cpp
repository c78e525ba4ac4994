/*
 * Plays one long scenario, once per language, to show that a chapter whose art is downloaded can
 * be entered once its pack has arrived and again after a restart. Small lookups find pages,
 * chapters and the popup and throw when something is absent, while a listener records download
 * progress to compare with the popup's bar. The first run stores progress before starting, jumps
 * ahead with cheats, then waits out the download; the second run reuses the first one's user
 * folder. Order matters: the cheats must finish before the pack is delivered, or no popup would
 * appear.
 */
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <fmt/format.h>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backgrounds/BackgroundHandler.h"
#include "game/backgrounds/UIAssetLoadingPopup.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/devtools/CheatConsoleScreen.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/menus/PackItemUI.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/assets/LocalAssetPackClient.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/CheatConsoleDriver.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using CheatConsoleDriver::ChooseCheat;
using CheatConsoleDriver::Cheats;
using CheatConsoleDriver::TypeAndExecute;
using ShippedGame::Controller;
using ShippedGame::HudPart;
using ShippedGame::PopupOpen;

// A player in the second chapter; chapter 3 ends at level 45, chapter 4 ("Sunny Orchard") is the
// first whose art comes in a pack.
constexpr int kStoredLevel = 17;
// Completing 45 makes 46 the next level, so pressing Play afterwards leads straight into chapter
// 4.
constexpr int kLastOfChapterThree = 45;
// Balance expected before the coin cheat; adding 500 gives the 700 that both runs check.
constexpr int kStoredCoins = 200;
constexpr const char* kChapterFour = "Sunny Orchard";
// Key of the chapter's pack, used both to ask whether it was delivered and to look up its
// progress.
constexpr const char* kChapterFourPack = "chapters_meadows";
// Must outlast the walk through settings and the cheats as well as the 7 s (1 + 3 x 2) spent
// watching the bar; a shorter download would end before the popup checks do.
constexpr double kPackSeconds = 20.0;

GameHarness::Options Online() {
    GameHarness::Options options;
    // Doubled braces are fmt escapes for literal ones, so the only placeholder is the number: the
    // result is an assets object whose downloadSeconds is 20.
    options.platform = fmt::format(R"({{"assets": {{"downloadSeconds": {}}}}})", kPackSeconds);
    return options;
}

// Needs a running game, since the screen manager is used without a null test.
bool On(const char* page) { return ScreenManager::Instance()->IsScreenActive(page); }

// Throws instead of asserting because gtest's ASSERT macros need a function returning void; the
// exception fails the test and names the missing object and its page.
engine::GameObject& Find(Screen& page, const std::string& name) {
    engine::GameObject* found = page.gameObject().FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " on " + page.id);
    }
    return *found;
}

// Returns a reference into the controller's own list, not a copy, so its address can be compared
// with the chapter the popup holds. Don't keep it across a restart.
const PackInfo& Chapter(const std::string& name) {
    for (const PackInfo& pack : Controller().PackInfos()) {
        if (pack.packName == name) {
            return pack;
        }
    }
    throw std::runtime_error("no chapter " + name);
}

UIAssetLoadingPopup& LoadingPopup() {
    auto* popup = engine::GameObject::FindObjectOfType<UIAssetLoadingPopup>();
    if (popup == nullptr) {
        throw std::runtime_error("no asset loading popup");
    }
    return *popup;
}

// The last progress the downloader heard from the delivery service, per pack.
struct ProgressWatch {
    engine::Lifetime life;
    // Reading a pack that was never heard of through operator[] inserts it with progress 0.
    std::map<std::string, float> last;

    ProgressWatch() { GameEvents::OnDownloadProgressUpdated.Add(this, &ProgressWatch::Heard); }
    engine::LifetimeToken Token() const { return life.Token(); }
    // Each report overwrites the previous one, so only the latest value per pack remains.
    void Heard(const std::string& pack, float progress) { last[pack] = progress; }
};

// The background on show is the chapter's, made from its pack's template, and at rest.
bool ShowsBackgroundOf(const std::string& chapter) {
    // The null tests come first because the later terms dereference the handler and its active
    // background.
    const BackgroundHandler* backgrounds = BackgroundHandler::Instance();
    return backgrounds != nullptr && backgrounds->ActiveChapter() == chapter && backgrounds->ActiveBG() != nullptr &&
           backgrounds->ActiveBG()->ActiveInHierarchy() &&
           backgrounds->ActiveBG()->Name() == Chapter(chapter).bgPrefab;
}

class ChapterArtTour : public ::testing::TestWithParam<const char*> {};

// A player past the tutorial uses the cheat console to reach the end of chapter 3, then plays on
// into chapter 4, whose art the delivery service brings in 20 s while the loading popup follows
// it; after a restart on the same folder chapter 4 opens at once.
TEST_P(ChapterArtTour, CheatsToChapterFourThenItsPackArrivesUnderThePopupAndStaysAfterARestart) {
    const std::string language = GetParam();
    // Declared outside the first run so that numbering continues after the restart: the first run
    // takes nine shots, so restart_main becomes number 10.
    int shots = 0;
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game(Online());
        // Keeping a share of the folder lets the saved data outlive this harness, which is
        // destroyed at the end of the block, before the second game is created.
        folder = game.Folder();
        const auto shot = [&](const std::string& step) {
            game.Screenshot(fmt::format("chapter_art_{}_{:02}_{}", language, ++shots, step));
        };
        // Language, consent and progress are put in place before StartGame so the game starts up
        // as a returning player's.
        game.UseLanguage(language);
        game.GiveConsent();
        ShippedGame::StoreProgressUpTo(kStoredLevel);
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 20.0));
        ASSERT_TRUE(game.WaitUntilTappable(HudPart("btn_settings"), 5.0));
        AnalyticsRecorder analytics;
        ProgressWatch progress;
        shot("main");
        EXPECT_FALSE(Chapter(kChapterFour).CanLoadChapter()) << "chapter 4's art is still on its way";

        game.Tap(HudPart("btn_settings"));
        Screen& settings = *ScreenManager::Instance()->FindScreen("settings");
        ASSERT_TRUE(game.WaitFor([] { return On("settings"); }, 5.0));
        ASSERT_TRUE(game.WaitUntilTappable(Find(settings, "btn_cheat_console"), 5.0));
        shot("settings");
        game.Tap(Find(settings, "btn_cheat_console"));
        ASSERT_TRUE(game.WaitFor([] { return On("cheat"); }, 5.0));
        ASSERT_TRUE(game.WaitUntilTappable(Cheats().dropdown->gameObject(), 5.0));
        shot("cheat");

        // The index selects the cheat and must be the same in both calls: 1 sets the last
        // completed level, 0 adds coins.
        ChooseCheat(game, 1);
        TypeAndExecute(game, 1, std::to_string(kLastOfChapterThree));
        EXPECT_EQ(Cheats().txtInfoMsg->GetText(), fmt::format("Levels saved to {}", kLastOfChapterThree));
        EXPECT_EQ(Controller().LastCompletedLevelNumber(), kLastOfChapterThree);
        shot("level_set");
        ChooseCheat(game, 0);
        TypeAndExecute(game, 0, "500");
        EXPECT_EQ(Cheats().txtInfoMsg->GetText(), "500 coins added.");
        EXPECT_EQ(Controller().Coins(), kStoredCoins + 500);
        EXPECT_EQ(CoinController::Instance()->coinsText->GetText(), std::to_string(kStoredCoins + 500));
        shot("coins_added");

        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0));
        ASSERT_FALSE(game.Assets().Delivered(kChapterFourPack)) << "the pack takes longer than the cheats";
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::assetProgressPopup); }, 3.0));
        UIAssetLoadingPopup& popup = LoadingPopup();
        EXPECT_EQ(popup.Chapter(), &Chapter(kChapterFour));
        // The level reported is the one about to be played, 46, not the last completed 45.
        EXPECT_EQ(analytics.Only({"asset_loading_screen_shown"}),
                  std::vector<std::string>{fmt::format(
                      "asset_loading_screen_shown{{coming_from=loading_from_play_button,level_num={}}}",
                      kLastOfChapterThree + 1)});
        game.App().Advance(1.0);
        shot("asset_download");

        // The bar follows the service's progress while the pack comes in.
        float before = popup.Progress();
        for (int second = 0; second < 3; ++second) {
            game.App().Advance(2.0);
            // Checked each round before reading the popup, so an early close stops the test here.
            ASSERT_TRUE(PopupOpen(PopupIDs::assetProgressPopup));
            EXPECT_FLOAT_EQ(popup.Progress(), progress.last[kChapterFourPack]);
            EXPECT_GT(popup.Progress(), before) << "after " << (second + 1) * 2 << " s more";
            EXPECT_LT(popup.Progress(), 1.0f);
            before = popup.Progress();
        }
        shot("asset_download_later");

        ASSERT_TRUE(game.WaitFor([] { return !PopupOpen(PopupIDs::assetProgressPopup); }, kPackSeconds + 5.0));
        EXPECT_TRUE(game.Assets().Delivered(kChapterFourPack));
        EXPECT_TRUE(Chapter(kChapterFour).CanLoadChapter());
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(kLastOfChapterThree + 1); }, 10.0));
        ASSERT_TRUE(game.WaitFor([] { return ShowsBackgroundOf(kChapterFour); }, 10.0));
        game.App().Advance(3.5);
        EXPECT_TRUE(ShowsBackgroundOf(kChapterFour));
        shot("chapter_four_level");

        ScreenManager::Instance()->Show("chapter");
        Screen& chapters = *ScreenManager::Instance()->FindScreen("chapter");
        ASSERT_TRUE(game.WaitFor([] { return On("chapter"); }, 3.0));
        engine::GameObject& tile = Find(chapters, std::string("PackItem_") + kChapterFour);
        // The active chapter's tile keeps pulsing, so it never comes to rest.
        game.App().Advance(2.0);
        const PackItemUI& item = *tile.GetComponent<PackItemUI>();
        EXPECT_FALSE(item.IsLoading());
        ASSERT_NE(item.thumbnailImg, nullptr);
        EXPECT_TRUE(item.thumbnailImg->gameObject().ActiveInHierarchy());
        EXPECT_NE(item.thumbnailImg->Sprite(), engine::NoTexture);
        // Being non-empty isn't enough: another picture would pass the check above, so the sprite
        // must be this chapter's own texture.
        EXPECT_EQ(item.thumbnailImg->Sprite(), engine::AssetLibrary::Texture(Chapter(kChapterFour).thumbnailTexture));
        shot("chapter_list");
    }

    GameHarness again(folder, Online());
    const auto shot = [&](const std::string& step) {
        again.Screenshot(fmt::format("chapter_art_{}_{:02}_{}", language, ++shots, step));
    };
    // Nothing is stored again here; level 46 and the 700 coins checked below must come from the
    // shared folder.
    ASSERT_TRUE(again.StartGame());
    ASSERT_TRUE(again.WaitFor([] { return On("main"); }, 20.0));
    // Created before Play is tapped, so a popup event caused by that tap would be counted.
    AnalyticsRecorder analytics;
    ASSERT_TRUE(again.WaitFor([] { return Chapter(kChapterFour).CanLoadChapter(); }, 2.0))
        << "a delivered pack is served at once";
    again.App().Advance(3.0);
    shot("restart_main");
    ASSERT_TRUE(again.TapPlay());
    ASSERT_TRUE(again.WaitFor([] { return ShippedGame::LevelOnGamePage(kLastOfChapterThree + 1); }, 10.0));
    EXPECT_FALSE(PopupOpen(PopupIDs::assetProgressPopup));
    EXPECT_EQ(analytics.Count("asset_loading_screen_shown"), 0);
    ASSERT_TRUE(again.WaitFor([] { return ShowsBackgroundOf(kChapterFour); }, 10.0));
    EXPECT_EQ(Controller().Coins(), kStoredCoins + 500);
    again.App().Advance(3.5);
    shot("restart_chapter_four");
}

// The lambda names the runs by language, ending in /en and /ru instead of /0 and /1. Gtest
// requires these names to be unique and made of letters, digits or underscores, so a code such as
// "pt-BR" would need converting.
INSTANTIATE_TEST_SUITE_P(Languages, ChapterArtTour, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
