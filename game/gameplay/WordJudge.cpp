/*
 * Takes each word the player forms, decides what it counts as and sends out the consequences.
 * OnWordSelected looks the word up in the level in play, turns away repeats and single letters,
 * and passes the rest to the tutorial, challenge or regular checker. The checkers answer through
 * the letter display, sounds, toasts, saved counters and analytics. They share the run, the streak
 * and the score: a wrong word clears the first two and keeps the score, while UpdateScoreAndStreak
 * raises all three. ResetRun and SetMinimumLength have to set these values up for a level before
 * its words are judged.
 */
#include "game/gameplay/WordJudge.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitWhile.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "game/core/AchievementsConditions.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/ActiveLevel.h"
#include "game/core/ExtraWordsData.h"
#include "game/core/GameAchievements.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/BonusWordList.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterRevealAid.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/localization/LocalizationHandler.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";

// The cast matters where char is signed: the bytes of a multi-byte UTF-8 letter would be negative
// there and pass as smaller than 0x80.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Full case folding; plain ASCII folds without a trip through ICU.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both sides of a comparison have to go through this same folding, as FindLevelWord does with the
// level's words and the formed word.
std::string Fold(std::string_view word) {
    if (!IsAscii(word)) {
        return engine::TextCase::Fold(word);
    }
    std::string folded(word);
    std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
    return folded;
}

// The size check holds only for ASCII, where folding never changes a length; full folding can, as
// "ß" becomes "ss". It also has to come before std::equal, which gets no end for b and would read
// past a shorter one.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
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

void Toast(std::string_view id) {
    GameEvents::ShowToast(Tormelin::Localization::LocalizationHandler::GetLocalizedString(id));
}

} // namespace

// Only a reference is kept, so the controller has to outlive the judge.
WordJudge::WordJudge(GameController& controller) : controller(controller) {}

// The order of the checks decides what a word costs. Repeats and single letters return before the
// powerup-only flag is cleared, so they leave that run going. During the tutorial both checks are
// skipped and the word goes straight to the tutorial checker, where anything but the expected word
// is a mismatch.
void WordJudge::OnWordSelected(const std::string& word) {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    const LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    if (level == nullptr || progress == nullptr) {
        engine::Log::Warning(std::string(kTag) + "A word was spelled with no level in play");
        return;
    }
    // Null means the word is not on the board. Otherwise this points at the level's own entry,
    // which the tutorial check compares by address.
    const WordData* levelWord = FindLevelWord(*level, word);
    engine::Log::Debug(fmt::format("{}levelWordIsNull:{}", kTag, levelWord == nullptr));
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    if (tutorialCompleted && IsFoundAlready(*progress, word, levelWord)) {
        engine::Log::Debug(std::string(kTag) + "ContainsWord:" + word);
        ShowAlreadyFound(*level, levelWord);
        return;
    }
    // A tap on one letter is no word: it must not end the chapter's powerup-only run.
    if (tutorialCompleted && engine::CodePoints::Length(word) < 2) {
        if (SelectedLetters* display = controller.LiveSelectedLetters()) {
            display->SetAlreadyFound();
        }
        return;
    }
    // A word formed by hand ends the chapter's powerup-only run.
    Preferences::SetIsChapterPowerupStreakRunning(false);
    // The tutorial is asked about first, so the challenge flag has no say until the tutorial is
    // completed.
    if (!tutorialCompleted) {
        CheckTutorialWordMatch(levelWord, word);
    } else if (GameConstants::isChallengeModeActive) {
        CheckChallengeWordMatch(levelWord, word);
    } else {
        CheckGameWordMatch(levelWord, word);
    }
}

// A repeated board word shakes on the board that fits the level's type, and a repeat from outside
// the board shakes the extra words instead. The sound and the highlight update follow even when
// there is nothing to shake.
void WordJudge::ShowAlreadyFound(const LevelData& level, const WordData* levelWord) {
    if (SelectedLetters* display = controller.LiveSelectedLetters()) {
        display->SetAlreadyFound();
    }
    const bool listLevel = level.LevelType() == LevelData::Type::List;
    WordBoard* board = listLevel ? static_cast<WordBoard*>(controller.wordBoardList) : controller.wordBoardGrid;
    if (levelWord != nullptr && board != nullptr) {
        board->ShakeWord(*levelWord);
    } else if (levelWord == nullptr && controller.extraWords != nullptr) {
        controller.extraWords->Shake();
    }
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    controller.UpdateCellHighlights();
}

