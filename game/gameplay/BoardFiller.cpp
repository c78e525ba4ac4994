/*
 * Records found words and revealed letters in the level's progress and animates them onto the
 * board. A formed word goes through FoundWord, which fills its cells, collects the crossing words
 * this completes and starts the letter flights; an aid calls AnimateLetterOnBoardFirst and later
 * ShowLetterForHint, which does the recording. Progress is written before the matching word is
 * shown, so a flight that is cut short loses only its animation. The flights are coroutines that
 * run across level changes, so after each wait they check lifetime tokens, the level and its start
 * count before touching the board.
 */
#include "game/gameplay/BoardFiller.h"
#include <algorithm>
#include <fmt/format.h>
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
#include "game/core/ActiveLevel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterRevealAid.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
constexpr float kLetterGap = 0.1f;
constexpr float kLetterFlight = 0.5f;


// The record spells board words as the level does: it is repaired against the level when the
// level starts, and the controller writes only the level's spelling.
bool Holds(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Takes only the first code point of the letter. An empty or undecodable letter becomes EmptyCell,
// so its cell goes on counting as unfilled.
char32_t CodePointOf(const std::string& letter) {
    std::size_t offset = 0;
    return engine::CodePoints::Decode(letter, offset).value_or(LevelSaveData::EmptyCell);
}

// A flight counts as running until it ends, however it ends.
class FlightCount {
public:
    // Keeps a reference to the filler's counter together with the controller's token: a flight
    // destroyed after the controller must not write to the counter any more.
    FlightCount(int& count, engine::LifetimeToken owner) : count(count), owner(std::move(owner)) { ++count; }
    ~FlightCount() {
        if (owner.Alive()) {
            --count;
        }
    }
    FlightCount(const FlightCount&) = delete;
    FlightCount& operator=(const FlightCount&) = delete;

private:
    int& count;
    engine::LifetimeToken owner;
};

} // namespace

BoardFiller::BoardFiller(GameController& controller) : controller(controller) {}

// Either pool may be empty. Without flying letters the cells are filled in place, and without
// labels a bonus word is recorded with no flight.
void BoardFiller::UsePools(std::optional<ObjectPool> bonusWordLabels, std::optional<ObjectPool> flyingLetters) {
    extraWordsPool = std::move(bonusWordLabels);
    flyingTextPool = std::move(flyingLetters);
}

void BoardFiller::ResetForLevel() {
    if (controller.extraWordParticle != nullptr) {
        controller.extraWordParticle->Stop();
    }
    if (flyingTextPool) {
        flyingTextPool->ReturnAllObjectsToPool();
    }
}

// --- Putting words on the board ---

void BoardFiller::FoundWord(const ActiveLevel& level, const WordData& word) {
    const LevelData* data = level.Level();
    LevelSaveData* progress = level.Progress();
    if (data == nullptr || progress == nullptr) {
        return;
    }
    // Recorded before the crossings are examined and before the completion check at the end, so
    // both see this word as found.
    progress->foundWords.push_back(word.Word());
    if (data->LevelType() == LevelData::Type::Grid) {
        // The cells must be filled before CheckForFoundWords, which decides by filled cells
        // whether a crossing word is complete.
        PlaceWordOnCharacterGrid(level, word);
        const std::vector<const WordData*> crossing = CheckForFoundWords(level, word);
        engine::Log::Debug(fmt::format("{}FoundWords:{}", kTag, crossing.size()));
        // The crossing words are animated like the formed word, and each is scored by its own
        // ShowWordOnBoard call.
        ShowWordsOnBoard(level, crossing, false);
    }
    ShowWordOnBoard(level, word, false);
    controller.CheckForLevelCompleted(level);
    controller.RevealAid().ResetWrongWords();
}

void BoardFiller::PlaceWordOnCharacterGrid(const ActiveLevel& level, const WordData& word) {
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        PlaceLetterOnCharacterGrid(level, word, static_cast<int>(i));
    }
}

