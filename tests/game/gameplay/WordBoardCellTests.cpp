#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/anim/TweenRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "tests/engine/ui/RenderFixture.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"
#include "tests/game/gameplay/WordBoardFixture.h"

namespace PTQ {
namespace {

using State = WordBoardCell::State;

// Shipped levels drawn on the portrait screen, the board above where the wheel sits, the
// longest and the shortest word found and a letter hinted. With GLYPHSTEAD_SCREENSHOTS set the
// frames are saved as PNGs.
class WordBoardCellOnScreenTest : public engine::RenderFixture {
protected:
    WordBoardCellOnScreenTest() {
        engine::TweenRunner::Install(app);
        // The finished tutorial is the default here; EnglishTutorialGrid turns it off again before
        // its board is built.
        Preferences::SetIsTutorialCompleted(true);
        controller = &engine::GameObject::Create("GameController")
                          .AddComponent<GameController>(*LevelCatalogue::Load(engine::DataDirectory() / "levels/catalogue.json"));
        const engine::Theme& theme = engine::Theme::Active();
        screen.AddImage(engine::Color::White()).SetGradient(theme.GradientOf("background"));
        // Where the letter wheel goes, so the board is seen in its place.
        const engine::UIBuilder wheel = screen.Child("Wheel");
        wheel.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 120.0f}).Size({660.0f, 660.0f});
        wheel.AddCircle(engine::Color{255, 255, 255, 40});
        // Hung from the top edge: it begins 170 units below the top and, being 920 high, ends 1090
        // below it.
        board.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -170.0f}).Size({1020.0f, 920.0f});
    }

    // The first level of the type from the chapter on.
    static std::filesystem::path FirstLevel(const std::string& language, int type, int fromChapter) {
        // The levels come in path order, so the first match is in the earliest suitable chapter.
        // An empty path is returned when none matches.
        for (const ShippedLevel& level : ShippedLevels(language)) {
            if (level.type == type && level.chapter >= fromChapter) {
                return level.file;
            }
        }
        return {};
    }

    template <typename Board>
    Board& Show(const std::filesystem::path& file, const std::string& language) {
        level = LevelData::FromFile(file, language);
        // One past the last completed level, so the board does not treat it as a replay.
        level.SetGameLevelNumber(controller->LastCompletedLevelNumber() + 1);
        // The progress record is made from the loaded level, so it has to be renewed after the
        // level is read and before words are added to it.
        progress = LevelSaveData(level);
        const std::vector<WordData>& words = level.Words();
        // With three or more words, words[1] is neither the first nor the last, so it is not among
        // those marked found. The tutorial and tap tests depend on that.
        EXPECT_GE(words.size(), 3u) << file;
        progress.foundWords = {words.front().Word(), words.back().Word()};
        Board& shown = board.Object().AddComponent<Board>();
        shown.Initialize();
        // The found words must already be in progress, because Setup restores them as it builds
        // the cells.
        shown.Setup(LevelOnItsOwn(level, &progress).InPlay());
        // A hint on the first letter still blank.
        for (const WordData& word : words) {
            // A word with no blank cell, such as one already found, gives cells.end() and the
            // search moves on to the next word.
            const std::vector<WordBoardCell*> cells = shown.GetWordGridCells(word);
            const auto blank = std::find_if(cells.begin(), cells.end(),
                                            [](const WordBoardCell* cell) { return cell->CurrentState == State::Blank; });
            if (blank != cells.end()) {
                // The hint takes the letter's position within the word: if the first two cells are
                // filled, the iterator difference is 2.
                shown.ShowLetterForHint(word, static_cast<int>(blank - cells.begin()), false, false, "");
                break;
            }
        }
        // Two seconds on the test clock let the cell and hint animations finish before pixels are
        // read.
        app.Advance(2.0);
        // During the tutorial a found cell is shown at half strength, so the full-colour check
        // does not apply.
        if (Preferences::IsTutorialCompleted()) {
            ExpectFoundLook(*shown.GetWordGridCells(words.back())[0]);
        }
        return shown;
    }
    void Save(const std::string& name) {
        if (const char* folder = std::getenv("GLYPHSTEAD_SCREENSHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(renderer.SaveScreenshot((std::filesystem::path(folder) / name).string()));
        }
    }
    // The found tile's blue shows below the letter of a found cell.
    void ExpectFoundLook(WordBoardCell& cell) {
        const auto corners = cell.transform().DesignCorners();
        const float x = (corners[0].x + corners[2].x) / 2.0f;
        // Corners 0 and 2 are opposite, so this is 12 percent of the way from one horizontal edge
        // to the other. A cell from y = 200 to y = 300 is sampled at 212, away from the letter in
        // the middle.
        const float y = corners[0].y + (corners[2].y - corners[0].y) * 0.12f;
        const engine::Color pixel = At(x, y);
        // A white or grey pixel has equal channels and fails; blue has to exceed red by more than
        // 60.
        EXPECT_GT(pixel.b, pixel.r + 60) << "found tile at " << x << "," << y;
    }

    TempSettingsStore store;
    GameController* controller = nullptr;
    engine::UIBuilder screen = engine::UIBuilder::Root("Game");
    // Declared after screen, since members are initialised in declaration order and this one is
    // created as its child.
    engine::UIBuilder board = screen.Child("Board");
    LevelData level{"{}"};
    LevelSaveData progress;
};