// Folding is cached between calls in two parallel lists: judgedLevelWords holds the spellings the
// cache was built from, foldedLevelWords their folded forms. An index in either is also the index
// in the level. For a level with "Cat" and "Dog", the formed word "DOG" folds to "dog", is found
// at index 1 and yields the address of the second level word. With duplicates the first one wins.
const WordData* WordJudge::FindLevelWord(const LevelData& level, std::string_view word) {
    const std::vector<WordData>& words = level.Words();
    // The cache is checked by content, not by the level's address, so another level stored at the
    // same place cannot reuse it. With both ends given, std::equal also returns false when the
    // number of words differs.
    const bool sameWords = std::equal(words.begin(), words.end(), judgedLevelWords.begin(), judgedLevelWords.end(),
                                      [](const WordData& levelWord, const std::string& judged) {
                                          return levelWord.Word() == judged;
                                      });
    if (!sameWords) {
        judgedLevelWords.clear();
        foldedLevelWords.clear();
        for (const WordData& levelWord : words) {
            judgedLevelWords.push_back(levelWord.Word());
            foldedLevelWords.push_back(Fold(levelWord.Word()));
        }
    }
    const std::string folded = Fold(word);
    const auto found = std::find(foldedLevelWords.begin(), foldedLevelWords.end(), folded);
    return found == foldedLevelWords.end() ? nullptr : &words[static_cast<std::size_t>(found - foldedLevelWords.begin())];
}

