/*
 * Turns a request to play into a level set up on screen. The requests, by game-wide number, by
 * chapter and index or as the step after a finished level, meet in PerformStartLevel, whose
 * routine waits for a gift, applies the internet gate, prepares saved progress and then calls the
 * StartLevel overload that takes an ActiveLevel. That overload does the setup in one go, without
 * waiting. When a chapter cannot be loaded yet, its index and the level's index are kept as
 * members and the download popup's callback resumes the start from them. Callbacks check the
 * controller's token before touching this object.
 */
#include "game/gameplay/LevelStarter.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/WaitWhile.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/BoardFiller.h"
#include "game/gameplay/BonusWordList.h"
#include "game/gameplay/ChapterDownloadData.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameScreenData.h"
#include "game/gameplay/LetterRevealAid.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LevelCompletion.h"
#include "game/gameplay/Powerups.h"
#include "game/gameplay/RemoteValue.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/gameplay/WordJudge.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

// Log lines carry the controller's tag, so a search for this class's name in the log finds none of
// them.
constexpr std::string_view kTag = "[GameController] ";

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// False without a popup manager too, so after a true result the manager can be used without
// another null check, as ShowDownloadingScreen does.
bool HasPopup(std::string_view id) {
    const PopupManager* popups = PopupManager::Instance();
    return popups != nullptr && popups->HasPopup(id);
}

// Without a screen manager the request is only logged; callers get no sign that nothing was shown.
void ShowScreen(std::string_view id, UIData data = std::nullopt) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(id, std::move(data));
        return;
    }
    engine::Log::Info(fmt::format("{}No screen manager to show \"{}\"", kTag, id));
}

} // namespace

LevelStarter::LevelStarter(GameController& controller) : controller(controller) {}

void LevelStarter::ReadRemoteValues(const RemoteConfigInitialize& config) {
    mysteryGiftData = config.GetRemoteDataClassValue<MysteryGiftData>("mystery_gift_data");
    mysteryGiftDataRead = true;
}

// Reads the remote values on demand when they are asked for before ReadRemoteValues has run. With
// no config yet, the default level number is returned and the next call tries again.
int LevelStarter::GetMysteryGiftLevelNum() {
    if (!mysteryGiftDataRead) {
        if (const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance()) {
            ReadRemoteValues(*config);
        }
    }
    return mysteryGiftData.levelNumber;
}

void LevelStarter::SetUpBoards() {
    // The order decides the outcome: each board that exists overwrites currentBoard, so the list
    // board, visited last, wins when both are there. With neither, currentBoard keeps its value.
    for (WordBoard* board :
         {static_cast<WordBoard*>(controller.wordBoardGrid), static_cast<WordBoard*>(controller.wordBoardList)}) {
        if (board == nullptr) {
            continue;
        }
        board->Initialize();
        // The board keeps this callback, so it can be called after the controller is gone; the
        // token is asked before anything is reached through the captured pointer.
        board->OnWordBoardCellClicked = [this, life = controller.Token()](int row, int col) {
            if (life.Alive()) {
                controller.OnWordGridCellClicked(row, col);
            }
        };
        board->OnLetterRevealCellChanged = [this, life = controller.Token()] {
            if (life.Alive()) {
                controller.RevealAid().OnCellChanged();
            }
        };
        currentBoard = board;
    }
}

void LevelStarter::FollowRebuiltCatalogue() {
    for (std::optional<ActiveLevel>* held : {&currentActiveLevel, &lastPlayedLevel}) {
        if (!*held) {
            continue;
        }
        ActiveLevel there = (*held)->AtSamePlace();
        // A place that holds a level in the new catalogue replaces the old entry. Otherwise the
        // entry is emptied, so readers find no level instead of one from the catalogue that was
        // replaced.
        if (there.Level() != nullptr) {
            *held = std::move(there);
        } else {
            held->reset();
        }
    }
}

// --- Which level, and the waits before it ---

