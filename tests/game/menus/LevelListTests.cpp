/*
 * Checks the list of levels in a chapter and the ring of letters drawn on each tile. The list
 * tests build a small game from authored chapters with a given last completed level, show the
 * "level" screen with a chapter pointer, a chapter number or no data, and then inspect tiles,
 * titles, toasts and logged events. The preview tests work on a lone component and compare letter
 * positions with points computed on a circle. The last test feeds the preview settings reader good
 * and bad JSON.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/DrawPlacement.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/menus/LevelPreviewData.h"
#include "game/menus/LevelPreviewText.h"
#include "tests/game/menus/MenuListsFixture.h"

namespace PTQ {
namespace {

// Levels 1-4 and 5-6; the second chapter's letters are five and nine long.
const std::vector<AuthoredChapter> kChapters{{"Meadow", "Луг", {"read", "dare", "tone", "note"}},
                                         {"Brook", "Ручей", {"stone", "breathing"}}};

// The index is a place in the catalogue, where the fixture puts the tutorial at 0, so 1 is Meadow
// and 2 is Brook. The pointer leads into the controller's own data and must not outlive the
// controller.
PackInfo* ChapterData(GameController& controller, int index) {
    return &controller.PackInfos()[static_cast<std::size_t>(index)];
}

// Finds the tile by its object name under the list screen. A missing tile throws with its number,
// so a wrong number does not end in a null dereference.
LevelItemUI& Tile(const UILevelsScreen& screen, int number) {
    engine::GameObject* found = screen.gameObject().FindDescendant("LevelItem_" + std::to_string(number));
    if (found == nullptr) {
        throw std::out_of_range("no tile for level " + std::to_string(number));
    }
    return *found->GetComponent<LevelItemUI>();
}

struct TileCase {
    int number;
    const char* state;
};

TEST_F(MenuListsFixture, TilesReadCompletedUpToTheNextLevelWhichPulsesAndLockedAfterIt) {
    Build(kChapters, 2);
    screens->Show("level", UIData{std::vector<std::any>{ChapterData(*controller, 1)}});
    // With level 2 as the last completed one, 1 and 2 are behind the player, 3 is next and 4 has
    // to wait.
    const TileCase cases[] = {{1, "completed"}, {2, "completed"}, {3, "active"}, {4, "locked"}};
    ASSERT_EQ(Levels().LevelItems().size(), 4u);
    Run(1.5);
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.number);
        const LevelItemUI& tile = Tile(Levels(), c.number);
        const std::string state = c.state;
        EXPECT_EQ(tile.Index, c.number - 1);
        EXPECT_EQ(tile.IsLocked(), state == "locked");
        EXPECT_EQ(tile.IsActive(), state == "active");
        // Compared with the tile's own fields and not with fixed colours, so a change of theme
        // does not break the test, but a tile that picks the wrong look does.
        EXPECT_EQ(tile.bgImage->GetGradient(), state == "locked"      ? tile.spriteLocked
                                                : state == "completed" ? tile.spriteCompleted
                                                                       : tile.spriteActive);
        EXPECT_EQ(tile.lockedObject->ActiveSelf(), state == "locked");
        EXPECT_EQ(tile.completedObject->ActiveSelf(), state == "completed");
        EXPECT_EQ(tile.activeObject->ActiveSelf(), state == "active");
        EXPECT_EQ(tile.levelPreview->GetColor(),
                  state == "locked" ? tile.lockedLevelTxtColor : tile.unlockedLevelTxtColor);
        EXPECT_EQ(tile.txtLevelNum->GetText(), "Level " + std::to_string(c.number));
        // 1.5 s in: the entrance is over and the active tile is at the top of its pulse.
        EXPECT_NEAR(tile.transform().LocalScale().x, state == "active" ? 1.2f : 1.0f, 0.01f);
    }
    EXPECT_EQ(titles.back(), "Meadow");
    EXPECT_TRUE(Logged("level_select_screen_shown chapter_name=Meadow chapter_num=1 screen_name=main"));
}

TEST_F(MenuListsFixture, WithoutDataTheListShowsTheChapterLastChosen) {
    Build(kChapters, 0);
    // Stands in for an earlier visit to the second chapter, whose two levels tell it apart from
    // the first with its four.
    GameConstants::selectedPack = 2;
    screens->Show("level");
    EXPECT_EQ(Levels().SelectedPackInfo(), ChapterData(*controller, 2));
    EXPECT_EQ(Levels().LevelItems().size(), 2u);
}

// The way back from a level replayed from the list names the chapter by its catalogue place.
TEST_F(MenuListsFixture, AChapterPlaceInTheDataOpensThatChapter) {
    Build(kChapters, 0);
    // The data holds a plain int here and a PackInfo pointer in other tests. A std::any is read
    // back by its exact type, so the screen has to recognise both.
    screens->Show("level", UIData{std::vector<std::any>{2}});
    EXPECT_EQ(Levels().SelectedPackInfo(), ChapterData(*controller, 2));
    EXPECT_EQ(Levels().LevelItems().size(), 2u);
}

TEST_F(MenuListsFixture, WithNoChapterTheListGivesWayToTheChaptersAFrameLater) {
    Build(kChapters, 0);
    // Build has already shown the main screen, so titles from that are dropped and the check below
    // sees just what this visit causes.
    titles.clear();
    screens->Show("level");
    // The switch to the chapters is put off: the level screen is still current right after Show,
    // and one frame later it is not. In between it must stay empty and log no visit.
    EXPECT_EQ(screens->CurrentScreenId(), "level");
    EXPECT_TRUE(Levels().LevelItems().empty());
    app.RunFrames(1);
    EXPECT_EQ(screens->CurrentScreenId(), "chapter");
    EXPECT_EQ(titles, (std::vector<std::string>{"Chapters"})); // the chapter list's alone
    for (const std::string& line : hub.events) {
        EXPECT_FALSE(line.starts_with("level_select_screen_shown")) << line;
    }
}

TEST_F(MenuListsFixture, AReusedTileFallsBackToThePreviewDefaultsForALetterCountWithoutASetting) {
    const LevelPreviewData data = LevelPreviewData::Load(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) /
                                                         "data/config/level_preview.json")
                                      .value();
    // The loop finds the shipped setting for five letters and makes sure there is none for nine.
    // These assertions guard the premise: if nine had a setting, or if five used the default
    // radius, the test would pass without proving that anything was reset.
    const LevelPreviewSetting* five = nullptr;
    for (const LevelPreviewSetting& setting : data.settings) {
        ASSERT_NE(setting.letterCount, 9);
        five = setting.letterCount == 5 ? &setting : five;
    }
    ASSERT_NE(five, nullptr);
    ASSERT_NE(five->radius, data.defaults.radius);

    // One level in each chapter means one tile in each list, so the second list can be served by
    // the tile of the first.
    Build({{"Meadow", "Луг", {"stone"}}, {"Brook", "Ручей", {"breathing"}}}, 0);
    screens->Show("level", UIData{std::vector<std::any>{ChapterData(*controller, 1)}});
    LevelItemUI* tile = Levels().LevelItems().at(0);
    EXPECT_FLOAT_EQ(tile->levelPreview->radius, five->radius);
    EXPECT_FLOAT_EQ(tile->levelPreview->FontSize(), static_cast<float>(five->fontSize));

    screens->Show("main");
    screens->Show("level", UIData{std::vector<std::any>{ChapterData(*controller, 2)}});
    // The same object must come back, now with nine letters. A tile that applied only the settings
    // it finds would keep the radius and font size of "stone" here.
    ASSERT_EQ(Levels().LevelItems().at(0), tile);
    EXPECT_EQ(tile->levelPreview->GetText(), "breathing");
    EXPECT_FLOAT_EQ(tile->levelPreview->radius, data.defaults.radius);
    EXPECT_FLOAT_EQ(tile->levelPreview->FontSize(), static_cast<float>(data.defaults.fontSize));
}

// Level 4 is locked and answers with a toast, staying on the list. The open tiles 2 and 3 start
// their levels, one as a replay and one as the next regular level.
TEST_F(MenuListsFixture, ALockedTileSaysSoAndAnOpenOneStartsItsLevel) {
    Build(kChapters, 2);
    screens->Show("level", UIData{std::vector<std::any>{ChapterData(*controller, 1)}});
    Tap(Tile(Levels(), 4).gameObject());
    EXPECT_EQ(toasts, (std::vector<std::string>{"Finish the earlier levels to unlock this one!"}));
    EXPECT_EQ(screens->CurrentScreenId(), "level");

    struct Played {
        int number;
        const char* gameType;
    };
    // In both passes level_num stays 3, the level the player has reached, while selected_level_num
    // follows the tile that was tapped.
    for (const Played played : {Played{2, "replay"}, Played{3, "regular"}}) {
        SCOPED_TRACE(played.number);
        screens->Show("level", UIData{std::vector<std::any>{ChapterData(*controller, 1)}});
        // Put back to false so that each pass shows its own tap setting the flag. It becomes true
        // for the regular level too, not just for the replay.
        GameConstants::isReplayingFromLevelSelect = false;
        Tap(Tile(Levels(), played.number).gameObject());
        EXPECT_TRUE(Logged("level_selected level_num=3 selected_level_num=" + std::to_string(played.number) +
                           " game_type=" + played.gameType));
        EXPECT_EQ(GameConstants::StartLevelFrom, "level");
        EXPECT_TRUE(GameConstants::isReplayingFromLevelSelect);
        // Leaves time for the screen change and the start of the level. The assertion after it
        // stops the test before an absent level is dereferenced.
        Run(1.0);
        ASSERT_TRUE(controller->CurrentActiveLevel());
        EXPECT_EQ(controller->CurrentActiveLevel()->Level()->GameLevelNumber(), played.number);
        EXPECT_EQ(screens->CurrentScreenId(), "game");
    }
    // The count is still the one from the locked tile, so opening levels raised no toast.
    EXPECT_EQ(toasts.size(), 1u);
}

// The preview alone, with the shipped face.
struct PreviewCase {
    std::string letters;
    // Expected centres as multiples of the radius.
    std::vector<engine::Vec2> centres;
};

TEST_F(MenuListsFixture, PreviewLettersStandUprightOnTheCircleFromTheTopCounterClockwise) {
    std::vector<engine::Vec2> seven;
    for (int k = 0; k < 7; ++k) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 7.0f;
        // Angle 0 is the top and grows counter-clockwise. For k = 1 of 7, t is about 0.898, which
        // gives (-0.78, 0.62): up and to the left.
        seven.push_back({-std::sin(t), std::cos(t)});
    }
    const PreviewCase cases[] = {
        {"a", {{0, 1}}},
        {"word", {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}}, // top, left, bottom, right
        {"leaving", seven},
    };
    engine::GameObject& object = engine::GameObject::Create("Preview");
    // The circle is 160 across and the box just 100 high, so the expected centres show that the
    // radius is used as given and not shrunk to fit.
    object.transform().SetSizeDelta({300.0f, 100.0f});
    LevelPreviewText& preview = object.AddComponent<LevelPreviewText>();
    preview.SetFontSize(50.0f);
    preview.radius = 80.0f;
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.letters);
        // The same component takes one word after another, so letter positions left over from the
        // previous word would show up as a wrong count or centre.
        preview.SetText(c.letters);
        const std::vector<engine::Rect> rects = preview.LetterRects();
        ASSERT_EQ(rects.size(), c.centres.size());
        for (std::size_t k = 0; k < rects.size(); ++k) {
            EXPECT_NEAR(rects[k].Center().x, 80.0f * c.centres[k].x, 1e-3f);
            EXPECT_NEAR(rects[k].Center().y, 80.0f * c.centres[k].y, 1e-3f);
            const engine::Rect glyph = preview.GlyphRect(k).value();
            // A letter turned along the circle would need a differently shaped box; equal width
            // and height go with letters that stand upright.
            EXPECT_FLOAT_EQ(rects[k].width, glyph.width);
            EXPECT_FLOAT_EQ(rects[k].height, glyph.height);
        }
        // Only the letters are drawn, one each, where the circle puts them.
        engine::DrawList list;
        preview.Draw(list, engine::DrawPlacement::For(object.transform()), 1.0f);
        ASSERT_EQ(list.Commands().size(), c.centres.size());
        // std::get throws if the command is not a text command, so the kind of drawing is checked
        // along with its content.
        const engine::DrawText& first = std::get<engine::DrawText>(list.Commands().front());
        EXPECT_EQ(first.text, c.letters.substr(0, 1));
    }
}

TEST_F(MenuListsFixture, PreviewCountsLettersNotBytes) {
    engine::GameObject& object = engine::GameObject::Create("Preview");
    object.transform().SetSizeDelta({300.0f, 100.0f});
    LevelPreviewText& preview = object.AddComponent<LevelPreviewText>();
    preview.radius = 50.0f;
    // Four letters but eight bytes in UTF-8. Counted as letters, the second stands a quarter turn
    // from the top at x = -50; counted as bytes it would be an eighth of a turn away, at about
    // -35.
    preview.SetText("ёлка");
    const std::vector<engine::Rect> rects = preview.LetterRects();
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_NEAR(rects[1].Center().x, -50.0f, 1e-3f);
    engine::DrawList list;
    preview.Draw(list, engine::DrawPlacement::For(object.transform()), 1.0f);
    ASSERT_EQ(list.Commands().size(), 4u);
    EXPECT_EQ(std::get<engine::DrawText>(list.Commands().front()).text, "ё");
}

struct PreviewFileCase {
    const char* json;
    bool reads;
};

// Unlike the language list, this reader is strict: one bad setting makes the whole text unreadable
// instead of being skipped.
TEST(LevelPreviewDataTests, SettingsAreReadWithTheirDefaultsAndBadOnesRefused) {
    const PreviewFileCase cases[] = {
        {R"({"defaults": {"radius": 60, "fontSize": 30}, "settings": [{"letterCount": 4, "radius": 50}]})", true},
        {R"({"settings": [{"radius": 50, "fontSize": 30}]})", false},          // no letter count
        {R"({"settings": [{"letterCount": 0, "radius": 50}]})", false},        // no letters
        {R"({"settings": [{"letterCount": 3, "fontSize": "big"}]})", false},   // wrong kind
        {R"({"defaults": {"radius": -1}})", false},                            // out of range
        {R"([1, 2])", false},
        {R"({"settings": )", false},
    };
    for (const PreviewFileCase& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(LevelPreviewData::Parse(c.json, "test").has_value(), c.reads);
    }
    // Relies on the first row being the readable one; a new case must not be put in front of it.
    const LevelPreviewData data = *LevelPreviewData::Parse(cases[0].json, "test");
    EXPECT_FLOAT_EQ(data.defaults.radius, 60.0f);
    ASSERT_EQ(data.settings.size(), 1u);
    // A setting takes what it leaves out from the defaults.
    EXPECT_EQ(data.settings[0].fontSize, 30);
    EXPECT_FLOAT_EQ(data.settings[0].radius, 50.0f);
    EXPECT_FALSE(LevelPreviewData::Load("/nonexistent/level_preview.json"));
}

} // namespace
} // namespace PTQ
