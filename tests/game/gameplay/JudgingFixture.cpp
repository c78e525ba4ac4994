/*
 * Builds a small scene for judging words and offers helpers to play a level and read back the
 * result. A temporary catalogue on disk feeds the GameController, which is wired to a grid board,
 * a list board, the selected letters and the extra words panel. PlayGrid and PlayList describe a
 * level as JSON, and Play installs it as level 5 and starts it. The helpers after that read cell
 * states, sounds and saved progress. GameConstants and GameEvents are static, so the destructor
 * resets them for the next test.
 */
#include "tests/game/gameplay/JudgingFixture.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <unistd.h>
#include <fmt/format.h>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

namespace {

// Makes either kind of board under the root. Entrance animation is switched off, so tests need not
// wait for cells to arrive.
template <typename Board>
Board& MakeBoard(engine::GameObject& root, const std::string& name) {
    engine::GameObject& object = root.CreateChild(name);
    object.transform().SetSizeDelta({1000, 800});
    Board& board = object.AddComponent<Board>();
    board.animateInCells = false;
    return board;
}

} // namespace

// Writes the smallest catalogue the controller can load: one single-word level, used for both the
// chapter and the challenge. The catalogue names en.txt in either case, but the file exists only
// when a dictionary is given. Play later replaces the chapter's levels.
JudgingCatalogue::JudgingCatalogue(const std::optional<std::string>& dictionary) : root(MakeFolder()) {
    const nlohmann::json level = {{"id", "en_0000"}, {"type", 1}, {"letters", "ab"}, {"rowCount", 0},
                                  {"colCount", 0}, {"words", {{{"word", "ab"}, {"awardCoins", false}}}}};
    Write("en/chapter_00/level_0000.json", level.dump());
    Write("en/levels.json", nlohmann::json{{"chapters", {{"chapter_00/level_0000.json"}}}}.dump());
    Write("en/challenge.json", level.dump());
    Write("en/challenges.json", nlohmann::json{{"chapters", {{"challenge.json"}}}}.dump());
    if (dictionary) {
        Write("en.txt", *dictionary);
    }
    const nlohmann::json catalogue = {
        {"chapters", {{{"packName", "Tutorial"}, {"names", {{"en", "Tutorial"}}}}}},
        {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
        {"languages",
         {{{"language", "en"}, {"levels", "en/levels.json"}, {"challenges", "en/challenges.json"},
           {"dictionary", "en.txt"}}}}};
    Write("catalogue.json", catalogue.dump());
}

JudgingCatalogue::~JudgingCatalogue() {
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path JudgingCatalogue::MakeFolder() {
    // The process id separates test processes and the counter separates catalogues within one,
    // giving endings such as -0 and then -1.
    static int counter = 0;
    return std::filesystem::temp_directory_path() / fmt::format("glyphstead-judging-{}-{}", ::getpid(), counter++);
}

void JudgingCatalogue::Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = root / relative;
    // An ofstream does not create folders, so nested paths such as en/chapter_00 must exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The events are given this object's address, so the recorder has to stay in place while they can
// still be raised.
JudgingRecorder::JudgingRecorder() {
    GameEvents::OnShowToast.Add(this, &JudgingRecorder::OnToast);
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &JudgingRecorder::OnAnalytics);
    GameEvents::OnStreakChanged.Add(this, &JudgingRecorder::OnScore);
    GameEvents::OnShowCongratulatoryText.Add(this, &JudgingRecorder::OnPraise);
    GameEvents::OnStreakBroken.Add(this, &JudgingRecorder::OnBreak);
    GameEvents::OnStreakValueUpdated.Add(this, &JudgingRecorder::OnStreakValue);
    GameEvents::OnShowingStreakEffect.Add(this, &JudgingRecorder::OnStreakEffect);
    GameEvents::OnExtraWordUnlocked.Add(this, &JudgingRecorder::OnExtraWordUnlocked);
}

// Flattens an event to one comparable line in the parameters' own order: a name "found" with
// word=ear becomes "found word=ear".
void JudgingRecorder::OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
    std::string line = name;
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + value;
    }
    analytics.push_back(line);
}