// A shipped level of a board type: the first from a chapter on, or the largest grid.
struct ShownBoard {
    const char* name;
    bool list;
    const char* language;
    int fromChapter;
    // Makes the test ignore fromChapter. LargestGridLevel considers only levels of type 0, so this
    // goes together with list = false.
    bool largest;
    const char* screenshot;
};

class WordBoardCellShownTest : public WordBoardCellOnScreenTest, public ::testing::WithParamInterface<ShownBoard> {};

TEST_P(WordBoardCellShownTest, FoundAndHintedCellsShow) {
    const ShownBoard& c = GetParam();
    // Level files mark a list board with type 1 and a grid with type 0.
    const int type = c.list ? 1 : 0;
    const std::filesystem::path file = c.largest ? LargestGridLevel(c.language) : FirstLevel(c.language, type, c.fromChapter);
    if (c.list) {
        Show<WordBoardList>(file, c.language);
    } else {
        Show<WordBoardGrid>(file, c.language);
    }
    Save(c.screenshot);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WordBoardCellShownTest,
                         ::testing::Values(ShownBoard{"EnglishGrid", false, "en", 10, false, "boards-grid-en.png"},
                                           ShownBoard{"RussianGrid", false, "ru", 10, false, "boards-grid-ru.png"},
                                           ShownBoard{"LargestRussianGrid", false, "ru", 0, true,
                                                      "boards-grid-ru-largest.png"},
                                           ShownBoard{"EnglishList", true, "en", 30, false, "boards-list-en.png"},
                                           ShownBoard{"RussianList", true, "ru", 30, false, "boards-list-ru.png"}),
                         [](const ::testing::TestParamInfo<ShownBoard>& info) { return std::string(info.param.name); });

// The tutorial's look: the word being taught blank, the words found before it at half strength,
// the rest of the board faint.
TEST_F(WordBoardCellOnScreenTest, EnglishTutorialGrid) {
    Preferences::SetIsTutorialCompleted(false);
    WordBoardGrid& grid = Show<WordBoardGrid>(FirstLevel("en", 0, 10), "en");
    // The second word is the one to teach, because Show has marked the first and the last as
    // found.
    const WordData& taught = level.Words()[1];
    grid.HighlightCurrentWordCells(taught);
    app.Advance(2.0);
    const WordBoardCell& earlier = *grid.GetWordGridCells(level.Words().back())[0];
    EXPECT_EQ(earlier.CurrentState, State::Inactive);
    EXPECT_TRUE(earlier.isAlreadyFound);
    for (const WordBoardCell* cell : grid.GetWordGridCells(taught)) {
        // Any state but Inactive passes, so a cell shared with another word need not be Blank.
        EXPECT_NE(cell->CurrentState, State::Inactive);
    }
    Save("boards-grid-en-tutorial.png");
}

TEST_F(WordBoardCellOnScreenTest, ATapReachesTheHandlerOnlyWhileCellsTakeTaps) {
    WordBoardGrid& grid = Show<WordBoardGrid>(FirstLevel("en", 0, 10), "en");
    std::vector<std::pair<int, int>> taps;
    grid.OnWordBoardCellClicked = [&](int row, int col) { taps.emplace_back(row, col); };
    const WordData& word = level.Words()[1];
    const WordBoardCell& cell = *grid.GetWordGridCells(word).back();
    const engine::Vec2 centre = cell.transform().LocalToDesign({0.0f, 0.0f});
    const auto tap = [&] {
        // The cell's centre is in design units and the input system expects screen pixels, so it
        // is converted first. The tap is processed as frames run, hence the three frames before
        // the result is read.
        engine::Input::InjectTap(Screen(centre.x, centre.y));
        app.RunFrames(3);
    };
    tap();
    // Cells do not take taps straight after Setup; they have to be switched on.
    EXPECT_TRUE(taps.empty());
    grid.SetInteractableCells(true);
    tap();
    // The list must hold exactly one entry, so this also shows that the earlier tap was not kept
    // and delivered late.
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{cell.Row, cell.Col}}));
}

} // namespace
} // namespace PTQ