void BoardFiller::PlaceLetterOnCharacterGrid(const ActiveLevel& level, const WordData& word, int letterIndex) {
    LevelSaveData* progress = level.Progress();
    // An index outside 0 to LetterCount() - 1 writes nothing; for a five-letter word, 5 is already
    // out.
    if (progress == nullptr || letterIndex < 0 || static_cast<std::size_t>(letterIndex) >= word.LetterCount()) {
        return;
    }
    const auto [row, col] = word.CellOf(letterIndex);
    // The cell that holds the letter-reveal gift is being filled by this letter, so the gift's
    // progress is cleared along with it.
    if (row == progress->letterRevealRow && col == progress->letterRevealCol) {
        LetterRevealAid::ClearGiftProgress(*progress);
    }
    progress->SetCharacter(row, col, CodePointOf(word.Letter(static_cast<std::size_t>(letterIndex))));
}

// Looks through every cell of the word for a word in the other direction and returns those that
// are now full. It also changes the progress: CheckIsFoundWord records each word it accepts, so a
// second call with the same word returns none of them again.
std::vector<const WordData*> BoardFiller::CheckForFoundWords(const ActiveLevel& level, const WordData& word) {
    std::vector<const WordData*> completed;
    const LevelData* data = level.Level();
    const LevelSaveData* progress = level.Progress();
    if (data == nullptr || progress == nullptr) {
        return completed;
    }
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        const auto [row, col] = word.CellOf(static_cast<int>(i));
        // A horizontal word asks for vertical ones and the other way round; a cell without a
        // crossing gives null.
        const WordData* crossing = data->GetLevelWordData(!word.IsVerticalOnBoard(), row, col);
        // The test for an already found word must come first, since CheckIsFoundWord appends
        // without looking for duplicates.
        if (crossing != nullptr && !Holds(progress->foundWords, crossing->Word()) &&
            CheckIsFoundWord(level, *crossing)) {
            completed.push_back(crossing);
        }
    }
    return completed;
}

// Tests and records in one step: if every cell of the word is filled, the word joins foundWords.
// It does not compare the letters with the word, and callers must first make sure the word is not
// already recorded.
bool BoardFiller::CheckIsFoundWord(const ActiveLevel& level, const WordData& word) {
    LevelSaveData* progress = level.Progress();
    if (progress == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        const auto [row, col] = word.CellOf(static_cast<int>(i));
        // A cell the record does not have is not filled either.
        const char32_t letter = progress->Character(row, col);
        if (letter == LevelSaveData::EmptyCell || letter == LevelSaveData::NoCell) {
            return false;
        }
    }
    progress->foundWords.push_back(word.Word());
    return true;
}

bool BoardFiller::IsBoardComplete(const ActiveLevel& level) const {
    const LevelData* data = level.Level();
    const LevelSaveData* progress = level.Progress();
    if (data == nullptr || progress == nullptr) {
        return false;
    }
    const std::vector<WordData>& words = data->Words();
    // Asks for each word of the level rather than comparing counts, because foundWords also holds
    // bonus words. With 8 level words, 7 of them found plus 3 bonus words make 10 entries, yet the
    // board is not complete.
    return std::all_of(words.begin(), words.end(),
                       [&](const WordData& word) { return Holds(progress->foundWords, word.Word()); });
}

void BoardFiller::ShowWordsOnBoard(const ActiveLevel& level, const std::vector<const WordData*>& words,
                                   bool isPowerup) {
    for (const WordData* word : words) {
        ShowWordOnBoard(level, *word, isPowerup);
    }
}

// Puts the word on the board in one of two ways, then congratulates and scores. It does not record
// the word; callers have done that already.
void BoardFiller::ShowWordOnBoard(const ActiveLevel& level, const WordData& word, bool isPowerup) {
    // A word completed by an aid is shown at once, with no letters flying from the player's
    // selection.
    if (isPowerup) {
        const LevelData* data = level.Level();
        const bool listLevel = data != nullptr && data->LevelType() == LevelData::Type::List;
        // The cast gives both branches the common type WordBoard*. Either board may be missing,
        // and then only the text and score follow.
        if (WordBoard* board = listLevel ? static_cast<WordBoard*>(controller.wordBoardList) : controller.wordBoardGrid) {
            board->ShowWord(word);
        }
    } else {
        controller.StartRoutine(AnimatingLettersToBoard(level, word));
    }
    controller.ShowCongratulatoryText();
    controller.UpdateScoreAndStreak(level);
}

// --- Letter flights ---

bool BoardFiller::IsInPlay(const ActiveLevel& level, int start) const {
    // A completed level stays on the board until the next start, its progress already gone:
    // its last letters still land and pay their coins.
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    // The start count tells a replay apart: the same level started again compares equal, but a
    // flight from the earlier start must not touch it.
    return !inPlay || (*inPlay == level && start == controller.LevelStartCount());
}

