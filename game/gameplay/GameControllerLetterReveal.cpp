/*
 * Offers the player a gift on an empty grid cell after enough incorrect words, and turns that gift
 * into a revealed letter once its ad succeeds. Level start must run the set-up first, because it
 * fills the threshold and per-level count that the later check compares against. The check places
 * a gift, the ad call remembers which word and letter it stands for, and the success handler
 * passes both to a timed routine. The cell and an active flag live in the level's save data so
 * that a gift can be put back later, while the incorrect count and the already-showing flag live
 * in the controller.
 */
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WaitForSeconds.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/LevelTagData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoard.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
constexpr std::string_view kRewardPlacement = "letter_reveal_reward_btn";
// Time between the start of the board animation and the moment the routine shows the letter
// through the hint path.
constexpr float kRevealSeconds = 1.1f;

// Dereferences levelData unchecked, so the caller must have tested it for null.
GameEvents::TextParameters LevelNumber(const ActiveLevel& level) {
    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(level.levelData->GameLevelNumber()));
    return parameters;
}

} // namespace

// Leaves letterRevealShownCounter alone, so a gift that is opened or dropped still counts toward
// the level's limit.
void GameController::ClearLetterRevealProgress(LevelSaveData& progress) {
    progress.isLetterRevealActive = false;
    progress.letterRevealRow = -1;
    progress.letterRevealCol = -1;
}

// --- Set-up at level start ---

void GameController::SetupLetterRevealFeature() {
    incorrectCounter = 0;
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    // A missing config counts as the experiment being off.
    shouldShowLetterRevealFeature = config != nullptr && config->IsExperimentActive("letter_reveal_experiment");
    if (!shouldShowLetterRevealFeature || !currentActiveLevel || currentActiveLevel->levelData == nullptr ||
        currentActiveLevel->levelSaveData == nullptr) {
        return;
    }
    ActiveLevel& level = *currentActiveLevel;
    // Challenge mode takes its limits from its own data and returns before the unlock level, the
    // tags and the saved gift are looked at.
    if (GameConstants::isChallengeModeActive) {
        const std::optional<LetterRevealChallengeData>& challenge = letterRevealFeature.challengeData;
        shouldShowLetterRevealFeature = challenge && challenge->shouldEnable;
        if (shouldShowLetterRevealFeature) {
            // This counter is held by the controller rather than the save data, so each challenge
            // set-up starts again from zero.
            challengeLetterRevealShownCounter = 0;
            targetIncorrectCounter = challenge->incorrectWordNum;
            targetCountPerLevel = challenge->countPerLevel;
        }
        return;
    }
    const int levelNumber = level.levelData->GameLevelNumber();
    if (levelNumber < letterRevealFeature.unlockLevel) {
        shouldShowLetterRevealFeature = false;
        return;
    }
    targetIncorrectCounter = letterRevealFeature.incorrectWordNum;
    if (const LevelTagData* tag = levelTag.GetTagData(levelNumber)) {
        const auto& tags = letterRevealFeature.tagData;
        const auto entry = std::find_if(tags.begin(), tags.end(),
                                        [&](const LetterRevealTagData& data) { return data.tagID == tag->tagID; });
        // A tag without an entry of its own keeps the general count.
        if (entry != tags.end()) {
            // Only the switch and the incorrect-word threshold can differ by tag; the count per
            // level below stays the general one.
            shouldShowLetterRevealFeature = entry->shouldEnable;
            targetIncorrectCounter = entry->incorrectWordNum;
        }
    }
    // A gift given earlier in this level comes back even where the tag now turns the aid off.
    RestoreSavedLetterReveal(level);
    targetCountPerLevel = letterRevealFeature.countPerLevel;
}