void LevelStarter::OnPlayClicked() {
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    engine::Log::Debug(fmt::format("{}OnPlayClicked:::{} LastCompletedLevelNumber:{}", kTag, tutorialCompleted,
                                   controller.LastCompletedLevelNumber()));
    // An unfinished tutorial overrides any stored progress: -1 here makes the start below ask for
    // level 0.
    if (!tutorialCompleted) {
        controller.SetLastCompletedLevelNumber(-1);
    }
    // Past the last level of the game the last one is played again.
    const int last = controller.GetLastLevelOfGame();
    // Read after the possible reset above, not before it. With a last level of 500, a last
    // completed level of 41 starts 42, while 500 or anything higher starts 500.
    const int lastCompleted = controller.LastCompletedLevelNumber();
    StartLevel(lastCompleted >= last ? last : lastCompleted + 1);
}

// Finds the chapter by number, relying on chapters in ascending order and on level numbers without
// gaps inside a chapter.
void LevelStarter::StartLevel(int gameLevelNumber) {
    std::vector<PackInfo>& packs = controller.PackInfos();
    for (std::size_t p = 0; p < packs.size(); ++p) {
        PackInfo& pack = packs[p];
        std::vector<LevelData>& levels = pack.LevelDatas();
        // Skips chapters that end before the wanted level. The empty check has to come first,
        // since back() on an empty vector is undefined.
        if (levels.empty() || levels.back().GameLevelNumber() < gameLevelNumber) {
            continue;
        }
        // In a chapter numbered 11 to 20, level 14 gives index 3. The last level is known to be at
        // or past the wanted number, so the index cannot run over the end.
        const int index = gameLevelNumber - levels.front().GameLevelNumber();
        // The wanted number lies before this chapter and after those skipped, so no later chapter
        // can hold it either.
        if (index < 0) {
            break;
        }
        if (pack.CanLoadChapter()) {
            PerformStartLevel(pack, levels[static_cast<std::size_t>(index)]);
            return;
        }
        // Set before the popup opens, because its callback reads it. Indices are kept instead of
        // references, as the catalogue may be rebuilt during the download.
        pendingLevelIndex = index;
        ShowDownloadingScreen(pack, [this, life = controller.Token()](bool cancelled, const UIData&) {
            if (life.Alive()) {
                OnStartLevelAfterDownloadingCompleted(cancelled);
            }
        });
        return;
    }
    engine::Log::Debug(fmt::format("{}No chapter holds level {}", kTag, gameLevelNumber));
}

// The range check covers both -1, meaning no chapter was found, and an index that no longer fits a
// catalogue rebuilt in the meantime.
PackInfo* LevelStarter::PendingChapter() {
    std::vector<PackInfo>& packs = controller.PackInfos();
    if (pendingChapterIndex < 0 || pendingChapterIndex >= static_cast<int>(packs.size())) {
        return nullptr;
    }
    return &packs[static_cast<std::size_t>(pendingChapterIndex)];
}

// Resumes a start by number. Chapter and level are looked up again from the kept indices, and a
// cancelled download or an index that no longer fits ends the start quietly.
void LevelStarter::OnStartLevelAfterDownloadingCompleted(bool cancelled) {
    PackInfo* pack = PendingChapter();
    if (cancelled || pack == nullptr) {
        return;
    }
    engine::Log::Debug(std::string(kTag) + "OnDownloadComplete Callback");
    std::vector<LevelData>& levels = pack->LevelDatas();
    if (pendingLevelIndex < 0 || pendingLevelIndex >= static_cast<int>(levels.size())) {
        return;
    }
    PerformStartLevel(*pack, levels[static_cast<std::size_t>(pendingLevelIndex)]);
}

// The index counts from 0 within the chapter. OnPlayNextAfterDownloadCompleted passes its kept
// index unchecked and relies on the range check here.
void LevelStarter::StartLevel(PackInfo& pack, int levelIndex, bool) {
    std::vector<LevelData>& levels = pack.LevelDatas();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        engine::Log::Debug(fmt::format("{}No level {} in chapter {}", kTag, levelIndex, pack.packName));
        return;
    }
    PerformStartLevel(pack, levels[static_cast<std::size_t>(levelIndex)]);
}

