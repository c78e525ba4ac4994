/*
 * Runs the gift that reveals a letter: wrong words are counted, a gift goes on an empty cell once
 * the count reaches its target, and a rewarded ad turns a tap on it into the letter. SetUpForLevel
 * picks the limits from the values ReadRemoteValues stored and brings back a saved gift.
 * CountWrongWord then leads through CheckAndShow to Show, and OnCellTapped through StartRewardAd
 * to OnAdSuccess and the reveal routine. The gift's place lives in the level's saved progress,
 * while the wrong-word count and the showing flag live here, so both sides have to be kept in
 * step.
 */
#include "game/gameplay/LetterRevealAid.h"
#include <algorithm>
#include <functional>
#include <vector>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WaitForSeconds.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/LevelTagData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/BoardFiller.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RemoteValue.h"
#include "game/gameplay/WordBoard.h"
#include "game/gameplay/WordCase.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
constexpr std::string_view kRewardPlacement = "letter_reveal_reward_btn";

GameEvents::TextParameters LevelNumber(const LevelData& level) {
    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(level.GameLevelNumber()));
    return parameters;
}

} // namespace

LetterRevealAid::LetterRevealAid(GameController& controller) : controller(controller) {}

void LetterRevealAid::ReadRemoteValues(const RemoteConfigInitialize& config) {
    letterRevealFeature = config.GetRemoteDataClassValue<LetterRevealFeature>("letter_reveal_feature");
    engine::Log::Info("letterFeature:" + config.GetRemoteStringValue("letter_reveal_feature"));
}

// Row and column -1 stand for no cell. The shown count is left as it is, so a cleared gift still
// counts towards the level's limit.
void LetterRevealAid::ClearGiftProgress(LevelSaveData& progress) {
    progress.isLetterRevealActive = false;
    progress.letterRevealRow = -1;
    progress.letterRevealCol = -1;
}

// --- Set-up at level start ---

void LetterRevealAid::SetUpForLevel() {
    // Cleared first because SetUp can raise this flag for a saved gift but does not lower it.
    alreadyShowingLetterReveal = false;
    SetUp();
}

// Sets the flag and limits that CheckAndShow reads. The experiment decides first; challenge mode
// or the level's own rules can then still turn the aid off.
void LetterRevealAid::SetUp() {
    incorrectCounter = 0;
    shouldShowLetterRevealFeature = RemoteValue::Experiment("letter_reveal_experiment");
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    if (!shouldShowLetterRevealFeature || level == nullptr || inPlay->Progress() == nullptr) {
        return;
    }
    // A challenge takes its limits from its own block and skips the unlock level, the tags and the
    // saved gift. Without that block, or with it disabled, the aid is off.
    if (GameConstants::isChallengeModeActive) {
        const std::optional<LetterRevealChallengeData>& challenge = letterRevealFeature.challengeData;
        shouldShowLetterRevealFeature = challenge && challenge->shouldEnable;
        if (shouldShowLetterRevealFeature) {
            challengeLetterRevealShownCounter = 0;
            targetIncorrectCounter = challenge->incorrectWordNum;
            targetCountPerLevel = challenge->countPerLevel;
        }
        return;
    }
    const int levelNumber = level->GameLevelNumber();
    if (levelNumber < letterRevealFeature.unlockLevel) {
        shouldShowLetterRevealFeature = false;
        return;
    }
    targetIncorrectCounter = letterRevealFeature.incorrectWordNum;
    if (const LevelTagData* tag = controller.GetLevelTagData(levelNumber)) {
        const auto& tags = letterRevealFeature.tagData;
        const auto entry = std::find_if(tags.begin(), tags.end(),
                                        [&](const LetterRevealTagData& data) { return data.tagID == tag->tagID; });
        // A tag without an entry of its own keeps the general count.
        if (entry != tags.end()) {
            // The tag's entry overrides both the switch and the wrong-word target, while the
            // number of gifts allowed per level stays the general one set below.
            shouldShowLetterRevealFeature = entry->shouldEnable;
            targetIncorrectCounter = entry->incorrectWordNum;
        }
    }
    // A gift given earlier in this level comes back even where the tag now turns the aid off.
    RestoreSavedGift(*inPlay);
    targetCountPerLevel = letterRevealFeature.countPerLevel;
}

void LetterRevealAid::RestoreSavedGift(const ActiveLevel& level) {
    LevelSaveData& progress = *level.Progress();
    if (!progress.isLetterRevealActive) {
        return;
    }
    const int row = progress.letterRevealRow;
    const int col = progress.letterRevealCol;
    // Saved records come from old saves and the cloud: the gift must sit on an empty cell here.
    if (level.Level()->LevelType() != LevelData::Type::Grid ||
        progress.Character(row, col) != LevelSaveData::EmptyCell) {
        engine::Log::Warning(fmt::format("{}The saved letter-reveal gift at {},{} is not on an empty cell; it is dropped",
                                         kTag, row, col));
        ClearGiftProgress(progress);
        return;
    }
    alreadyShowingLetterReveal = true;
    if (WordBoard* board = controller.CurrentBoard()) {
        board->SetLetterRevealButton(row, col, true, !Preferences::LetterRevealUnlocked());
    }
}

