#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/LevelItemUI.h"
#include "game/menus/PackItemUI.h"
#include "game/menus/UILevelsScreen.h"
#include "game/menus/UIPackScreen.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// Levels 1-15 make the first chapter after the tutorial, 16-30 the second.
constexpr int kLastCompleted = 17;

// The later chapters' packs never finish downloading in these runs.
GameHarness::Options PacksOnTheirWay() {
    GameHarness::Options options;
    options.platform = R"({"assets": {"silent": true}})";
    return options;
}

void ReturningPlayer(GameHarness& game) {
    ShippedGame::StoreProgressUpTo(kLastCompleted);
    ASSERT_TRUE(game.Settings().Save());
}

engine::GameObject& Find(const std::string& name) {
    const ScreenManager* screens = ScreenManager::Instance();
    engine::GameObject* found = screens != nullptr ? screens->gameObject().FindDescendant(name) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name);
    }
    return *found;
}

bool On(const char* page) {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(page);
}

// Opens the chapter list as the HUD's chapter button would, and waits until a completed chapter
// (which, unlike the active one, comes to rest) takes a finger.
bool OpenChapters(GameHarness& game) {
    ScreenManager::Instance()->Show("chapter");
    return game.WaitFor([] { return On("chapter"); }, 2.0) && game.WaitUntilTappable(Find("PackItem_Morning Meadow"), 5.0);
}

// The built-in chapters show their shipped pictures (the placeholder until the art ships); the
// pack chapters wait for theirs.
void ExpectThumbnails() {
    const bool shipped = std::filesystem::exists(DataDir() / "art/chapters.json");
    for (const char* chapter : {"Morning Meadow", "Quiet Brook", "Pine Hollow"}) {
        const PackItemUI& item = *Find(std::string("PackItem_") + chapter).GetComponent<PackItemUI>();
        EXPECT_EQ(item.thumbnailImg->Sprite() != engine::NoTexture, shipped) << chapter;
    }
    EXPECT_EQ(Find("PackItem_Sunny Orchard").GetComponent<PackItemUI>()->thumbnailImg->Sprite(), engine::NoTexture);
}

// A returning player taps through the chapter list and the level list by finger, into a level
// and back several times in one run, then changes the language and comes back on a restart.
TEST(ChapterAndLevelLists, APlayerPicksChaptersAndLevelsAcrossPagesAndRestarts) {
    auto folder = std::make_shared<GameHarness::UserFolder>();
    {
        GameHarness game(folder, PacksOnTheirWay());
        ReturningPlayer(game);
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor([] { return ScreenManager::Instance() != nullptr; }, 5.0));
        game.App().Advance(3.0);
        AnalyticsRecorder analytics;

        ASSERT_TRUE(OpenChapters(game));
        game.App().Advance(2.0);
        game.Screenshot("chapter_list");
        EXPECT_TRUE(Find("PackItem_Quiet Brook").GetComponent<PackItemUI>()->IsPackActive());
        EXPECT_FALSE(Find("PackItem_Morning Meadow").GetComponent<PackItemUI>()->IsPackLocked());
        EXPECT_TRUE(Find("PackItem_Pine Hollow").GetComponent<PackItemUI>()->IsPackLocked());
        // The later chapters' art is still to be downloaded.
        EXPECT_TRUE(Find("PackItem_Sunny Orchard").GetComponent<PackItemUI>()->IsLoading());
        EXPECT_EQ(analytics.Count("chapter_screen_buffering"), 1);
        ExpectThumbnails();

        // A locked chapter says so and stays.
        game.Tap(Find("PackItem_Pine Hollow"));
        EXPECT_TRUE(On("chapter"));
        EXPECT_EQ(analytics.Count("chapter_locked_clicked"), 1);

        // The active chapter, then its next level.
        game.Tap(Find("PackItem_Quiet Brook"));
        ASSERT_TRUE(game.WaitFor([] { return On("level"); }, 2.0));
        ASSERT_TRUE(game.WaitUntilTappable(Find("LevelItem_17"), 5.0));
        game.App().Advance(1.0);
        game.Screenshot("level_list");
        // The list opens at its end; the chapter's first levels are above.
        game.PullDown(500.0f);
        game.Screenshot("level_list_top");
        EXPECT_TRUE(Find("LevelItem_18").GetComponent<LevelItemUI>()->IsActive());
        EXPECT_TRUE(Find("LevelItem_19").GetComponent<LevelItemUI>()->IsLocked());
        game.Tap(Find("LevelItem_18"));
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(18); }, 10.0));
        EXPECT_EQ(analytics.Count("level_selected"), 1);

        // Back through the lists into a completed level of the first chapter: a replay.
        ASSERT_TRUE(OpenChapters(game));
        // The list settles on the active chapter; the first one is above it.
        game.PullDown(400.0f);
        game.Tap(Find("PackItem_Morning Meadow"));
        ASSERT_TRUE(game.WaitFor([] { return On("level"); }, 2.0));
        ASSERT_TRUE(game.WaitUntilTappable(Find("LevelItem_3"), 5.0));
        game.PullDown(500.0f);
        EXPECT_EQ(engine::GameObject::FindObjectOfType<UILevelsScreen>()->LevelItems().size(), 15u);
        game.Tap(Find("LevelItem_3"));
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(3); }, 10.0));
        EXPECT_TRUE(GameConstants::isReplayingFromLevelSelect);
        EXPECT_EQ(analytics.Only({"level_selected"}).back(),
                  "level_selected{level_num=18,selected_level_num=3,game_type=replay}");

        Tormelin::Localization::LocalizationHandler::ChangeLanguage(Tormelin::Localization::LanguageType::Russian);
        game.App().RunFrames(2);
        ASSERT_TRUE(OpenChapters(game));
        EXPECT_EQ(Find("PackItem_Quiet Brook").GetComponent<PackItemUI>()->displayNameText->GetText(), "Тихий ручей");
    }
    GameHarness again(folder, PacksOnTheirWay());
    ASSERT_TRUE(again.StartGame());
    again.App().Advance(3.0);
    ScreenManager::Instance()->Show("chapter");
    ASSERT_TRUE(again.WaitFor([] { return On("chapter"); }, 2.0));
    again.App().Advance(2.0);
    again.Screenshot("chapter_list_russian");
    // The chapter names of the language chosen last time, the same chapter active.
    const PackItemUI& brook = *Find("PackItem_Quiet Brook").GetComponent<PackItemUI>();
    EXPECT_EQ(brook.displayNameText->GetText(), "Тихий ручей");
    EXPECT_TRUE(brook.IsPackActive());
    ExpectThumbnails();
}

} // namespace
} // namespace PTQ
