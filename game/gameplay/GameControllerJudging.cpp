/*
 * Judges the words a player spells and puts the right ones on the board. OnWordSelected looks the
 * word up in the level and hands it to the tutorial, challenge or normal check. A match goes
 * through FoundWord, which records it, fills the grid, collects crossing words that became full,
 * starts the letter flights and restarts the completion check. The progress record is written at
 * once while the animations catch up in routines, so these test lifetimes and IsInPlay again after
 * their waits. Letters revealed one at a time are first shown by AnimateLetterOnBoardFirst and
 * then recorded by ShowLetterForHint, which can complete words too.
 */
#include <algorithm>
#include <fmt/format.h>
#include <unicode/utf8.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/sound/SoundHandler.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/localization/LocalizationHandler.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
// Letters start one gap apart and overlap in the air. For a five-letter word the last one leaves
// after 0.4 seconds and lands at about 0.9.
constexpr float kLetterGap = 0.1f;
constexpr float kLetterFlight = 0.5f;

// Grid words name their coin letters; every letter of a coin word on a list pays.
bool HasCoinLetter(const WordData& word) {
    // A missing index list and an empty one differ: for a word that awards coins, no list means
    // the whole word pays, while an empty list means no letter does.
    return word.AwardCoins() && (!word.CoinIndices() || !word.CoinIndices()->empty());
}

bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: bytes of a multi-byte UTF-8 letter would be negative
    // there and pass for ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Full case folding; plain ASCII folds without a trip through ICU.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Fold(std::string_view word) {
    if (!IsAscii(word)) {
        return engine::TextCase::Fold(word);
    }
    std::string folded(word);
    std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
    return folded;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // One non-ASCII side is enough to need the full comparison. Folding can change the length, as
    // when "ß" becomes "ss", so the size test below holds for plain ASCII alone.
    if (!IsAscii(a) || !IsAscii(b)) {
        return engine::TextCase::EqualsIgnoreCase(a, b);
    }
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The record spells board words as the level does: it is repaired against the level when the
// level starts, and the controller writes only the level's spelling.
bool Holds(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Board position of a word's letter.
void CellOf(const WordData& word, int letterIndex, int& row, int& col) {
    // Letter 2 of a word starting at row 1, column 4 lies at row 3, column 4 if the word is
    // vertical, and at row 1, column 6 if it is horizontal.
    row = word.BoardRowStartIndex() + (word.IsVerticalOnBoard() ? letterIndex : 0);
    col = word.BoardColStartIndex() + (word.IsVerticalOnBoard() ? 0 : letterIndex);
}

char32_t CodePointOf(const std::string& letter) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(letter.data());
    int32_t offset = 0;
    UChar32 c = 0;
    // U8_NEXT reads the first code point and yields a negative value for malformed UTF-8, which is
    // stored as an empty cell. Further code points in the letter are ignored.
    U8_NEXT(bytes, offset, static_cast<int32_t>(letter.size()), c);
    return c < 0 ? LevelSaveData::EmptyCell : static_cast<char32_t>(c);
}

void Toast(std::string_view id) {
    GameEvents::ShowToast(Tormelin::Localization::LocalizationHandler::GetLocalizedString(id));
}

// A flight counts as running until it ends, however it ends.
class FlightCount {
public:
    // The count belongs to the controller and is held by reference. Since this object lives in the
    // routine's frame, the count goes down when the frame is destroyed, also when the routine is
    // stopped halfway.
    FlightCount(int& count, engine::LifetimeToken owner) : count(count), owner(std::move(owner)) { ++count; }
    ~FlightCount() {
        // The frame may be destroyed after the controller, and the reference would then point into
        // freed memory.
        if (owner.Alive()) {
            --count;
        }
    }
    // A copy would lower the count a second time on its own destruction.
    FlightCount(const FlightCount&) = delete;
    FlightCount& operator=(const FlightCount&) = delete;

private:
    int& count;
    engine::LifetimeToken owner;
};

} // namespace