// Sends the word's letters to their cells one after another. Level and word are taken by value
// because the coroutine runs on after its caller has returned, when references could dangle.
engine::Routine BoardFiller::AnimatingLettersToBoard(ActiveLevel level, WordData word) {
    const FlightCount flight(runningLetterFlights, controller.Token());
    const int start = controller.LevelStartCount();
    WordBoard* board = controller.CurrentBoard();
    const engine::LifetimeToken boardLife = board != nullptr ? board->Token() : engine::LifetimeToken{};
    const LevelData* data = level.Level();
    // The cells may be handed to another level while letters fly: each is checked before use.
    struct Spot {
        WordBoardCell* cell;
        engine::LifetimeToken life;
        int row;
        int col;
        std::string letter;
    };
    std::vector<Spot> spots;
    if (board != nullptr && data != nullptr) {
        const std::vector<WordBoardCell*> cells = board->GetWordGridCells(word);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Row and column are stored beside the pointer because a live cell may since have been
            // given another place; the later comparison catches that.
            spots.push_back({cells[i], cells[i]->Token(), cells[i]->Row, cells[i]->Col,
                             engine::TextCase::Upper(word.Letter(i), data->Language())});
        }
    }
    // Read before any letter is shown, while the cell still has the state it had when the word was
    // found.
    const bool firstCellHasCoin = !spots.empty() && spots.front().cell->HasCoin;
    if (LevelSaveData* progress = level.Progress(); progress != nullptr && word.HasCoinLetter()) {
        for (std::size_t i = 0; i < word.LetterCount(); ++i) {
            // All coins of the word are claimed before the first wait, so progress saved in the
            // middle of the flights already has them.
            progress->ClaimCoin(word, static_cast<int>(i));
        }
    }

    std::vector<engine::RoutineHandle> landings;
    for (const Spot& spot : spots) {
        // A lost board or level ends the whole word, while a single cell that has been reused is
        // only skipped below.
        if (!boardLife.Alive() || !IsInPlay(level, start)) {
            break;
        }
        if (!spot.life.Alive() || spot.cell->Row != spot.row || spot.cell->Col != spot.col) {
            continue;
        }
        WordBoardCell& cell = *spot.cell;
        // Once the level is completed its progress is gone; only a live one is written.
        if (LevelSaveData* progress = level.Progress(); progress != nullptr && cell.IsRevealLetterActive()) {
            controller.RevealAid().OnGiftCellFilled(*progress);
        }
        // A cell that is already filled, or a missing pool, needs no flight: the letter is shown
        // in place and no gap is waited. A five-letter word with two filled cells therefore sends
        // three letters.
        if (cell.CurrentState == WordBoardCell::State::Found || cell.isAlreadyFound || !flyingTextPool) {
            board->ShowLetter(cell, true);
            continue;
        }
        // Each flight is its own routine, so letters overlap in the air. With five flights the
        // starts lie 0.1 s apart, at 0 to 0.4 s, and the last one lands at about 0.9 s.
        landings.push_back(
            controller.StartRoutine(FlyLetterToCell(level, start, board, boardLife, &cell, spot.letter)));
        co_await engine::WaitForSeconds(kLetterGap);
    }
    // The flight lasts until its last letter has landed and paid its coin.
    for (engine::RoutineHandle& landing : landings) {
        co_await landing;
    }
    // Counts once for the word, after all landings, however many of its cells hold a coin.
    if (firstCellHasCoin) {
        Preferences::SetBonusWordsFoundCounter(Preferences::BonusWordsFoundCounter() + 1);
        controller.CheckAchievementsUnlock();
    }
}