// Relies on the set-up having checked levelData and levelSaveData, since both are dereferenced
// here without a test.
void GameController::RestoreSavedLetterReveal(ActiveLevel& level) {
    LevelSaveData& progress = *level.levelSaveData;
    if (!progress.isLetterRevealActive) {
        return;
    }
    const int row = progress.letterRevealRow;
    const int col = progress.letterRevealCol;
    // Saved records come from old saves and the cloud: the gift must sit on an empty cell here.
    if (level.levelData->LevelType() != LevelData::Type::Grid || progress.Character(row, col) != LevelSaveData::EmptyCell) {
        engine::Log::Warning(fmt::format("{}The saved letter-reveal gift at {},{} is not on an empty cell; it is dropped",
                                         kTag, row, col));
        ClearLetterRevealProgress(progress);
        return;
    }
    // Stops the trigger check from placing a second gift while the restored one is on the board.
    alreadyShowingLetterReveal = true;
    if (currentBoard != nullptr) {
        currentBoard->SetLetterRevealButton(row, col, true, !Preferences::LetterRevealUnlocked());
    }
}

// --- Trigger and placing ---

void GameController::CheckAndShowLetterRevealFeature() {
    if (!currentActiveLevel || currentActiveLevel->levelSaveData == nullptr) {
        return;
    }
    const int shown = GameConstants::isChallengeModeActive ? challengeLetterRevealShownCounter
                                                           : currentActiveLevel->levelSaveData->letterRevealShownCounter;
    // With a count of 2, the check after the second gift finds 2 >= 2 and switches the feature
    // off. It stays off until the next set-up, and a count of 0 switches it off at the first
    // check.
    if (shown >= targetCountPerLevel) {
        shouldShowLetterRevealFeature = false;
    }
    if (!shouldShowLetterRevealFeature) {
        return;
    }
    // The threshold is inclusive: with a target of 3, a count of 3 is enough. The count may go on
    // past the target while a gift is showing.
    if (incorrectCounter >= targetIncorrectCounter && !alreadyShowingLetterReveal) {
        ShowLetterRevealFeature();
    }
}

const WordData* GameController::LetterRevealTargetWord(const ActiveLevel& level) const {
    // The first unfound word of the second-greatest length, or the first unfound word when all
    // unfound words have one length.
    const WordData* longest = nullptr;
    // Holds the word that the current longest one replaced. Unfound lengths 3, 4, 4, 6 in list
    // order make longest go 3, 4, 6 and leave previous on the first 4, because an equal length
    // does not replace.
    const WordData* previous = nullptr;
    int increases = 0;
    for (const WordData& word : level.levelData->Words()) {
        if (IsWordFoundInProgress(*level.levelSaveData, word)) {
            continue;
        }
        if (longest == nullptr || word.LetterCount() > longest->LetterCount()) {
            previous = longest;
            longest = &word;
            ++increases;
        }
    }
    // One increase means nothing was replaced, so previous is still null and longest is used. With
    // no unfound word both are null, and the caller must handle that.
    return increases == 1 ? longest : previous;
}

// The early returns leave incorrectCounter untouched, so a failed attempt can be repeated at the
// next check instead of waiting for a new run of incorrect words.
void GameController::ShowLetterRevealFeature() {
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || currentActiveLevel->levelSaveData == nullptr ||
        currentActiveLevel->levelData->LevelType() != LevelData::Type::Grid) {
        return;
    }
    ActiveLevel& level = *currentActiveLevel;
    LevelSaveData& progress = *level.levelSaveData;
    const WordData* word = LetterRevealTargetWord(level);
    if (word == nullptr) {
        return;
    }
    std::vector<std::pair<int, int>> emptyCells;
    for (int i = 0; i < static_cast<int>(word->LetterCount()); ++i) {
        const auto cell = LetterCell(*word, i);
        // An unfound word can already have some letters filled. If cells 0 and 3 of a five-letter
        // word are filled, the gift is drawn from 1, 2 and 4.
        if (progress.Character(cell.first, cell.second) == LevelSaveData::EmptyCell) {
            emptyCells.push_back(cell);
        }
    }
    if (emptyCells.empty()) {
        return;
    }
    const auto [row, col] = emptyCells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(emptyCells.size())))];
    GameEvents::ShowLetterRevealFeature(true);
    GameEvents::LogAnalyticsEvent("letter_reveal_appear", LevelNumber(level));
    if (GameConstants::isChallengeModeActive) {
        ++challengeLetterRevealShownCounter;
    }
    if (currentBoard != nullptr) {
        currentBoard->SetLetterRevealButton(row, col, true, !Preferences::LetterRevealUnlocked());
    }
    incorrectCounter = 0;
    alreadyShowingLetterReveal = true;
    // The cell and the active flag are what the restore step reads back, so they must name the
    // same cell that was given to the board.
    progress.letterRevealRow = row;
    progress.letterRevealCol = col;
    // Goes up in challenge mode as well, next to the challenge counter, though the limit check
    // there reads only the latter.
    ++progress.letterRevealShownCounter;
    progress.isLetterRevealActive = true;
}