void GameController::OnWordSelected(const std::string& word) {
    Note("OnWordSelected:" + word);
    lastSelectedWord = word;
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || currentActiveLevel->levelSaveData == nullptr) {
        engine::Log::Warning(std::string(kTag) + "A word was spelled with no level in play");
        return;
    }
    // The copy shares the progress record with currentActiveLevel, so what is written through it
    // reaches the real progress.
    const ActiveLevel level = *currentActiveLevel;
    const WordData* levelWord = FindLevelWord(*level.levelData, word);
    Note(fmt::format("levelWordIsNull:{}", levelWord == nullptr));
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    // Repeats are caught before the streak flags are touched, so spelling a found word again costs
    // the player nothing. The tutorial skips this test, as its own check accepts just the word of
    // the current step.
    if (tutorialCompleted && IsFoundAlready(*level.levelSaveData, word, levelWord)) {
        Note("ContainsWord:" + word);
        // The pointer alone does not tell whether the display still exists; its token does, so the
        // two are tested together.
        if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
            selectedLetters->SetAlreadyFound();
        }
        const bool listLevel = level.levelData->LevelType() == LevelData::Type::List;
        WordBoard* board = listLevel ? static_cast<WordBoard*>(wordBoardList) : wordBoardGrid;
        // A repeated board word shakes in its place on the board, a repeated bonus word shakes the
        // bonus display.
        if (levelWord != nullptr && board != nullptr) {
            board->ShakeWord(*levelWord);
        } else if (levelWord == nullptr && extraWords != nullptr) {
            extraWords->Shake();
        }
        SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
        UpdateCellHighlights();
        return;
    }
    // A tap on one letter is no word: it must not end the chapter's powerup-only run.
    if (tutorialCompleted && engine::CodePoints::Length(word) < 2) {
        if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
            selectedLetters->SetAlreadyFound();
        }
        return;
    }
    // A word formed by hand ends the chapter's powerup-only run.
    Preferences::SetIsChapterPowerupStreakRunning(false);
    if (!tutorialCompleted) {
        CheckTutorialWordMatch(levelWord, word);
    } else if (GameConstants::isChallengeModeActive) {
        CheckChallengeWordMatch(levelWord, word);
    } else {
        CheckGameWordMatch(levelWord, word);
    }
}

const WordData* GameController::FindLevelWord(const LevelData& level, std::string_view word) {
    const std::vector<WordData>& words = level.Words();
    // The folded words are cached per level, in the same order as the level's words. The address
    // alone is not a sufficient key, since another level may later sit at the same place, so the
    // id and the word count are compared as well.
    if (foldedWordsLevel != &level || foldedWordsLevelId != level.Id() || foldedLevelWords.size() != words.size()) {
        foldedWordsLevel = &level;
        foldedWordsLevelId = level.Id();
        foldedLevelWords.clear();
        for (const WordData& levelWord : words) {
            foldedLevelWords.push_back(Fold(levelWord.Word()));
        }
    }
    const std::string folded = Fold(word);
    const auto found = std::find(foldedLevelWords.begin(), foldedLevelWords.end(), folded);
    // The position in the folded list is also the position in the level's list. The result points
    // to the level's own entry, which CheckTutorialWordMatch relies on when it compares addresses;
    // with duplicates the first one is returned.
    return found == foldedLevelWords.end() ? nullptr : &words[static_cast<std::size_t>(found - foldedLevelWords.begin())];
}

bool GameController::IsFoundAlready(const LevelSaveData& progress, const std::string& word,
                                    const WordData* levelWord) const {
    const std::vector<std::string>& found = progress.foundWords;
    if (levelWord == nullptr) {
        return Holds(found, word);
    }
    // A board word counts as found in any letter case.
    return Holds(found, levelWord->Word()) ||
           std::any_of(found.begin(), found.end(), [levelWord](const std::string& entry) {
               return SameIgnoringCase(entry, levelWord->Word());
           });
}

void GameController::CheckTutorialWordMatch(const WordData* levelWord, const std::string& word) {
    ActiveLevel level = *currentActiveLevel;
    const std::vector<WordData>& words = level.levelData->Words();
    const int step = GameConstants::tutorialWordFoundCounter;
    const bool display = selectedLetters != nullptr && selectedLettersLife.Alive();
    // The tutorial accepts its words in order: at step 1 only the second word counts, and spelling
    // the third one early is a mismatch. The bounds are tested before the list is indexed.
    if (levelWord != nullptr && step >= 0 && step < static_cast<int>(words.size()) &&
        &words[static_cast<std::size_t>(step)] == levelWord) {
        FoundWord(level, *levelWord);
        if (display) {
            selectedLetters->SetCorrect();
        }
        Preferences::SetFoundWordsCounter(Preferences::FoundWordsCounter() + 1);
        SoundHandler::PlaySound(SoundType::CORRECT_WORD);
        StartRoutine(TutorialStepRoutine());
        return;
    }
    Note("TutorialWordMismatch:" + word);
    // A level word spelled out of turn is marked wrong but without the wrong-word sound. Tutorial
    // mismatches leave the streaks and the miss counter alone.
    if (levelWord != nullptr) {
        UpdateCellHighlights();
        if (display) {
            selectedLetters->SetWrong();
        }
        return;
    }
    if (display) {
        selectedLetters->SetWrong();
    }
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    UpdateCellHighlights();
}