// More than a question: when the answer is true, the no-internet popup has been requested and the
// main screen asked for, so the caller has only to give up the start.
bool LevelStarter::NotConnectedToInternet(int levelNumber) {
    engine::Log::Debug(fmt::format("{}CheckingNoInternetForLevel:{}", kTag, levelNumber));
    const int fromLevel = RemoteValue::Int("allow_without_internet_from_level");
    const bool allowWithoutInternet = RemoteValue::Flag("allow_without_internet");
    // The gate applies only offline, after the tutorial and from the configured level on. With
    // that level at 20, an offline start of level 12 passes, while level 25 is stopped unless the
    // allow flag is on.
    if (!Preferences::IsTutorialCompleted() || levelNumber < fromLevel || GameConstants::IsInternetConnected) {
        return false;
    }
    engine::Log::Debug(fmt::format("{}allowWithoutInternet:{}", kTag, allowWithoutInternet));
    if (allowWithoutInternet) {
        return false;
    }
    engine::Log::Debug(std::string(kTag) + "No Internet Connection Found");
    GameEvents::ShowNoInternetPopup();
    ShowScreen(ScreenIDs::mainScreenID);
    return true;
}

// Asks about the level after the last completed one. If no chapter is found for it there is
// nothing to download, which counts as available.
bool LevelStarter::IsCurrentLevelAssetAvailable() {
    const PackInfo* pack = controller.GetChapterName(controller.LastCompletedLevelNumber() + 1);
    return pack == nullptr || pack->CanLoadChapter();
}

void LevelStarter::ShowDownloadingScreen(PackInfo& pack,
                                         std::function<void(bool cancelled, const UIData& result)> onClosed) {
    const std::vector<PackInfo>& packs = controller.PackInfos();
    // Compares addresses, so the chapter must be the controller's own element. A copy would give
    // -1, and PendingChapter would then return nullptr when the popup closes.
    const auto found = std::find_if(packs.begin(), packs.end(), [&](const PackInfo& each) { return &each == &pack; });
    pendingChapterIndex = found != packs.end() ? static_cast<int>(found - packs.begin()) : -1;
    // Without the popup the callback is dropped uncalled, so the start simply ends here.
    if (!HasPopup(PopupIDs::assetProgressPopup)) {
        engine::Log::Info(fmt::format("{}No \"{}\" popup to fetch the art of {}; the level does not start", kTag,
                                      PopupIDs::assetProgressPopup, pack.packName));
        return;
    }
    PopupManager::Instance()->Show(PopupIDs::assetProgressPopup,
                                   RecordData(ChapterDownloadData{pendingChapterIndex, pack.packName}),
                                   std::move(onClosed));
}

engine::RoutineHandle LevelStarter::PerformStartLevel(PackInfo& pack, LevelData& level) {
    return controller.StartRoutine(PerformStartLevelRoutine(controller.ActiveLevelFor(pack, level)));
}

// The level is taken by value so that it lives in the routine's own frame across the wait; a
// reference could outlive what it points to.
engine::Routine LevelStarter::PerformStartLevelRoutine(ActiveLevel level) {
    // Must be cleared before the gift check, which sets it straight away when no gift is due.
    // Clearing it afterwards would leave the wait below without an end.
    GameConstants::isMysteryGiftCheckFinished = false;
    CheckAndPlayMysteryReward(level.Level()->GameLevelNumber());
    if (!GameConstants::isMysteryGiftCheckFinished) {
        co_await engine::WaitWhile([] { return !GameConstants::isMysteryGiftCheckFinished; });
        // The catalogue may have been rebuilt while the gift showed: the level at the same place.
        level = level.AtSamePlace();
        if (level.Level() == nullptr) {
            co_return;
        }
    }
    // Taken only after the wait, since a reference from before it could point into a catalogue
    // that has been replaced.
    LevelData& data = *level.Level();
    const int number = data.GameLevelNumber();
    if (controller.NotConnectedToInternet(number)) {
        co_return;
    }
    // Existing progress for this level id is kept as it is; a new record is built from the level
    // only when there is none.
    LevelSaveData& progress = controller.LevelSaveDatas().try_emplace(data.Id(), data).first->second;
    // Saved progress comes from old saves and the cloud: fit it before anything indexes it.
    progress.RepairAgainst(data);
    controller.SaveInProgressClaimedCoins(level);
    WordJudge& judge = controller.Judge();
    // The run's score is restored from the saved progress, so a level left half-way continues with
    // the points it had.
    judge.ResetRun(progress.currentScore);
    StartLevel(level);
    GameEvents::BreakStreak();
    // Has to follow StartLevel, which sends a streak value of 0; sent earlier, the restored score
    // would be overwritten by that zero.
    GameEvents::UpdateStreakValue(judge.CurrentScore());
    CheckAdUnlockStatus(number);
    controller.CheckPowerupUnlockStatus(level);
    ShowScreen(ScreenIDs::gameScreenID, RecordData(GameScreenData{true}));
}