// Flies one pooled letter to its cell and fills the cell on arrival. The caller must have checked
// the cell and the pool, since both are used here before the first wait.
engine::Routine BoardFiller::FlyLetterToCell(ActiveLevel level, int start, WordBoard* board,
                                             engine::LifetimeToken boardLife, WordBoardCell* cell, std::string letter) {
    const engine::LifetimeToken cellLife = cell->Token();
    const int row = cell->Row;
    const int col = cell->Col;
    engine::GameObject& flying = flyingTextPool->GetObject();
    const engine::LifetimeToken flyingLife = flying.Token();
    // The letter is reused, and its last fade may still be running: that fade ends 0.7 s after the
    // start, but the letter goes back to the pool at 0.5 s. A leftover tween would fight the
    // values set below.
    engine::Tween::Kill(flying);
    engine::CanvasGroup* group = flying.GetComponent<engine::CanvasGroup>();
    (group != nullptr ? *group : flying.AddComponent<engine::CanvasGroup>()).SetAlpha(1.0f);
    flying.transform().SetLocalScale({0.2f, 0.2f});
    // Starts from the display of selected letters; without a live one, the letter starts from
    // wherever it already is.
    if (SelectedLetters* display = controller.LiveSelectedLetters()) {
        flying.transform().SetWorldPosition(display->transform().WorldPosition());
    }
    if (engine::Text* text = flying.GetComponentInChildren<engine::Text>(true)) {
        text->SetText(std::move(letter));
    }
    engine::Tween::Alpha(flying, 0.0f, 0.3f).SetDelay(0.4f);
    engine::Tween::Scale(flying, cell->scale, 0.3f);
    engine::Tween::Position(flying, cell->transform().WorldPosition(), kLetterFlight);
    co_await engine::WaitForSeconds(kLetterFlight);

    const bool inPlay = IsInPlay(level, start);
    // The tokens are tested before the cell is read, because the pointer may no longer be valid
    // after the wait.
    if (inPlay && boardLife.Alive() && cellLife.Alive() && cell->Row == row && cell->Col == col) {
        board->ShowLetter(*cell, true);
    }
    // A level start takes every flying letter back itself.
    if (inPlay && flyingLife.Alive() && flyingTextPool) {
        flyingTextPool->ReturnObjectToPool(flying);
    }
}

// --- Bonus words ---

void BoardFiller::FoundExtraWord(const ActiveLevel& level, const std::string& word) {
    LevelSaveData* progress = level.Progress();
    if (progress == nullptr) {
        return;
    }
    engine::Log::Debug(std::string(kTag) + "ExtraWordFound:" + word);
    progress->extraWords += 1;
    // Bonus words share the list with the level's own words.
    progress->foundWords.push_back(word);
    // The stored state is still locked only until the first bonus word, which unlocks the feature
    // and raises its event once. The result is kept because the state changes right below, and the
    // animation needs the earlier answer.
    const bool firstOfGame = ParseUnlockState(Preferences::ExtraWordUnlockState()) == UnlockState::Lock;
    if (firstOfGame) {
        Preferences::SetExtraWordUnlockState(UnlockStateName(UnlockState::Unlocked));
        GameEvents::UnlockExtraWord();
    }
    controller.StartRoutine(AnimatingLettersToExtraWords(word, firstOfGame));
    if (controller.extraWords != nullptr) {
        controller.extraWords->SetNumExtraWordsFound(progress->extraWords);
    }
}