// A word that is not on the board has to match a record entry byte for byte. For a board word the
// level's spelling is looked for, not the formed one: first exactly, which is cheap, then ignoring
// case.
bool WordJudge::IsFoundAlready(const LevelSaveData& progress, const std::string& word,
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

// --- The tutorial ---

void WordJudge::CheckTutorialWordMatch(const WordData* levelWord, const std::string& word) {
    // The optional is dereferenced unchecked because OnWordSelected has already returned if no
    // level is in play. Taking a copy keeps this object standing even if the controller's optional
    // changes during FoundWord.
    const ActiveLevel level = *controller.CurrentActiveLevel();
    const std::vector<WordData>& words = level.Level()->Words();
    const int step = GameConstants::tutorialWordFoundCounter;
    SelectedLetters* display = controller.LiveSelectedLetters();
    // Tutorial words have to be found in the level's order: at step 1 only the second level word
    // is accepted. The range checks come first because they guard the index into words.
    if (levelWord != nullptr && step >= 0 && step < static_cast<int>(words.size()) &&
        &words[static_cast<std::size_t>(step)] == levelWord) {
        controller.FoundWord(level, *levelWord);
        if (display != nullptr) {
            display->SetCorrect();
        }
        Preferences::SetFoundWordsCounter(Preferences::FoundWordsCounter() + 1);
        SoundHandler::PlaySound(SoundType::CORRECT_WORD);
        controller.StartRoutine(TutorialStepRoutine());
        return;
    }
    engine::Log::Debug(std::string(kTag) + "TutorialWordMismatch:" + word);
    // A board word formed out of turn is shown as wrong but without the sound for an incorrect
    // word, which is kept for words that are not on the board.
    if (levelWord != nullptr) {
        controller.UpdateCellHighlights();
        if (display != nullptr) {
            display->SetWrong();
        }
        return;
    }
    if (display != nullptr) {
        display->SetWrong();
    }
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    controller.UpdateCellHighlights();
}

// The pause flag stays set from the praise until the next step is shown. After the two-second wait
// the routine goes on using the controller through this object, so the judge has to be alive when
// it resumes.
engine::Routine WordJudge::TutorialStepRoutine() {
    GameConstants::isTutorialPaused = true;
    GameEvents::ShowTutorialCongratulatoryText();
    GameEvents::HideTutorialHint();
    GameEvents::TextParameters parameters;
    // Built before the counter moves on, so the event names the step just completed: with the
    // counter at 0 it sends "WORD_0", and only then does the counter become 1.
    parameters.Set("words", fmt::format("WORD_{}", GameConstants::tutorialWordFoundCounter));
    GameEvents::LogAnalyticsEvent("tutorial_step_completed", parameters);
    // Raised before the wait, so UpdateTutorialStep already finds the new step in the counter.
    GameConstants::tutorialWordFoundCounter += 1;
    co_await engine::WaitForSeconds(2.0f);
    GameEvents::UpdateTutorialStep();
    controller.UpdateCellHighlights();
    GameConstants::isTutorialPaused = false;
}

// --- Regular and challenge levels ---

bool WordJudge::JudgedShortOrBoardWord(const WordData* levelWord, const std::string& word, bool challenge) {
    // Letters are counted as code points, not bytes: "é" may take two bytes in UTF-8 but is one
    // letter, and the minimum is a letter count too.
    const std::size_t length = engine::CodePoints::Length(word);
    engine::Log::Debug(fmt::format("{}wordLength:{} minimumLength:{}", kTag, length, minimumLengthWord));
    // Returning true tells the caller that the word is dealt with and that it must stop, here for
    // a refused word and below for a found one. False leaves the dictionary check to the caller.
    if (static_cast<int>(length) < minimumLengthWord) {
        TooShortWord(word, challenge);
        return true;
    }
    if (levelWord == nullptr) {
        return false;
    }
    controller.FoundWord(*controller.CurrentActiveLevel(), *levelWord);
    if (SelectedLetters* display = controller.LiveSelectedLetters()) {
        display->SetCorrect();
    }
    Preferences::SetFoundWordsCounter(Preferences::FoundWordsCounter() + 1);
    SoundHandler::PlaySound(SoundType::CORRECT_WORD);
    // Comes after the counter is saved, so the word just found already counts towards the
    // achievements.
    CheckAchievementsUnlock();
    return true;
}

// What is left after the shared steps has three outcomes: a word outside the dictionary breaks the
// run, a bonus word collected before is only pointed out, and a new bonus word is collected and
// counted.
void WordJudge::CheckGameWordMatch(const WordData* levelWord, const std::string& word) {
    if (JudgedShortOrBoardWord(levelWord, word, false)) {
        return;
    }
    const ActiveLevel level = *controller.CurrentActiveLevel();
    SelectedLetters* display = controller.LiveSelectedLetters();
    if (!controller.IsDictionaryWord(word)) {
        WrongWord();
        SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
        CheckAchievementsUnlock();
        return;
    }
    BonusWordList& bonusWords = controller.BonusWords();
    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(level.Level()->GameLevelNumber()));
    // A repeated bonus word is shown as wrong, yet the run and the streak survive, because neither
    // WrongWord nor BreakRun is called on this path.
    if (bonusWords.Data().ContainsWord(word)) {
        // Only a missing entry is written: a word first collected in this level is already stored
        // as true, and setting it again would turn that into false.
        if (!bonusWords.InLevel().Contains(word)) {
            bonusWords.InLevel().Set(word, false);
        }
        Toast("msg_extraword_already_found");
        if (display != nullptr) {
            display->SetWrong();
        }
        parameters.Set("extra_word_type", "already_found");
        GameEvents::LogAnalyticsEvent("extra_word_formed", parameters);
        CheckAchievementsUnlock();
        return;
    }
    parameters.Set("extra_word_type", "first_found");
    GameEvents::LogAnalyticsEvent("extra_word_formed", parameters);
    controller.FoundExtraWord(level, word);
    if (display != nullptr && controller.extraWords != nullptr) {
        display->SetExtraWord(controller.extraWords->transform());
    }
    Preferences::SetFoundWordsCounter(Preferences::FoundWordsCounter() + 1);
    // These two entries are what sends the same word down the already-found path the next time it
    // is formed.
    bonusWords.Data().AddWord(word);
    bonusWords.InLevel().Set(word, true);
    SoundHandler::PlaySound(SoundType::CORRECT_WORD);
    CheckAchievementsUnlock();
}

void WordJudge::CheckChallengeWordMatch(const WordData* levelWord, const std::string& word) {
    if (JudgedShortOrBoardWord(levelWord, word, true)) {
        return;
    }
    // A dictionary word is refused here without ending the run or the streak; only a word unknown
    // to the dictionary goes through WrongWord.
    if (controller.IsDictionaryWord(word)) {
        // Bonus words are not collected against the clock.
        Toast("msg_challenge_extraword_error");
        if (SelectedLetters* display = controller.LiveSelectedLetters()) {
            display->SetWrong();
        }
        SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
        CheckAchievementsUnlock();
        return;
    }
    WrongWord();
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    CheckAchievementsUnlock();
}