// Either marks the check as finished at once or opens the gift screen and leaves the flag false,
// which holds PerformStartLevelRoutine in its wait until the flag is set elsewhere.
void LevelStarter::CheckAndPlayMysteryReward(int levelNumber) {
    // With the gift at level 15, a player who has completed 14 gets it on starting 15 if it is
    // unclaimed. Once 15 is completed, replaying it brings no gift.
    const bool giftDue = RemoteValue::Experiment("mystery_gift_experiment") &&
                         levelNumber == mysteryGiftData.levelNumber && !Preferences::HasMysteryGiftClaimed(levelNumber) &&
                         controller.LastCompletedLevelNumber() < levelNumber;
    if (!giftDue) {
        GameConstants::isMysteryGiftCheckFinished = true;
        return;
    }
    ShowScreen(ScreenIDs::mysterGiftScreenID, RecordData(mysteryGiftData));
}

void LevelStarter::CheckAdUnlockStatus(int levelNumber) {
    // A one-way switch: with a threshold of 10, starting level 10 sets it, and a later replay of
    // level 3 leaves it set.
    if (!Preferences::HasInterstitialUnlocked() && levelNumber >= RemoteValue::Int("interstitial_unlock_level")) {
        Preferences::SetHasInterstitialUnlocked(true);
    }
}

// --- The level set up ---

void LevelStarter::StartLevel(const ActiveLevel& level) {
    const PackInfo* pack = level.Pack();
    const LevelData* found = level.Level();
    if (pack == nullptr || found == nullptr) {
        engine::Log::Error(std::string(kTag) + "A level start needs a chapter and a level");
        return;
    }
    const LevelData& data = *found;
    // Counted after the check above, so refused starts do not raise it.
    ++levelStartCount;
    LevelSaveData* progress = level.Progress();
    if (progress != nullptr) {
        // Also fits the coin claims carried over from a language change.
        progress->RepairAgainst(data);
    }
    // A check still pending for the level left must not judge this one.
    controller.Completion().ResetForLevel();

    GameEvents::SwitchBackground(pack->packName, pack->bgPrefab);
    const bool challenge = GameConstants::isChallengeModeActive;
    // The retry mark survives from one challenge start to the next and is cleared only by a start
    // outside a challenge.
    if (!challenge) {
        GameConstants::hasChallengeRetryUsed = false;
    }
    // Set before the rest of the setup because UpdateCellHighlights and
    // SetupCurrentLevelExtraWords take the level from this member and not from a parameter.
    currentActiveLevel = level;
    if (!challenge) {
        lastPlayedLevel = level;
    }
    // Chooses currentBoard, so it must come before the steps below that lock or highlight cells.
    SetUpBoardFor(level, data);

    controller.RevealAid().SetUpForLevel();
    controller.Filler().ResetForLevel();
    controller.PowerupStocks().ResetForLevel();
    controller.Judge().SetMinimumLength(data);
    GameEvents::UpdateStreakValue(0);

    const bool replay = controller.IsAlreadyCompletedLevel(data.GameLevelNumber());
    GameConstants::isReplayingLevel = replay;
    // Restores the count of extra words already found; a level without progress starts at 0.
    if (controller.extraWords != nullptr) {
        controller.extraWords->SetNumExtraWordsFound(progress != nullptr ? progress->extraWords : 0);
    }
    if (LetterWheel* wheel = controller.LiveLetterWheel()) {
        wheel->Setup(level);
    }
    if (currentBoard != nullptr) {
        currentBoard->SetInteractableCells(false);
    }

    // The first match wins: tutorial, then challenge, then replay, then regular. A challenge on a
    // completed level is therefore reported as "challenge", even though isReplayingLevel is true.
    if (Preferences::IsTutorialCompleted()) {
        if (challenge) {
            currentGameType = "challenge";
        } else if (replay) {
            currentGameType = "replay";
            GameConstants::selectedPack = level.ChapterIndex();
        } else {
            currentGameType = "regular";
            // The chapter streaks begin only with a chapter's first level on a regular start;
            // replays and challenges do not restart them.
            if (data.LevelIndex() == 0) {
                Preferences::SetIsChapterStreakRunning(true);
                Preferences::SetIsChapterPowerupStreakRunning(true);
            }
        }
    } else {
        // Zeroed before UpdateCellHighlights, which uses it as the index of the word to show. The
        // wheel has been set up by now too, so its hand can be animated.
        GameConstants::tutorialWordFoundCounter = 0;
        currentGameType = "tutorial";
        UpdateCellHighlights();
    }

    // Runs after the branches above because both analytics events report currentGameType.
    LogLevelStarted(*pack, data);
    controller.EndPlayerSelectingHint();
    controller.UpdateActivePackIndex();
    SetupCurrentLevelExtraWords();
}