// Shows the bonus word in the middle, lifts it and sends it to the extra-words panel. The steps
// overlap: the rise starts at 0.2 s, the flight to the panel at 0.7 s and the fade at 0.95 s, and
// the label goes back at about 1.45 s.
engine::Routine BoardFiller::AnimatingLettersToExtraWords(std::string word, bool firstOfGame) {
    // Raised for the whole animation and lowered after it, also when there is no pool and so no
    // wait between the two.
    GameConstants::isPowerupActive = true;
    // The first bonus word sends neither the disabling nor the enabling event, so both tests must
    // stay the same to keep the two paired.
    if (!firstOfGame) {
        GameEvents::ChangeInteractionGameplayBtns(false, false);
    }
    engine::ParticleSystem* particle = controller.extraWordParticle;
    if (extraWordsPool) {
        engine::GameObject* parent = controller.extraWordPoolParent;
        engine::GameObject& label = parent != nullptr ? extraWordsPool->GetObject(*parent) : extraWordsPool->GetObject();
        const engine::LifetimeToken labelLife = label.Token();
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

        // The label may be destroyed during any wait, so its token is asked again before each use.
        if (labelLife.Alive()) {
            const engine::Vec2 place = label.transform().LocalPosition();
            engine::Tween::LocalPosition(label, {place.x, 100.0f}, 0.5f).SetEase(engine::Ease::OutBack);
        }
        co_await engine::WaitForSeconds(0.5f);

        if (labelLife.Alive() && controller.extraWords != nullptr) {
            engine::Tween::Position(label, controller.extraWords->transform().WorldPosition(), 0.75f)
                .SetEase(engine::Ease::InOutBack);
            engine::Tween::Scale(label, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
        }
        co_await engine::WaitForSeconds(0.25f);

        if (labelLife.Alive()) {
            engine::Tween::Alpha(label, 0.0f, 0.5f);
        }
        if (particle != nullptr) {
            particle->Play();
        }
        co_await engine::WaitForSeconds(0.5f);

        if (particle != nullptr) {
            particle->Stop();
        }
        if (labelLife.Alive()) {
            // Shrunk to nothing before it returns to the pool, so it does not appear at full size
            // when taken again.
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

void BoardFiller::AnimateLetterOnBoardFirst(const ActiveLevel& level, const WordData& word, int letterIndex,
                                            std::string_view powerupType) {
    const LevelData* data = level.Level();
    if (data == nullptr) {
        return;
    }
    // The board pays the cell's coin now; its claim is recorded with it, not after the reveal's
    // wait, so a save in between cannot let the coin be paid again.
    if (LevelSaveData* progress = level.Progress(); progress != nullptr && word.HasCoinLetter()) {
        progress->ClaimCoin(word, letterIndex);
    }
    // A list board has a single reveal effect, so the kind of aid matters only on a grid.
    if (data->LevelType() == LevelData::Type::List) {
        if (controller.wordBoardList != nullptr) {
            controller.wordBoardList->ShowLetterForHint(word, letterIndex);
        }
        return;
    }
    WordBoardGrid* grid = controller.wordBoardGrid;
    if (grid == nullptr) {
        return;
    }
    if (powerupType == WordBoard::bullseyeType) {
        grid->ShowLetterForBullseye(word, letterIndex);
    } else if (powerupType == WordBoard::fireworksType) {
        grid->ShowLetterForFirework(word, letterIndex);
    } else if (powerupType == WordBoard::letterRevealType) {
        grid->ShowLetterForLetterRevealFeature(word, letterIndex);
    } else {
        grid->ShowLetterForHint(word, letterIndex);
    }
}

// Second step of a reveal: writes the letter and finds out which words it completes. List levels
// judge a word by its revealed letter indexes, grid levels by their filled cells.
void BoardFiller::ShowLetterForHint(const ActiveLevel& level, const WordData& word, int letterIndex) {
    const LevelData* data = level.Level();
    LevelSaveData* saved = level.Progress();
    if (data == nullptr || saved == nullptr) {
        return;
    }
    LevelSaveData& progress = *saved;
    // Marks the letter before the checks below, which count it as revealed. If the mark is
    // refused, nothing else is written and the level is not checked for completion.
    if (!progress.SetHintIndexUsed(word.Word(), letterIndex)) {
        engine::Log::Warning(fmt::format("{}No letter {} of \"{}\" to reveal", kTag, letterIndex, word.Word()));
        return;
    }
    if (word.HasCoinLetter()) {
        progress.ClaimCoin(word, letterIndex);
    }
    if (data->LevelType() == LevelData::Type::List) {
        // For a four-letter word with letters 0, 1 and 3 already revealed, revealing 2 makes every
        // index used, and the word counts as found. The loop stops at the first letter still
        // hidden.
        bool allRevealed = true;
        for (std::size_t i = 0; i < word.LetterCount() && allRevealed; ++i) {
            allRevealed = progress.IsHintIndexUsed(word.Word(), static_cast<int>(i));
        }
        if (allRevealed && !Holds(progress.foundWords, word.Word())) {
            progress.foundWords.push_back(word.Word());
            ShowWordOnBoard(level, word, true);
        }
    } else {
        PlaceLetterOnCharacterGrid(level, word, letterIndex);
        // The player may have formed the word while the reveal was on its way.
        if (!Holds(progress.foundWords, word.Word()) && CheckIsFoundWord(level, word)) {
            ShowWordOnBoard(level, word, true);
        }
        // One letter can complete a word in each direction, so the crossings are checked even when
        // this word is still open.
        const std::vector<const WordData*> crossing = CheckForFoundWords(level, word);
        engine::Log::Debug(fmt::format("{}FoundWords: through powerup:{}", kTag, crossing.size()));
        ShowWordsOnBoard(level, crossing, true);
    }
    // Runs after both branches, once every word this letter completed is in the progress.
    controller.CheckForLevelCompleted(level);
}

} // namespace PTQ