engine::Routine GameController::TutorialStepRoutine() {
    GameConstants::isTutorialPaused = true;
    GameEvents::ShowTutorialCongratulatoryText();
    GameEvents::HideTutorialHint();
    GameEvents::TextParameters parameters;
    // The event uses the counter before it is raised, so the first step is logged as WORD_0.
    parameters.Set("words", fmt::format("WORD_{}", GameConstants::tutorialWordFoundCounter));
    GameEvents::LogAnalyticsEvent("tutorial_step_completed", parameters);
    // Raised before the wait, so the word check already expects the next word while the tutorial
    // display still shows the praise for two seconds.
    GameConstants::tutorialWordFoundCounter += 1;
    co_await engine::WaitForSeconds(2.0f);
    GameEvents::UpdateTutorialStep();
    UpdateCellHighlights();
    GameConstants::isTutorialPaused = false;
}

// Handles what normal and challenge levels have in common. It returns true when the word has been
// dealt with, so the callers go on to the dictionary only for a long enough word that is not on
// the board.
bool GameController::JudgedShortOrBoardWord(const WordData* levelWord, const std::string& word, bool challenge) {
    const std::size_t length = engine::CodePoints::Length(word);
    Note(fmt::format("wordLength:{} minimumLength:{}", length, minimumLengthWord));
    // Length is judged before the board match. With a minimum of 3, a two-letter word goes to
    // TooShortWord and is not placed, even when levelWord is set.
    if (static_cast<int>(length) < minimumLengthWord) {
        TooShortWord(word, challenge);
        return true;
    }
    if (levelWord == nullptr) {
        return false;
    }
    ActiveLevel level = *currentActiveLevel;
    FoundWord(level, *levelWord);
    if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
        selectedLetters->SetCorrect();
    }
    Preferences::SetFoundWordsCounter(Preferences::FoundWordsCounter() + 1);
    SoundHandler::PlaySound(SoundType::CORRECT_WORD);
    // Called after the found-word counter has been raised, so the stored count already includes
    // this word.
    CheckAchievementsUnlock();
    return true;
}

void GameController::CheckGameWordMatch(const WordData* levelWord, const std::string& word) {
    if (JudgedShortOrBoardWord(levelWord, word, false)) {
        return;
    }
    ActiveLevel level = *currentActiveLevel;
    const bool display = selectedLetters != nullptr && selectedLettersLife.Alive();
    if (!IsDictionaryWord(word)) {
        WrongWord();
        SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
        CheckAchievementsUnlock();
        return;
    }
    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(level.levelData->GameLevelNumber()));
    // The bonus word was collected before, but not in this level, or IsFoundAlready would have
    // caught it. It is noted for the level with false, as opposed to true for a first find, and
    // adds nothing to the record's bonus count, so it earns no coins here.
    if (extraWordsData.ContainsWord(word)) {
        if (!currentLevelExtraWords.Contains(word)) {
            currentLevelExtraWords.Set(word, false);
        }
        Toast("msg_extraword_already_found");
        if (display) {
            selectedLetters->SetWrong();
        }
        parameters.Set("extra_word_type", "already_found");
        GameEvents::LogAnalyticsEvent("extra_word_formed", parameters);
        CheckAchievementsUnlock();
        return;
    }
    parameters.Set("extra_word_type", "first_found");
    GameEvents::LogAnalyticsEvent("extra_word_formed", parameters);
    FoundExtraWord(level, word);
    if (display && extraWords != nullptr) {
        selectedLetters->SetExtraWord(extraWords->transform());
    }
    Preferences::SetFoundWordsCounter(Preferences::FoundWordsCounter() + 1);
    extraWordsData.AddWord(word);
    currentLevelExtraWords.Set(word, true);
    SoundHandler::PlaySound(SoundType::CORRECT_WORD);
    CheckAchievementsUnlock();
}

void GameController::CheckChallengeWordMatch(const WordData* levelWord, const std::string& word) {
    if (JudgedShortOrBoardWord(levelWord, word, true)) {
        return;
    }
    const bool display = selectedLetters != nullptr && selectedLettersLife.Alive();
    // A real word that is not on the board is refused with a toast and marked wrong, but it
    // neither breaks the streak nor counts as a miss. A word missing from the dictionary does
    // both, through WrongWord.
    if (IsDictionaryWord(word)) {
        // Bonus words are not collected against the clock.
        Toast("msg_challenge_extraword_error");
        if (display) {
            selectedLetters->SetWrong();
        }
        SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
        CheckAchievementsUnlock();
        return;
    }
    WrongWord();
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    CheckAchievementsUnlock();
}