// Leaves the level on one board only. The other is cleared so that cells of the previous level do
// not remain when the board type changes.
void LevelStarter::SetUpBoardFor(const ActiveLevel& level, const LevelData& data) {
    const bool listLevel = data.LevelType() == LevelData::Type::List;
    WordBoard* board = listLevel ? static_cast<WordBoard*>(controller.wordBoardList) : controller.wordBoardGrid;
    WordBoard* other = listLevel ? static_cast<WordBoard*>(controller.wordBoardGrid) : controller.wordBoardList;
    if (board != nullptr) {
        board->Setup(level);
    } else {
        engine::Log::Error(
            fmt::format("{}No {} board in the scene for level {}", kTag, listLevel ? "list" : "grid", data.Id()));
    }
    if (other != nullptr) {
        other->Clear();
    }
    // Null when the scene lacks the needed board; users of currentBoard in this class check for
    // that.
    currentBoard = board;
}

void LevelStarter::LogLevelStarted(const PackInfo& pack, const LevelData& level) const {
    const std::string chapterInfo = GameController::ChapterInfo(pack);
    const std::string levelNumber = std::to_string(level.GameLevelNumber());
    GameEvents::TextParameters shown;
    shown.Set("internet_status", GameConstants::IsInternetConnected ? "online" : "offline");
    shown.Set("music_status", OnOff(Preferences::IsMusicOn()));
    shown.Set("sfx_status", OnOff(Preferences::IsSoundOn()));
    shown.Set("level_num", levelNumber);
    shown.Set("game_type", currentGameType);
    shown.Set("coming_from", GameConstants::StartLevelFrom);
    shown.Set("chapter_info", chapterInfo);
    // The challenge id is added only during a challenge; other starts send the event without that
    // key.
    if (GameConstants::isChallengeModeActive) {
        shown.Set("challenge_id", controller.GetActiveChallengeID());
    }
    GameEvents::LogAnalyticsEvent("gameplay_screen_shown", shown);

    GameEvents::TextParameters started;
    started.Set("chapter_info", chapterInfo);
    started.Set("level_num", levelNumber);
    started.Set("game_type", currentGameType);
    GameEvents::LogAnalyticsEvent("level_started", started);
}

// Shows the tutorial word at the current counter on board and wheel. After the tutorial, or
// without a level, it changes nothing, so it can be called freely.
void LevelStarter::UpdateCellHighlights() {
    const LevelData* level = currentActiveLevel ? currentActiveLevel->Level() : nullptr;
    if (Preferences::IsTutorialCompleted() || level == nullptr) {
        return;
    }
    const std::vector<WordData>& words = level->Words();
    const int index = GameConstants::tutorialWordFoundCounter;
    // With three words, counters 0 to 2 each show a word; at 3 all are found and the last state
    // stays.
    if (index < 0 || index >= static_cast<int>(words.size())) {
        return;
    }
    const WordData& word = words[static_cast<std::size_t>(index)];
    GameConstants::currentTutorialWord = word;
    if (currentBoard != nullptr) {
        // Hiding comes first, as it covers the whole board and would undo the highlight if done
        // second.
        currentBoard->HideAllCells();
        currentBoard->HighlightCurrentWordCells(word);
    }
    if (LetterWheel* wheel = controller.LiveLetterWheel()) {
        wheel->AnimateTutorialhand(word);
    }
    GameEvents::UpdateTutorialStep();
}