// --- Trigger and placing ---

void LetterRevealAid::CountWrongWord() {
    incorrectCounter += 1;
    CheckAndShow();
}

void LetterRevealAid::CheckAndShow() {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    if (progress == nullptr) {
        return;
    }
    // A challenge counts its gifts in memory, from zero at each set-up. A normal level uses the
    // count in its progress, which set-up does not reset.
    const int shown = GameConstants::isChallengeModeActive ? challengeLetterRevealShownCounter
                                                           : progress->letterRevealShownCounter;
    // Reaching the limit turns the aid off until the next SetUp. With a limit of 2, the check
    // after the second gift finds shown at 2 and stops; a limit of 0 stops the first.
    if (shown >= targetCountPerLevel) {
        shouldShowLetterRevealFeature = false;
    }
    if (!shouldShowLetterRevealFeature) {
        return;
    }
    if (incorrectCounter >= targetIncorrectCounter && !alreadyShowingLetterReveal) {
        Show();
    }
}

// Walks the words in list order; an unfound word strictly longer than the best so far takes its
// place, and the displaced one is kept in previous. Unfound lengths 3, 4, 4, 6 raise increases to
// 3 and return the first 4-letter word; lengths 5, 5 raise it once and return the first. With
// nothing unfound the result is -1, and Show gives up.
int LetterRevealAid::TargetWordIndex(const ActiveLevel& level) const {
    // The first unfound word of the second-greatest length, or the first unfound word when all
    // unfound words have one length.
    const std::vector<WordData>& words = level.Level()->Words();
    const LevelSaveData& progress = *level.Progress();
    int longest = -1;
    int previous = -1;
    int increases = 0;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        const WordData& word = words[static_cast<std::size_t>(i)];
        if (WordCase::HoldsInAnyCase(progress.foundWords, word.Word())) {
            continue;
        }
        if (longest == -1 || word.LetterCount() > words[static_cast<std::size_t>(longest)].LetterCount()) {
            previous = longest;
            longest = i;
            ++increases;
        }
    }
    return increases == 1 ? longest : previous;
}

// Nothing is changed until a grid level, a word and an empty cell have been found, so a failed
// attempt keeps the wrong-word count and the next wrong word tries again.
void LetterRevealAid::Show() {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    if (level == nullptr || progress == nullptr || level->LevelType() != LevelData::Type::Grid) {
        return;
    }
    const int wordIndex = TargetWordIndex(*inPlay);
    if (wordIndex < 0) {
        return;
    }
    const WordData& word = level->Words()[static_cast<std::size_t>(wordIndex)];
    // Cells already holding a letter are left out, as a gift there would have nothing to reveal.
    // If the word has no empty cell, no gift is shown.
    std::vector<WordData::Cell> emptyCells;
    for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
        const WordData::Cell cell = word.CellOf(i);
        if (progress->Character(cell.row, cell.col) == LevelSaveData::EmptyCell) {
            emptyCells.push_back(cell);
        }
    }
    if (emptyCells.empty()) {
        return;
    }
    const auto [row, col] =
        emptyCells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(emptyCells.size())))];
    GameEvents::ShowLetterRevealFeature(true);
    GameEvents::LogAnalyticsEvent("letter_reveal_appear", LevelNumber(*level));
    if (GameConstants::isChallengeModeActive) {
        ++challengeLetterRevealShownCounter;
    }
    if (WordBoard* board = controller.CurrentBoard()) {
        board->SetLetterRevealButton(row, col, true, !Preferences::LetterRevealUnlocked());
    }
    incorrectCounter = 0;
    alreadyShowingLetterReveal = true;
    // The place and the active mark are written so that SetUp can restore the gift later and
    // OnCellTapped can recognise its cell. letterRevealShownCounter rises in challenge mode too,
    // next to the challenge's own counter.
    progress->letterRevealRow = row;
    progress->letterRevealCol = col;
    ++progress->letterRevealShownCounter;
    progress->isLetterRevealActive = true;
}

// --- The gift on the board ---

void LetterRevealAid::OnCellTapped(int row, int col, const WordData& word, int letterIndex) {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    const LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    WordBoard* board = controller.CurrentBoard();
    // Only the gift takes taps, and only while the progress still has it.
    if (level == nullptr || progress == nullptr || board == nullptr || !board->IsLetterRevealActive(row, col) ||
        !progress->isLetterRevealActive || progress->letterRevealRow != row || progress->letterRevealCol != col) {
        return;
    }
    // Taps are switched off before the ad is offered, so a second tap cannot start another offer
    // for the same gift.
    board->SetInteractableCells(false);
    letterRevealClickedRow = row;
    letterRevealClickedCol = col;
    StartRewardAd(word, letterIndex);
    GameEvents::LogAnalyticsEvent("letter_reveal_used", LevelNumber(*level));
}