void GameController::TooShortWord(const std::string& word, bool challenge) {
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    // Without a dictionary a short real word cannot be told from a wrong one, so nothing beyond
    // the sound happens and no penalty is given.
    if (!IsDictionaryLoaded()) {
        return;
    }
    const bool dictionaryWord = IsDictionaryWord(word);
    Note(fmt::format("extraWordsContains:{}", dictionaryWord));
    if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
        selectedLetters->SetWrong();
    }
    // A real word that is merely too short for this level gets an explanation and no penalty; the
    // streak and the miss counter stay as they are.
    if (dictionaryWord) {
        const std::string format =
            Tormelin::Localization::LocalizationHandler::GetLocalizedString("msg_n_letter_not_found");
        const std::size_t length = engine::CodePoints::Length(word);
        // The pattern is a translated text known only at run time, so fmt checks it here and
        // throws if its placeholders do not fit. The raw text is shown in that case instead of
        // letting the exception escape.
        try {
            GameEvents::ShowToast(fmt::format(fmt::runtime(format), length));
        } catch (const fmt::format_error&) {
            GameEvents::ShowToast(format);
        }
        return;
    }
    consecutiveWordsFormedCounter = 0;
    currentStreak = 0;
    // The miss is counted before the reveal check that follows, so that check runs with the new
    // count.
    incorrectCounter += 1;
    CheckAndShowLetterRevealFeature();
    // Both branches make the same three calls and differ in one thing: whether the miss is logged
    // after the streak is broken or before it.
    if (challenge) {
        GameEvents::BreakStreak();
        GameEvents::UpdateStreakValue(currentScore);
        LogIncorrectWord();
    } else {
        LogIncorrectWord();
        GameEvents::BreakStreak();
        GameEvents::UpdateStreakValue(currentScore);
    }
    Preferences::SetIsChapterStreakRunning(false);
}

// Applies the full penalty for a word that is not in the dictionary. It plays no sound itself; the
// callers do that after it returns.
void GameController::WrongWord() {
    if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
        selectedLetters->SetWrong();
    }
    incorrectCounter += 1;
    CheckAndShowLetterRevealFeature();
    BreakRun();
    LogIncorrectWord();
    Preferences::SetIsChapterStreakRunning(false);
}

// A miss ends the run but takes no points: both counters go to zero, while currentScore is passed
// on unchanged.
void GameController::BreakRun() {
    consecutiveWordsFormedCounter = 0;
    currentStreak = 0;
    GameEvents::BreakStreak();
    GameEvents::UpdateStreakValue(currentScore);
}

void GameController::LogIncorrectWord() {
    GameEvents::TextParameters parameters;
    parameters.Set("game_type", currentGameType);
    if (GameConstants::isChallengeModeActive) {
        // The triggered challenge's id joins this event once challenges run.
        Note("incorrect_word_formed in a challenge");
    } else if (currentActiveLevel && currentActiveLevel->levelData != nullptr) {
        parameters.Set("level_num", std::to_string(currentActiveLevel->levelData->GameLevelNumber()));
    }
    GameEvents::LogAnalyticsEvent("incorrect_word_formed", parameters);
}

// --- Putting words on the board ---

void GameController::FoundWord(ActiveLevel& level, const WordData& word) {
    // The level's own spelling is recorded, not the player's, because Holds compares exactly and
    // IsBoardComplete depends on it.
    level.levelSaveData->foundWords.push_back(word.Word());
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // The letters must be on the grid before the crossing words are looked at, since those are
        // judged by whether their cells are filled.
        PlaceWordOnCharacterGrid(level, word);
        const std::vector<const WordData*> crossing = CheckForFoundWords(level, word);
        Note(fmt::format("FoundWords:{}", crossing.size()));
        ShowWordsOnBoard(level, crossing, false);
    }
    ShowWordOnBoard(level, word, false);
    // Started once the word and its crossing words are recorded, because the check judges the
    // board from the record before it waits.
    CheckForLevelCompleted(level);
    incorrectCounter = 0;
}

void GameController::PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& word) {
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        PlaceLetterOnCharacterGrid(level, word, static_cast<int>(i));
    }
}