// Sets up tweens, theme, sounds and localization first, then the boards and displays, and last the
// controller that is handed pointers to them. A theme or sound catalogue that does not load is
// skipped without failing the test.
JudgingFixture::JudgingFixture(std::optional<std::string> dictionary, bool flyingLetters)
    : catalogue(dictionary), audio(std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds")),
      tables(Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization")) {
    engine::TweenRunner::Install(app);
    if (auto theme = engine::Theme::Load(DataDir() / "config" / "theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    Preferences::SetIsTutorialCompleted(true);
    if (const auto sounds = SoundCatalogue::Load(DataDir() / "config" / "sounds.json")) {
        engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *sounds);
    }
    engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
    tables->ChangeLanguage(Tormelin::Localization::LanguageType::English);

    engine::GameObject& root = engine::GameObject::Create("Game");
    grid = &MakeBoard<WordBoardGrid>(root, "WordBoardGrid");
    list = &MakeBoard<WordBoardList>(root, "WordBoardList");
    display = &SelectedLetters::Create(root);
    panel = &root.CreateChild("ExtraWords").AddComponent<ExtraWords>();
    panel->extraWordsText = &panel->gameObject().CreateChild("Count").AddComponent<engine::Text>();

    engine::GameObject& object = engine::GameObject::Create("GameController");
    // The object stays inactive while its boards and templates are assigned, so the controller
    // wakes with all of them in place.
    object.SetActive(false);
    controller = &object.AddComponent<GameController>(catalogue.Load());
    controller->wordBoardGrid = grid;
    controller->wordBoardList = list;
    controller->selectedLetters = display;
    controller->extraWords = panel;
    if (flyingLetters) {
        controller->flyingLetterPrefab = LabelTemplate("FlyingLetter");
    }
    controller->extraWordPrefab = LabelTemplate("ExtraWord");
    object.SetActive(true);
    // With level 4 completed, the level 5 that Play installs is the next one due.
    controller->SetLastCompletedLevelNumber(4);
    // Without a dictionary file there is nothing to wait for.
    if (dictionary) {
        WaitForDictionary();
    }
}

// The body runs before the members are destroyed, so the subscriptions are cleared while the
// recorder still exists.
JudgingFixture::~JudgingFixture() {
    GameConstants::isChallengeModeActive = false;
    GameConstants::isReplayingLevel = false;
    GameConstants::isPowerupActive = false;
    GameConstants::isTutorialPaused = false;
    GameConstants::tutorialWordFoundCounter = 0;
    GameEvents::Clear();
}

engine::Template JudgingFixture::LabelTemplate(std::string name) {
    return engine::Template(std::move(name), [](engine::GameObject& label) { label.AddComponent<engine::Text>(); });
}

// A dictionary that is already loaded costs no frames. The assert sits in a void function because
// a fatal assert cannot be used inside a constructor, and its failure returns from here alone.
void JudgingFixture::WaitForDictionary() {
    const auto loaded = [this] { return controller->IsDictionaryLoaded(); };
    ASSERT_TRUE(loaded() || app.RunUntil(loaded, 600.0, std::chrono::milliseconds(1)));
}

// The words cross: "tone" fills row 0 from column 0, "note" runs down column 2 and shares its n,
// and "east" starts at row 3, column 2 on the e of "note". Coins lie on the t of "east" and on the
// t and final e of "tone".
void JudgingFixture::PlayGrid() {
    Play(GridJson({{"east", false, 3, 2, {3}}, {"note", true, 0, 2}, {"tone", false, 0, 0, {0, 3}}}, 4, 6));
}

// A list level has type 1, no rows or columns, and words without positions.
void JudgingFixture::PlayList(const std::vector<std::string>& listWords) {
    nlohmann::json level = {{"id", "en_0005"}, {"type", 1}, {"letters", "tonesa"}, {"rowCount", 0},
                            {"colCount", 0}, {"words", nlohmann::json::array()}};
    for (const std::string& word : listWords) {
        level["words"].push_back({{"word", word}, {"awardCoins", false}});
    }
    Play(level);
}

nlohmann::json JudgingFixture::GridJson(const std::vector<GridWord>& gridWords, int rows, int cols) {
    nlohmann::json level = {{"id", "en_0005"}, {"type", 0}, {"letters", "tonesa"}, {"rowCount", rows},
                            {"colCount", cols}, {"words", nlohmann::json::array()}};
    for (const GridWord& word : gridWords) {
        // awardCoins follows from the indices: {3} gives true, an empty list gives false.
        level["words"].push_back({{"word", word.word}, {"awardCoins", !word.coins.empty()},
                                  {"vertical", word.vertical}, {"rowIndex", word.row}, {"colIndex", word.col},
                                  {"coinIndices", word.coins}});
    }
    return level;
}

// The level passes through its JSON text, so it is parsed from a string. It becomes the chapter's
// sole level, numbered 5.
void JudgingFixture::Play(const nlohmann::json& level) {
    std::vector<LevelData> levels;
    levels.emplace_back(level.dump(), "en").SetGameLevelNumber(5);
    Chapter().SetLevelDatas(std::move(levels));
    // The id is the same for each level played, so the save is overwritten; otherwise words found
    // in an earlier Play would carry over.
    controller->LevelSaveDatas().insert_or_assign(Level().Id(), LevelSaveData(Level()));
    controller->StartLevel(controller->ActiveLevelFor(Chapter(), Level()));
    app.RunFrames(1);
    // Only what the words raise.
    hub.analytics.clear();
}

// Copies the states as they are now, so a snapshot taken before a word can be compared with a
// later one.
std::vector<WordBoardCell::State> JudgingFixture::States(const std::vector<WordBoardCell*>& cells) {
    std::vector<WordBoardCell::State> states;
    for (const WordBoardCell* cell : cells) {
        states.push_back(cell->CurrentState);
    }
    return states;
}

// Counts plays of the type's first clip, index 0, and no other.
int JudgingFixture::Plays(SoundType type) const {
    return audio->PlayCount(SoundHandler::GetClip(type, 0).value_or(""));
}

// Compares exactly, so the case must match the saved word.
bool JudgingFixture::Found(const std::string& word) const {
    const std::vector<std::string>& found = Progress().foundWords;
    return std::find(found.begin(), found.end(), word) != found.end();
}

// Draws a saved row with '.' for no cell and '_' for an unfilled one. Row 0 of PlayGrid reads
// "____.." at first and "tone.." once that word is found. Letters are narrowed to char, which
// suits plain ASCII, and at() throws for a row outside the grid.
std::string JudgingFixture::Row(int row) const {
    std::string text;
    for (const char32_t c : Progress().Characters().at(static_cast<std::size_t>(row))) {
        text += c == LevelSaveData::NoCell ? '.' : c == LevelSaveData::EmptyCell ? '_' : static_cast<char>(c);
    }
    return text;
}

} // namespace PTQ
