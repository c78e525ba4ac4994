/*
 * Loads real level files onto the letter wheel, drags a finger across the tiles for the level's
 * words and compares what the listener receives with what was spelled. Load must come first,
 * because the spelling helpers take their words from the loaded level and their tile positions
 * from the wheel. Two tests run a whole level in different languages, and a third lets the
 * tutorial hand trace a word before the player does. Rendering is optional: without the screenshot
 * variable no renderer exists and the checks run just the same.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/CodePoints.h"
#include "game/core/Preferences.h"
#include "game/gameplay/UILine.h"
#include "tests/game/gameplay/LetterWheelFixture.h"

namespace PTQ {
namespace {

// A shipped level on the wheel, spelled by a finger dragged through the engine's input and
// event system the way a player's would be: small steps, not jumps from letter to letter.
class WheelSpellsLevelWordsTest : public LocalizedWheelFixture {
protected:
    void SetUp() override {
        // When the variable is unset, renderer stays null and Screenshot does nothing.
        if (const char* dir = std::getenv("GLYPHSTEAD_SCREENSHOTS")) {
            screenshotDir = dir;
            std::filesystem::create_directories(screenshotDir);
            renderer = std::make_unique<engine::SoftwareRenderer>(fonts, engine::Vec2i{540, 960});
            ui.SetRenderer(renderer.get());
        }
    }
    // The interface holds a plain pointer to the renderer, and this class's members are destroyed
    // before those of its base, so the pointer is dropped first.
    void TearDown() override { ui.SetRenderer(nullptr); }

    void Load(const std::string& language, const std::string& file) {
        level = std::make_unique<LevelData>(
            LevelData::FromFile(DataDir() / "levels" / language / file, language));
        // A level without letters stops here, before it is put on the wheel.
        ASSERT_FALSE(level->Letters().empty());
        Play(*level);
        BindDisplay();
    }
    void BindDisplay() { listener.display = display; }

    void Screenshot(const std::string& name) {
        if (renderer != nullptr) {
            EXPECT_TRUE(renderer->SaveScreenshot((screenshotDir / (name + ".png")).string()));
        }
    }
    // Spells every word but the last, checks each is handed on, then stops the last one
    // half-way to its last letter for the picture.
    void SpellLevelWords(const std::string& name) {
        // The loop spells and releases every word, the last one included. The drag that is paused
        // for the picture comes afterwards and repeats one of them.
        std::vector<std::string> expected;
        for (const WordData& word : level->Words()) {
            SCOPED_TRACE(word.Word());
            const std::vector<std::size_t> path = PathOf(word.Word());
            // A path as long as the word means the wheel has a separate tile for each letter,
            // repeated letters included.
            ASSERT_EQ(path.size(), word.LetterCount());
            Spell(path, true);
            expected.push_back(word.Word());
            // Comparing the whole list also catches a word handed on twice or out of order.
            EXPECT_EQ(listener.words, expected);
            Run(0.3);
        }
        // Just the first and last words are compared, and the first wins a tie.
        const WordData& longest = level->Words().front().LetterCount() >= level->Words().back().LetterCount()
                                      ? level->Words().front()
                                      : level->Words().back();
        const std::vector<std::size_t> path = PathOf(longest.Word());
        // The last tile is left out and the finger stays down. The word needs at least two
        // letters, as start.back() is read next.
        std::vector<std::size_t> start(path.begin(), path.end() - 1);
        Spell(start, false);
        GlideTo(TileScreen(start.back()), TileScreen(path.back()), 0.55f);
        EXPECT_EQ(engine::CodePoints::Length(wheel->GetSelectedWord()), start.size());
        // The line has a point for each selected tile and one more that follows the finger: with
        // four tiles of a five-letter word selected, that makes five points.
        EXPECT_EQ(wheel->uiLine->LinePoints().size(), start.size() + 1);
        Screenshot(name);
        // The glide resumes from the line's loose end, converted to screen coordinates, so the
        // finger does not jump.
        GlideTo(wheel->RectT().LocalToScreen(wheel->uiLine->LinePoints().back()), TileScreen(path.back()), 1.0f);
        Release(TileScreen(path.back()));
        EXPECT_EQ(listener.words.back(), longest.Word());
        EXPECT_NE(level->GetLevelWordData(listener.words.back()), nullptr);
    }

    std::filesystem::path screenshotDir;
    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_F(WheelSpellsLevelWordsTest, EnglishLevel) {
    UseLanguage(LanguageType::English);
    Load("en", "chapter_05/level_0061.json");
    SpellLevelWords("wheel_drag_en");
}

TEST_F(WheelSpellsLevelWordsTest, RussianLevel) {
    UseLanguage(LanguageType::Russian);
    Load("ru", "chapter_05/level_0061.json");
    SpellLevelWords("wheel_drag_ru");
}

TEST_F(WheelSpellsLevelWordsTest, TutorialHandShowsTheFirstWordThenThePlayerSpellsIt) {
    Preferences::SetIsTutorialCompleted(false);
    UseLanguage(LanguageType::English);
    Load("en", "chapter_00/level_0000.json");
    const WordData& first = level->Words().front();
    wheel->AnimateTutorialhand(first);
    // Half-way through the hand's second step.
    Run(1.5);
    ASSERT_TRUE(wheel->IsTutorialAnimRunning());
    // substr counts bytes, which matches two letters here because the English word uses one byte
    // per letter.
    EXPECT_EQ(wheel->GetSelectedWord(), first.Word().substr(0, 2));
    Screenshot("wheel_tutorial_hand_en");
    Run(1.0);
    EXPECT_EQ(wheel->GetSelectedWord(), first.Word());
    // The hand selects letters like a finger does, but its word is not handed to the listener.
    EXPECT_TRUE(listener.words.empty());

    Spell(PathOf(first.Word()), true);
    EXPECT_FALSE(wheel->IsTutorialAnimRunning());
    EXPECT_EQ(listener.words, std::vector<std::string>{first.Word()});
}

} // namespace
} // namespace PTQ