void GameController::PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& word, int letterIndex) {
    if (level.levelSaveData == nullptr || letterIndex < 0 || static_cast<std::size_t>(letterIndex) >= word.LetterCount()) {
        return;
    }
    LevelSaveData& progress = *level.levelSaveData;
    int row = 0;
    int col = 0;
    CellOf(word, letterIndex, row, col);
    // A letter placed on the cell of the current one-letter reveal ends that reveal, and -1 stands
    // for no cell.
    if (row == progress.letterRevealRow && col == progress.letterRevealCol) {
        progress.isLetterRevealActive = false;
        progress.letterRevealRow = -1;
        progress.letterRevealCol = -1;
    }
    progress.SetCharacter(row, col, CodePointOf(word.Letter(static_cast<std::size_t>(letterIndex))));
}

// Looks at each cell of the placed word for a word running the other way. If CAT is placed across
// and the vertical TOP already has its O and P, the shared T completes TOP.
std::vector<const WordData*> GameController::CheckForFoundWords(ActiveLevel& level, const WordData& word) {
    std::vector<const WordData*> completed;
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        int row = 0;
        int col = 0;
        CellOf(word, static_cast<int>(i), row, col);
        const WordData* crossing = level.levelData->GetLevelWordData(!word.IsVerticalOnBoard(), row, col);
        // The order matters: CheckIsFoundWord adds the word to the record, so a word already
        // recorded has to be ruled out first or it would be listed twice.
        if (crossing != nullptr && !Holds(level.levelSaveData->foundWords, crossing->Word()) &&
            CheckIsFoundWord(level, *crossing)) {
            completed.push_back(crossing);
        }
    }
    return completed;
}

// Despite its name this writes: a full word is added to foundWords before true is returned. It
// tests that the cells are filled and does not compare letters, and callers must first make sure
// the word is not recorded yet.
bool GameController::CheckIsFoundWord(ActiveLevel& level, const WordData& word) {
    LevelSaveData& progress = *level.levelSaveData;
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        int row = 0;
        int col = 0;
        CellOf(word, static_cast<int>(i), row, col);
        // A cell the record does not have is not filled either.
        const char32_t letter = progress.Character(row, col);
        if (letter == LevelSaveData::EmptyCell || letter == LevelSaveData::NoCell) {
            return false;
        }
    }
    progress.foundWords.push_back(word.Word());
    return true;
}

// Completion is read from foundWords and not from the grid, so it works for list levels too, and
// bonus words in the record do no harm. Without a record the answer is false, which covers a level
// already settled.
bool GameController::IsBoardComplete(const ActiveLevel& level) const {
    if (level.levelData == nullptr || level.levelSaveData == nullptr) {
        return false;
    }
    const std::vector<WordData>& words = level.levelData->Words();
    return std::all_of(words.begin(), words.end(), [&](const WordData& word) {
        return Holds(level.levelSaveData->foundWords, word.Word());
    });
}

void GameController::CheckForLevelCompleted(ActiveLevel& level) {
    // The earlier check is stopped first, so one word formed quickly after another restarts the
    // wait instead of leaving two checks that could both settle the level.
    StopRoutine(levelCompleteCheck);
    levelCompleteCheck = StartRoutine(WaitAndCheckLevelComplete(level));
}

void GameController::ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& words, bool isPowerup) {
    for (const WordData* word : words) {
        ShowWordOnBoard(level, *word, isPowerup);
    }
}

void GameController::ShowWordOnBoard(ActiveLevel& level, const WordData& word, bool isPowerup) {
    // Words completed by a reveal already have their letters on the board, so they are shown at
    // once. A spelled word sends its letters flying. Both kinds go on to the praise and the score
    // below.
    if (isPowerup) {
        const bool listLevel = level.levelData->LevelType() == LevelData::Type::List;
        if (WordBoard* board = listLevel ? static_cast<WordBoard*>(wordBoardList) : wordBoardGrid) {
            board->ShowWord(word);
        }
    } else {
        StartRoutine(AnimatingLettersToBoard(level, word));
    }
    ShowCongratulatoryText();
    UpdateScoreAndStreak(level);
}

// Tells a late animation whether its level is still the one on the board. The same level with the
// same record counts, and so does one whose record has been cleared; the same level restarted with
// a new record does not. With no current level the answer is true.
bool GameController::IsInPlay(const ActiveLevel& level) const {
    if (!currentActiveLevel) {
        return true;
    }
    // A completed level stays on the board until the next start, its progress already gone:
    // its last letters still land and pay their coins.
    return currentActiveLevel->levelData == level.levelData &&
           (currentActiveLevel->levelSaveData == level.levelSaveData || currentActiveLevel->levelSaveData == nullptr);
}