// Resets what this object remembers and leaves the saved gift alone; OnGiftCellFilled clears both.
void LetterRevealAid::OnCellChanged() {
    alreadyShowingLetterReveal = false;
    incorrectCounter = 0;
}

void LetterRevealAid::OnGiftCellFilled(LevelSaveData& progress) {
    ClearGiftProgress(progress);
    OnCellChanged();
}

// The button, the saved place and the showing flag go together: a leftover flag would block new
// gifts in CheckAndShow, and a leftover place could bring the gift back at the next set-up.
void LetterRevealAid::TakeGiftOff(int row, int col, LevelSaveData& progress) {
    GameEvents::ShowLetterRevealFeature(false);
    if (WordBoard* board = controller.CurrentBoard()) {
        board->SetLetterRevealButton(row, col, false, !Preferences::LetterRevealUnlocked());
    }
    ClearGiftProgress(progress);
    alreadyShowingLetterReveal = false;
}

void LetterRevealAid::ChangeCanvas() {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    WordBoard* board = controller.CurrentBoard();
    if (progress != nullptr && board != nullptr && progress->isLetterRevealActive) {
        board->SetRevealButtonCanvas(progress->letterRevealRow, progress->letterRevealCol);
    }
}

// --- The gift's rewarded ad ---

void LetterRevealAid::StartRewardAd(const WordData& word, int letterIndex) {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    // Reset first so that a failed lookup cannot leave the word of an earlier tap to be revealed.
    letterRevealWordIndex = -1;
    if (level != nullptr) {
        const std::vector<WordData>& words = level->Words();
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&](const WordData& candidate) { return candidate.Word() == word.Word(); });
        // The word is kept as an index, which OnAdSuccess can check against the level then in
        // play. A word the level does not list gives -1, and then no letter is revealed.
        letterRevealWordIndex = found != words.end() ? static_cast<int>(found - words.begin()) : -1;
    }
    letterRevealIndex = letterIndex;
    if (GameConstants::isChallengeModeActive) {
        GameConstants::ChallengeRewardedVideoStarted = true;
        GameEvents::PauseChallengeTimer(true);
    }
    if (!GameConstants::HasInternet()) {
        GameConstants::ChallengeRewardedVideoStarted = false;
        return;
    }
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Warning(fmt::format("{}No rewarded-ad service for \"{}\"; closed without reward", kTag, kRewardPlacement));
        GameConstants::ChallengeRewardedVideoStarted = false;
        // With no service to call back, the closing step is run directly so the challenge timer
        // starts again.
        OnAdClosed();
        return;
    }
    const std::string placement(kRewardPlacement);
    ads->LogRewardedClickEvents(placement, false);
    // The aid lives with the controller: nothing may reach it once the controller is gone.
    const std::function<void()> closed = [this, alive = controller.Token()] {
        if (alive.Alive()) {
            OnAdClosed();
        }
    };
    const std::function<void()> success = [this, alive = controller.Token()] {
        if (alive.Alive()) {
            OnAdSuccess();
        }
    };
    ads->OfferRewardedAd(closed, success, true, placement);
}

// Ends an offer without a letter: the wrong-word count starts again, while the gift's cell and its
// saved place are not touched.
void LetterRevealAid::OnAdClosed() {
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(false);
    }
    incorrectCounter = 0;
}

// The timer and the count are dealt with before the checks, so they are reset even when the level
// has changed and no letter can be given.
void LetterRevealAid::OnAdSuccess() {
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(false);
    }
    incorrectCounter = 0;
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    LevelSaveData* progress = inPlay ? inPlay->Progress() : nullptr;
    // The word was noted in the level in play; another level has other words.
    if (level == nullptr || progress == nullptr || letterRevealWordIndex < 0 ||
        letterRevealWordIndex >= static_cast<int>(level->Words().size())) {
        return;
    }
    GameEvents::ShowLetterRevealFeature(false);
    // The gift stays on its cell through its opening animation, which the reveal plays; the
    // progress forgets it now, so the cell no longer counts as the gift's.
    ClearGiftProgress(*progress);
    // The routine gets its own copy of the level, because inPlay refers to the controller's
    // current one, which can change during the wait.
    controller.StartRoutine(RevealRoutine(*inPlay, letterRevealWordIndex, letterRevealIndex));
}

engine::Routine LetterRevealAid::RevealRoutine(ActiveLevel level, int wordIndex, int letterIndex) {
    // Taken before the wait: comparing it afterwards tells a restart of the same level from the
    // play in which the gift was tapped.
    const int start = controller.LevelStartCount();
    alreadyShowingLetterReveal = false;
    const WordData word = level.Level()->Words()[static_cast<std::size_t>(wordIndex)];
    controller.AnimateLetterOnBoardFirst(level, word, letterIndex, WordBoard::letterRevealType);
    co_await engine::WaitForSeconds(BoardFiller::kRevealSeconds);
    // A level left or restarted during the animation gets no letter, since the word and index
    // belong to the earlier play.
    if (controller.IsLevelInPlay(level, start)) {
        controller.ShowLetterForHint(level, word, letterIndex, WordBoard::letterRevealType);
    }
}

} // namespace PTQ