void LevelStarter::SetupCurrentLevelExtraWords() {
    BonusWordList& bonusWords = controller.BonusWords();
    const LevelData* level = currentActiveLevel ? currentActiveLevel->Level() : nullptr;
    const LevelSaveData* progress = currentActiveLevel ? currentActiveLevel->Progress() : nullptr;
    // Without a level or its progress the list is emptied, so the previous level's bonus words do
    // not carry over.
    if (level == nullptr || progress == nullptr) {
        bonusWords.ClearLevel();
        return;
    }
    bonusWords.SetUpForLevel(*level, *progress);
}

// --- The next level ---

void LevelStarter::OnLevelCompletePlayNextClicked(bool chapterCompleted) {
    engine::Log::Debug(std::string(kTag) + "PlayNextLevel CLicked");
    if (!currentActiveLevel) {
        engine::Log::Debug(std::string(kTag) + "No level in play to go on from");
        return;
    }
    // A copy, because starting the next level assigns currentActiveLevel and would change a
    // reference to it midway.
    const ActiveLevel level = *currentActiveLevel;
    PlayNextLevel(level, chapterCompleted);
}

// Goes home when no level is left. The internet gate comes before the chapter check, so a stopped
// player is not sent into a download first.
void LevelStarter::PlayNextLevel(const ActiveLevel& level, bool chapterCompleted) {
    PackInfo* pack = nullptr;
    int index = 0;
    if (!GetNextLevel(level, pack, index)) {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Home();
        } else {
            engine::Log::Info(std::string(kTag) + "No screen manager to go home after the last level");
        }
        return;
    }
    const LevelData& next = pack->LevelDatas()[static_cast<std::size_t>(index)];
    if (NotConnectedToInternet(next.GameLevelNumber())) {
        return;
    }
    if (pack->CanLoadChapter()) {
        StartLevel(*pack, index, chapterCompleted);
        return;
    }
    // Both values wait here for OnPlayNextAfterDownloadCompleted, since the popup's callback
    // brings only whether it was cancelled.
    pendingLevelIndex = index;
    pendingChapterCompletedTran = chapterCompleted;
    GameConstants::AssetLoadingFrom = "loading_from_next_level";
    ShowDownloadingScreen(*pack, [this, life = controller.Token()](bool cancelled, const UIData&) {
        if (life.Alive()) {
            OnPlayNextAfterDownloadCompleted(cancelled);
        }
    });
}

void LevelStarter::OnPlayNextAfterDownloadCompleted(bool cancelled) {
    PackInfo* pack = PendingChapter();
    if (cancelled || pack == nullptr) {
        return;
    }
    StartLevel(*pack, pendingLevelIndex, pendingChapterCompletedTran);
}

// Use the two outputs only when the result is true; on false they may already hold this chapter
// and an index past its end.
bool LevelStarter::GetNextLevel(const ActiveLevel& level, PackInfo*& pack, int& levelIndex) {
    PackInfo* own = level.Pack();
    const LevelData* data = level.Level();
    if (own == nullptr || data == nullptr) {
        return false;
    }
    pack = own;
    // PackLevelNumber counts from 1, so it already is the 0-based index of the following level:
    // number 4 leads to index 4, the fifth level. In a chapter of 10, number 10 fails the size
    // check and the search moves on.
    levelIndex = data->PackLevelNumber();
    if (levelIndex < static_cast<int>(pack->LevelDatas().size())) {
        return true;
    }
    // A chapter without levels has nothing to play: the next one with levels follows.
    std::vector<PackInfo>& packs = controller.PackInfos();
    // The lower bound of -1 keeps the start at 0 or above; a smaller chapter index would turn into
    // a huge unsigned value and skip every chapter.
    for (std::size_t p = static_cast<std::size_t>(std::max(data->PackIndex(), -1) + 1); p < packs.size(); ++p) {
        if (!packs[p].LevelDatas().empty()) {
            pack = &packs[p];
            levelIndex = 0;
            return true;
        }
    }
    return false;
}

} // namespace PTQ