// Level and word are taken by value because the routine outlives the caller's variables.
engine::Routine GameController::AnimatingLettersToBoard(ActiveLevel level, WordData word) {
    const FlightCount flight(runningLetterFlights, Token());
    // The board is fixed here, as currentBoard may point elsewhere by the time the later letters
    // leave.
    WordBoard* board = currentBoard;
    const engine::LifetimeToken boardLife = board != nullptr ? board->Token() : engine::LifetimeToken{};
    // The cells may be handed to another level while letters fly: each is checked before use.
    struct Spot {
        WordBoardCell* cell;
        engine::LifetimeToken life;
        int row;
        int col;
        std::string letter;
    };
    std::vector<Spot> spots;
    if (board != nullptr) {
        const std::vector<WordBoardCell*> cells = board->GetWordGridCells(word);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Row and column are noted with the token, since a living cell may have been moved to
            // another place in the meantime. The letter is put in upper case by the level's
            // language, because case rules differ between languages.
            spots.push_back({cells[i], cells[i]->Token(), cells[i]->Row, cells[i]->Col,
                             engine::TextCase::Upper(word.Letter(i), level.levelData->Language())});
        }
    }
    // Read before the first wait, after which the cell may be gone or serve another level.
    const bool firstCellHasCoin = !spots.empty() && spots.front().cell->HasCoin;
    // The claims are recorded before the first letter leaves, so a save made during the flight
    // already contains them.
    if (HasCoinLetter(word) && level.levelSaveData != nullptr) {
        for (std::size_t i = 0; i < word.LetterCount(); ++i) {
            level.levelSaveData->ClaimCoin(word, static_cast<int>(i));
        }
    }

    std::vector<engine::RoutineHandle> landings;
    for (const Spot& spot : spots) {
        // A lost board or a replaced level ends the launches for the whole word, while a single
        // cell that is gone or reassigned is merely skipped below.
        if (!boardLife.Alive() || !IsInPlay(level)) {
            break;
        }
        if (!spot.life.Alive() || spot.cell->Row != spot.row || spot.cell->Col != spot.col) {
            continue;
        }
        WordBoardCell& cell = *spot.cell;
        // Once the level is completed its progress is gone; only a live one is written.
        const bool progressLive = !currentActiveLevel || currentActiveLevel->levelSaveData == level.levelSaveData;
        // A letter reaching the revealed cell ends the reveal and clears the miss counter. The
        // live test keeps this from writing through a pointer to an erased record.
        if (cell.IsRevealLetterActive() && progressLive && level.levelSaveData != nullptr) {
            level.levelSaveData->isLetterRevealActive = false;
            level.levelSaveData->letterRevealRow = -1;
            level.levelSaveData->letterRevealCol = -1;
            alreadyShowingLetterReveal = false;
            incorrectCounter = 0;
        }
        // A cell that already shows its letter needs no flight, and without a pool there is
        // nothing to fly. The letter is shown directly and the next one follows without a gap.
        if (cell.CurrentState == WordBoardCell::State::Found || cell.isAlreadyFound || !flyingTextPool) {
            board->ShowLetter(cell, true);
            continue;
        }
        landings.push_back(StartRoutine(FlyLetterToCell(level, board, boardLife, &cell, spot.letter)));
        co_await engine::WaitForSeconds(kLetterGap);
    }
    // The flight lasts until its last letter has landed and paid its coin.
    for (engine::RoutineHandle& landing : landings) {
        co_await landing;
    }
    // Counts once per word, however many coin letters it has, and depends on the first cell alone.
    if (firstCellHasCoin) {
        Preferences::SetBonusWordsFoundCounter(Preferences::BonusWordsFoundCounter() + 1);
        CheckAchievementsUnlock();
    }
}