// A short word that is in the dictionary only gets a toast naming its length. Any other short word
// costs as much as a wrong word: run and streak go to zero, the reveal aid counts it and the
// chapter streak ends.
void WordJudge::TooShortWord(const std::string& word, bool challenge) {
    SoundHandler::PlaySound(SoundType::INCORRECT_WORD);
    // Without a dictionary a real short word cannot be told from a wrong one, so the player hears
    // the sound and loses nothing.
    if (!controller.IsDictionaryLoaded()) {
        return;
    }
    const bool dictionaryWord = controller.IsDictionaryWord(word);
    engine::Log::Debug(fmt::format("{}extraWordsContains:{}", kTag, dictionaryWord));
    if (SelectedLetters* display = controller.LiveSelectedLetters()) {
        display->SetWrong();
    }
    if (dictionaryWord) {
        const std::string format =
            Tormelin::Localization::LocalizationHandler::GetLocalizedString("msg_n_letter_not_found");
        const std::size_t length = engine::CodePoints::Length(word);
        // The format string comes from the translations and is parsed at run time, so a faulty
        // placeholder throws here. The toast then shows the text unformatted instead of letting
        // the exception out.
        try {
            GameEvents::ShowToast(fmt::format(fmt::runtime(format), length));
        } catch (const fmt::format_error&) {
            GameEvents::ShowToast(format);
        }
        return;
    }
    consecutiveWordsFormedCounter = 0;
    currentStreak = 0;
    controller.RevealAid().CountWrongWord();
    // Both branches send the same events; only the order differs. A challenge announces the broken
    // streak before the analytics event, a regular level after it.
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

// Playing the sound is left to the callers, which do so right after this returns.
void WordJudge::WrongWord() {
    if (SelectedLetters* display = controller.LiveSelectedLetters()) {
        display->SetWrong();
    }
    controller.RevealAid().CountWrongWord();
    BreakRun();
    LogIncorrectWord();
    Preferences::SetIsChapterStreakRunning(false);
}

// The score is kept and sent out again unchanged; only the run and the streak start over.
void WordJudge::BreakRun() {
    consecutiveWordsFormedCounter = 0;
    currentStreak = 0;
    GameEvents::BreakStreak();
    GameEvents::UpdateStreakValue(currentScore);
}

// In a challenge the event carries the challenge's id, otherwise the level number. With no level
// in play only the game type is sent.
void WordJudge::LogIncorrectWord() {
    GameEvents::TextParameters parameters;
    parameters.Set("game_type", controller.CurrentGameType());
    const std::optional<ActiveLevel>& level = controller.CurrentActiveLevel();
    const LevelData* data = level ? level->Level() : nullptr;
    if (GameConstants::isChallengeModeActive) {
        parameters.Set("challenge_id", controller.GetActiveChallengeID());
    } else if (data != nullptr) {
        parameters.Set("level_num", std::to_string(data->GameLevelNumber()));
    }
    GameEvents::LogAnalyticsEvent("incorrect_word_formed", parameters);
}

// --- Run, streak and score ---

void WordJudge::ResetRun(int savedScore) {
    consecutiveWordsFormedCounter = 0;
    currentStreak = 0;
    currentScore = savedScore;
}

// Takes the smallest letter count, so words of 5, 3 and 4 letters give 3. The starting value 90 is
// an upper bound, which stays in force for a level without words.
void WordJudge::SetMinimumLength(const LevelData& level) {
    minimumLengthWord = 90;
    for (const WordData& word : level.Words()) {
        minimumLengthWord = std::min(minimumLengthWord, static_cast<int>(word.LetterCount()));
    }
}

// Each call adds the streak itself to the score: from a score of 0, three calls in a row bring it
// to 1, 3 and 6, as long as the streak is below its cap.
void WordJudge::UpdateScoreAndStreak(const ActiveLevel& level) {
    consecutiveWordsFormedCounter += 1;
    currentStreak = std::min(currentStreak + 1, GameController::kMaxStreak);
    const LevelData* data = level.Level();
    // The record is measured with the uncapped run, so it can grow beyond kMaxStreak.
    if (consecutiveWordsFormedCounter > Preferences::MaxStreakNumber()) {
        Preferences::SetMaxStreakNumber(consecutiveWordsFormedCounter);
        Preferences::SetLevelOfMaxStreak(data != nullptr ? data->GameLevelNumber() : 0);
    }
    const int start = currentScore;
    currentScore = start + currentStreak;
    if (LevelSaveData* progress = level.Progress()) {
        progress->currentScore = currentScore;
    }
    engine::Log::Debug(fmt::format("{}IsReplaying:{}", kTag, GameConstants::isReplayingLevel));
    // A replay pays no points, so its score does not count up on screen.
    if (!GameConstants::isReplayingLevel) {
        CheckAchievementsUnlock();
        // The callback may come after the judge is gone. The token is captured by value and asked
        // first, so that members are touched only while the controller is alive.
        GameEvents::DoChangeStreak(start, currentScore, nullptr,
                                   [this, life = controller.Token()](int, bool finished) {
                                       if (life.Alive()) {
                                           streakAnimationFinished = finished;
                                       }
                                   });
    }
    if (currentStreak > 1) {
        GameEvents::DoShowStreakEffect();
    }
}

void WordJudge::ShowCongratulatoryText() {
    // The tutorial praises its own steps.
    if (!Preferences::IsTutorialCompleted()) {
        return;
    }
    engine::Log::Debug(fmt::format("{}isFireworkLetterRevealActive:{}", kTag, controller.IsFireworkLetterRevealActive()));
    if (currentStreak <= 0) {
        return;
    }
    // Stops praise that is still waiting, so two words found in quick succession lead to one text
    // instead of two.
    controller.StopRoutine(praiseRoutine);
    praiseRoutine = controller.StartRoutine(ShowCongratulatoryTextRoutine());
}

engine::Routine WordJudge::ShowCongratulatoryTextRoutine() {
    co_await engine::WaitForSeconds(0.5f);
    // Praise waits for a fireworks sequence to end.
    co_await engine::WaitWhile([this] { return controller.IsFireworkLetterRevealActive(); });
    // The streak is read after both waits, so the text fits the streak at that moment, not the one
    // at the start of the routine.
    GameEvents::ShowCongratulatoryText(currentStreak);
}

// Reads the saved counters and the current run afresh on each call, so callers have to store their
// new counts first. It can be called after every word, since achievements already unlocked are
// skipped.
void WordJudge::CheckAchievementsUnlock() {
    struct Check {
        std::string_view id;
        std::string_view line;
        int value;
        bool earned;
    };
    const int foundWords = Preferences::FoundWordsCounter();
    const int bonusWords = Preferences::BonusWordsFoundCounter();
    const int powerups = Preferences::PowerupUseCounter();
    const int fireworks = Preferences::FireworksUseCounter();
    const int run = consecutiveWordsFormedCounter;
    const Check checks[] = {
        {GameAchievements::achievement_explorer, "[Achievement] Unique Words:", foundWords,
         foundWords >= AchievementsConditions::UniqueWordsMaxCounter},
        {GameAchievements::achievement_treasure_hunter, "[Achievement] Bonus Words:", bonusWords,
         bonusWords >= AchievementsConditions::BonusWordsMaxCounter},
        {GameAchievements::achievement_power_player, "[Achievement] Powerup UseCounts:", powerups,
         powerups >= AchievementsConditions::PowerupUseMaxCounter},
        {GameAchievements::achievement_party_animal, "[Achievement] Firework UseCounts:", fireworks,
         fireworks >= AchievementsConditions::FireworksUseMaxCounter},
        {GameAchievements::achievement_streak_freak, "[Achievement] Word Streak Count:", run,
         run > AchievementsConditions::StreakFreakMaxCounter},
        {GameAchievements::achievement_streak_smart, "[Achievement] Word Streak Count:", run,
         run >= AchievementsConditions::StreakSmartMaxCounter},
    };
    for (const Check& check : checks) {
        if (Preferences::IsAchievementUnlocked(check.id)) {
            continue;
        }
        engine::Log::Debug(fmt::format("{}{}{}", kTag, check.line, check.value));
        if (!check.earned) {
            continue;
        }
        // Without a service nothing is recorded here, so an earned achievement is tried again at
        // the next check.
        if (AchievementsHandler* achievements = AchievementsHandler::Instance()) {
            achievements->UnlockAchievment(std::string(check.id));
        } else {
            engine::Log::Info(fmt::format("{}No achievements service to unlock \"{}\"", kTag, check.id));
        }
    }
}

} // namespace PTQ