// --- The gift's rewarded ad ---

void GameController::StartLetterRevealRewardAd(const WordData& word, int letterIndex) {
    // Only the address is kept, so the word must outlive the ad; the success handler reads it
    // together with the index.
    letterRevealWordData = &word;
    letterRevealIndex = letterIndex;
    if (GameConstants::isChallengeModeActive) {
        GameConstants::ChallengeRewardedVideoStarted = true;
        GameEvents::PauseChallengeTimer(true);
    }
    if (!GameConstants::HasInternet()) {
        GameConstants::ChallengeRewardedVideoStarted = false;
        return;
    }
    engine::Log::Info(fmt::format("{}LogRewardedClickEvents:{}", kTag, kRewardPlacement));
    // No ad service in this build: the offer closes without its reward and the gift stays.
    engine::Log::Warning(fmt::format("{}No rewarded-ad service for \"{}\"; closed without reward", kTag, kRewardPlacement));
    GameConstants::ChallengeRewardedVideoStarted = false;
    OnLetterRevealAdClosed();
}

void GameController::OnLetterRevealAdClosed() {
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(false);
    }
    // Closing without a reward restarts the count but leaves alreadyShowingLetterReveal set, so
    // the gift on the board keeps blocking a new one.
    incorrectCounter = 0;
}

void GameController::OnLetterRevealAdSuccess() {
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(false);
    }
    incorrectCounter = 0;
    // The timer and the count are dealt with before this test, so they are reset even when there
    // is nothing to reveal.
    if (!currentActiveLevel || currentActiveLevel->levelSaveData == nullptr || letterRevealWordData == nullptr) {
        return;
    }
    GameEvents::ShowLetterRevealFeature(false);
    // The gift stays on its cell through its opening animation, which the reveal plays; the
    // progress forgets it now, so the cell no longer counts as the gift's.
    ClearLetterRevealProgress(*currentActiveLevel->levelSaveData);
    StartRoutine(LetterRevealRoutine(*currentActiveLevel, letterRevealWordData, letterRevealIndex));
}

// The level is taken by value because the coroutine outlives the call, and currentActiveLevel may
// have changed by the time it resumes. The word is still a plain pointer and is not copied.
engine::Routine GameController::LetterRevealRoutine(ActiveLevel level, const WordData* word, int letterIndex) {
    alreadyShowingLetterReveal = false;
    AnimateLetterOnBoardFirst(level, *word, letterIndex, WordBoard::letterRevealType);
    co_await engine::WaitForSeconds(kRevealSeconds);
    // The player may have left the level during the wait. Testing this first also keeps the word
    // from being dereferenced for a level no longer in play.
    if (IsLevelInPlay(level)) {
        ShowLetterForHint(level, *word, letterIndex, WordBoard::letterRevealType);
    }
}

void GameController::ChangeLetterRevealCanvas() {
    if (!currentActiveLevel || currentActiveLevel->levelSaveData == nullptr || currentBoard == nullptr) {
        return;
    }
    const LevelSaveData& progress = *currentActiveLevel->levelSaveData;
    // Once an ad has succeeded the flag is already cleared and the saved cell is -1, -1, so a gift
    // that is opening is not touched here.
    if (progress.isLetterRevealActive) {
        currentBoard->SetRevealButtonCanvas(progress.letterRevealRow, progress.letterRevealCol);
    }
}

// Frees the slot for another gift and makes the player build up a full new count before it
// appears.
void GameController::OnLetterRevealCellChanged() {
    alreadyShowingLetterReveal = false;
    incorrectCounter = 0;
}

} // namespace PTQ