engine::Routine GameController::FlyLetterToCell(ActiveLevel level, WordBoard* board, engine::LifetimeToken boardLife,
                                                WordBoardCell* cell, std::string letter) {
    const engine::LifetimeToken cellLife = cell->Token();
    const int row = cell->Row;
    const int col = cell->Col;
    engine::GameObject& flying = flyingTextPool->GetObject();
    const engine::LifetimeToken flyingLife = flying.Token();
    // The fade below runs until 0.7 seconds, while the flight ends after 0.5. An object fresh from
    // the pool can therefore still carry a tween from its last use, which would keep changing it.
    engine::Tween::Kill(flying);
    engine::CanvasGroup* group = flying.GetComponent<engine::CanvasGroup>();
    (group != nullptr ? *group : flying.AddComponent<engine::CanvasGroup>()).SetAlpha(1.0f);
    flying.transform().SetLocalScale({0.2f, 0.2f});
    // The letter starts from the selection display if that still exists; otherwise it leaves from
    // wherever the pooled object happens to be.
    if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
        flying.transform().SetWorldPosition(selectedLetters->transform().WorldPosition());
    }
    if (engine::Text* text = flying.GetComponentInChildren<engine::Text>(true)) {
        text->SetText(std::move(letter));
    }
    engine::Tween::Alpha(flying, 0.0f, 0.3f).SetDelay(0.4f);
    engine::Tween::Scale(flying, cell->scale, 0.3f);
    engine::Tween::Position(flying, cell->transform().WorldPosition(), kLetterFlight);
    co_await engine::WaitForSeconds(kLetterFlight);

    const bool inPlay = IsInPlay(level);
    // The cell's token is tested before its row and column are read, as the cell may have been
    // freed during the flight. A cell that has moved since the launch is not given this letter.
    if (inPlay && boardLife.Alive() && cellLife.Alive() && cell->Row == row && cell->Col == col) {
        board->ShowLetter(*cell, true);
    }
    // A level start takes every flying letter back itself.
    if (inPlay && flyingLife.Alive() && flyingTextPool) {
        flyingTextPool->ReturnObjectToPool(flying);
    }
}

// --- Bonus words ---

void GameController::FoundExtraWord(ActiveLevel& level, const std::string& word) {
    Note("ExtraWordFound:" + word);
    // This count is what CompleteLevel multiplies into bonus coins. The word also goes into
    // foundWords, so spelling it again in this level is caught as a repeat.
    level.levelSaveData->extraWords += 1;
    level.levelSaveData->foundWords.push_back(word);
    // Read before the state is changed below, since the animation also needs to know whether this
    // was the first bonus word ever found.
    const bool firstOfGame = ParseUnlockState(Preferences::ExtraWordUnlockState()) == UnlockState::Lock;
    if (firstOfGame) {
        Preferences::SetExtraWordUnlockState(UnlockStateName(UnlockState::Unlocked));
        GameEvents::UnlockExtraWord();
    }
    StartRoutine(AnimatingLettersToExtraWords(word, firstOfGame));
    if (extraWords != nullptr) {
        extraWords->SetNumExtraWordsFound(level.levelSaveData->extraWords);
    }
}

engine::Routine GameController::AnimatingLettersToExtraWords(std::string word, bool firstOfGame) {
    // The flag stays up for the whole animation, about 1.45 seconds when the pool exists, and is
    // lowered at the end. Without a pool it is lowered again straight away.
    GameConstants::isPowerupActive = true;
    // For the first bonus word the buttons are left alone, here and at the end; the two tests must
    // agree so that a lock is matched by its release.
    if (!firstOfGame) {
        GameEvents::ChangeInteractionGameplayBtns(false, false);
    }
    if (extraWordsPool) {
        engine::GameObject& label =
            extraWordPoolParent != nullptr ? extraWordsPool->GetObject(*extraWordPoolParent) : extraWordsPool->GetObject();
        const engine::LifetimeToken labelLife = label.Token();
        // A pooled label keeps the state of its last use, so running tweens are stopped and its
        // place, scale and alpha are set anew.
        engine::Tween::Kill(label);
        label.SetActive(true);
        label.transform().SetWorldPosition({0.0f, 0.0f});
        label.transform().SetLocalScale({0.0f, 0.0f});
        if (engine::Text* text = label.GetComponentInChildren<engine::Text>(true)) {
            text->SetText(word);
        }
        engine::CanvasGroup* group = label.GetComponent<engine::CanvasGroup>();
        (group != nullptr ? *group : label.AddComponent<engine::CanvasGroup>()).SetAlpha(0.0f);
        engine::Tween::Alpha(label, 1.0f, 0.25f);
        engine::Tween::Scale(label, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds(0.2f);

        // The label can be destroyed during a wait, so its token is tested again after each one
        // before the label is touched.
        if (labelLife.Alive()) {
            const engine::Vec2 place = label.transform().LocalPosition();
            engine::Tween::LocalPosition(label, {place.x, 100.0f}, 0.5f).SetEase(engine::Ease::OutBack);
        }
        co_await engine::WaitForSeconds(0.5f);

        if (labelLife.Alive() && extraWords != nullptr) {
            // The 0.75 seconds of travel match the two waits that follow, 0.25 and 0.5, so the
            // label arrives just as it is handed back to the pool.
            engine::Tween::Position(label, extraWords->transform().WorldPosition(), 0.75f)
                .SetEase(engine::Ease::InOutBack);
            engine::Tween::Scale(label, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
        }
        co_await engine::WaitForSeconds(0.25f);

        if (labelLife.Alive()) {
            engine::Tween::Alpha(label, 0.0f, 0.5f);
        }
        if (extraWordParticle != nullptr) {
            extraWordParticle->Play();
        }
        co_await engine::WaitForSeconds(0.5f);

        if (extraWordParticle != nullptr) {
            extraWordParticle->Stop();
        }
        if (labelLife.Alive()) {
            label.transform().SetLocalScale({0.0f, 0.0f});
            extraWordsPool->ReturnObjectToPool(label);
        }
    }
    GameConstants::isPowerupActive = false;
    if (!firstOfGame) {
        GameEvents::ChangeInteractionGameplayBtns(true, false);
    }
    co_await engine::NextFrame();
}

// --- One-letter reveal ---

void GameController::AnimateLetterOnBoardFirst(ActiveLevel& level, const WordData& word, int letterIndex,
                                               std::string_view powerupType) {
    if (level.levelData == nullptr) {
        return;
    }
    // The board pays the cell's coin now; its claim is recorded with it, not after the reveal's
    // wait, so a save in between cannot let the coin be paid again.
    if (HasCoinLetter(word) && level.levelSaveData != nullptr) {
        level.levelSaveData->ClaimCoin(word, letterIndex);
    }
    // A list board has one way to show a revealed letter, so the powerup type matters only for a
    // grid, where an unknown type is shown like a hint.
    if (level.levelData->LevelType() == LevelData::Type::List) {
        if (wordBoardList != nullptr) {
            wordBoardList->ShowLetterForHint(word, letterIndex);
        }
        return;
    }
    if (wordBoardGrid == nullptr) {
        return;
    }
    if (powerupType == WordBoard::bullseyeType) {
        wordBoardGrid->ShowLetterForBullseye(word, letterIndex);
    } else if (powerupType == WordBoard::fireworksType) {
        wordBoardGrid->ShowLetterForFirework(word, letterIndex);
    } else if (powerupType == WordBoard::letterRevealType) {
        wordBoardGrid->ShowLetterForLetterRevealFeature(word, letterIndex);
    } else {
        wordBoardGrid->ShowLetterForHint(word, letterIndex);
    }
}

// Records a revealed letter and completes the words it fills. It is the counterpart of
// AnimateLetterOnBoardFirst, which shows the letter and writes no more than the coin claim.
void GameController::ShowLetterForHint(ActiveLevel& level, const WordData& word, int letterIndex, std::string_view) {
    if (level.levelData == nullptr || level.levelSaveData == nullptr) {
        return;
    }
    LevelSaveData& progress = *level.levelSaveData;
    // An index the record does not accept ends the call before the coin, the grid or the
    // completion check is touched.
    if (!progress.SetHintIndexUsed(word.Word(), letterIndex)) {
        engine::Log::Warning(fmt::format("{}No letter {} of \"{}\" to reveal", kTag, letterIndex, word.Word()));
        return;
    }
    if (HasCoinLetter(word)) {
        progress.ClaimCoin(word, letterIndex);
    }
    if (level.levelData->LevelType() == LevelData::Type::List) {
        // List words have no grid cells to inspect, so a word is complete once each of its letters
        // has been revealed. With letters 0 and 2 of CAT used, revealing letter 1 completes it;
        // the loop stops at the first gap.
        bool allRevealed = true;
        for (std::size_t i = 0; i < word.LetterCount() && allRevealed; ++i) {
            allRevealed = progress.IsHintIndexUsed(word.Word(), static_cast<int>(i));
        }
        // A word already formed by hand must not be recorded or scored again when its last letter
        // is revealed.
        if (allRevealed && !Holds(progress.foundWords, word.Word())) {
            progress.foundWords.push_back(word.Word());
            ShowWordOnBoard(level, word, true);
        }
    } else {
        // The letter goes onto the grid first, because the tests for this word and for the
        // crossing ones both read the filled cells.
        PlaceLetterOnCharacterGrid(level, word, letterIndex);
        // The player may have formed the word while the reveal was on its way.
        if (!Holds(progress.foundWords, word.Word()) && CheckIsFoundWord(level, word)) {
            ShowWordOnBoard(level, word, true);
        }
        const std::vector<const WordData*> crossing = CheckForFoundWords(level, word);
        Note(fmt::format("FoundWords: through powerup:{}", crossing.size()));
        ShowWordsOnBoard(level, crossing, true);
    }
    // Runs after a recorded reveal even if no word became full. An incomplete board just gets its
    // buttons back when the check is over.
    CheckForLevelCompleted(level);
}

} // namespace PTQ
