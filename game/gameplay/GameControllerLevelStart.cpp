#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/ui/ParticleSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

bool HasPopup(std::string_view id) {
    const PopupManager* popups = PopupManager::Instance();
    return popups != nullptr && popups->HasPopup(id);
}

void ShowScreen(std::string_view id, UIData data = std::nullopt) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(id, std::move(data));
        return;
    }
    engine::Log::Info(fmt::format("{}No screen manager to show \"{}\"", kTag, id));
}

} // namespace

void GameController::OnPlayClicked() {
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    Note(fmt::format("OnPlayClicked:::{} LastCompletedLevelNumber:{}", tutorialCompleted, lastCompletedLevelNumber));
    if (!tutorialCompleted) {
        lastCompletedLevelNumber = -1;
    }
    // Past the last level of the game the last one is played again.
    const int last = GetLastLevelOfGame();
    StartLevel(lastCompletedLevelNumber >= last ? last : lastCompletedLevelNumber + 1);
}

void GameController::StartLevel(int gameLevelNumber) {
    for (PackInfo& pack : catalogue.packInfos) {
        std::vector<LevelData>& levels = pack.LevelDatas();
        if (levels.empty() || levels.back().GameLevelNumber() < gameLevelNumber) {
            continue;
        }
        const int index = gameLevelNumber - levels.front().GameLevelNumber();
        if (index < 0) {
            break;
        }
        if (pack.CanLoadChapter()) {
            PerformStartLevel(pack, levels[static_cast<std::size_t>(index)], false);
            return;
        }
        pendingLevelIndex = index;
        ShowDownloadingScreen(pack, [this, life = Token()](bool cancelled, const UIData& result) {
            if (life.Alive()) {
                OnStartLevelAfterDownloadingCompleted(cancelled, result);
            }
        });
        return;
    }
    Note(fmt::format("No chapter holds level {}", gameLevelNumber));
}

void GameController::OnStartLevelAfterDownloadingCompleted(bool cancelled, const UIData&) {
    if (cancelled || pendingPackInfo == nullptr) {
        return;
    }
    Note("OnDownloadComplete Callback");
    std::vector<LevelData>& levels = pendingPackInfo->LevelDatas();
    if (pendingLevelIndex < 0 || pendingLevelIndex >= static_cast<int>(levels.size())) {
        return;
    }
    PerformStartLevel(*pendingPackInfo, levels[static_cast<std::size_t>(pendingLevelIndex)], false);
}

void GameController::StartLevel(PackInfo& pack, int levelIndex, bool chapterCompletedTransition) {
    std::vector<LevelData>& levels = pack.LevelDatas();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        Note(fmt::format("No level {} in chapter {}", levelIndex, pack.packName));
        return;
    }
    PerformStartLevel(pack, levels[static_cast<std::size_t>(levelIndex)], chapterCompletedTransition);
}

void GameController::StartLevel(PackInfo& pack, LevelData& level, bool chapterCompletedTransition) {
    PerformStartLevel(pack, level, chapterCompletedTransition);
}

bool GameController::NotConnectedToInternet(int levelNumber) {
    Note(fmt::format("CheckingNoInternetForLevel:{}", levelNumber));
    const int fromLevel = RemoteInt("allow_without_internet_from_level");
    const bool allowWithoutInternet = RemoteBool("allow_without_internet");
    if (!Preferences::IsTutorialCompleted() || levelNumber < fromLevel || GameConstants::IsInternetConnected) {
        return false;
    }
    Note(fmt::format("allowWithoutInternet:{}", allowWithoutInternet));
    if (allowWithoutInternet) {
        return false;
    }
    Note("No Internet Connection Found");
    GameEvents::ShowNoInternetPopup();
    ShowScreen(ScreenIDs::mainScreenID);
    return true;
}

bool GameController::IsCurrentLevelAssetAvailable() {
    const PackInfo* pack = GetChapterName(lastCompletedLevelNumber + 1);
    return pack == nullptr || pack->CanLoadChapter();
}

void GameController::ShowDownloadingScreen(PackInfo& pack,
                                           std::function<void(bool cancelled, const UIData& result)> onClosed) {
    pendingPackInfo = &pack;
    if (!HasPopup(PopupIDs::assetProgressPopup)) {
        Seam(fmt::format("No \"{}\" popup to fetch the art of {}; the level does not start",
                         PopupIDs::assetProgressPopup, pack.packName));
        return;
    }
    PopupManager::Instance()->Show(PopupIDs::assetProgressPopup, UIData{std::vector<std::any>{&pack}},
                                   std::move(onClosed));
}

engine::RoutineHandle GameController::PerformStartLevel(PackInfo& pack, LevelData& level, bool) {
    return StartRoutine(PerformStartLevelRoutine(&pack, &level));
}

engine::Routine GameController::PerformStartLevelRoutine(PackInfo* pack, LevelData* level) {
    GameConstants::isMysteryGiftCheckFinished = false;
    CheckAndPlayMysteryReward(level->GameLevelNumber());
    if (!GameConstants::isMysteryGiftCheckFinished) {
        // The catalogue may be rebuilt while the gift shows: find the level again afterwards.
        const std::optional<Place> place = PlaceOf(ActiveLevel{pack, level, nullptr});
        co_await engine::WaitWhile([] { return !GameConstants::isMysteryGiftCheckFinished; });
        const std::optional<ActiveLevel> found = Resolve(place);
        if (!found) {
            co_return;
        }
        pack = found->packInfo;
        level = found->levelData;
    }
    const int number = level->GameLevelNumber();
    if (NotConnectedToInternet(number)) {
        co_return;
    }
    LevelSaveData& progress = levelSaveDatas.try_emplace(level->Id(), *level).first->second;
    // Saved progress comes from old saves and the cloud: fit it before anything indexes it.
    progress.RepairAgainst(*level);
    ActiveLevel active{pack, level, &progress};
    SaveInProgressClaimedCoins(active);
    consecutiveWordsFormedCounter = 0;
    currentStreak = 0;
    currentScore = progress.currentScore;
    StartLevel(active);
    GameEvents::BreakStreak();
    GameEvents::UpdateStreakValue(currentScore);
    CheckAdUnlockStatus(number);
    CheckPowerupUnlockStatus(active);
    ShowScreen(ScreenIDs::gameScreenID, UIData{std::vector<std::any>{true}});
}

void GameController::CheckAndPlayMysteryReward(int levelNumber) {
    const bool giftDue = ExperimentActive("mystery_gift_experiment") && levelNumber == mysteryGiftData.levelNumber &&
                         !Preferences::HasMysteryGiftClaimed(levelNumber) && lastCompletedLevelNumber < levelNumber;
    if (!giftDue) {
        GameConstants::isMysteryGiftCheckFinished = true;
        return;
    }
    if (!HasScreen(ScreenIDs::mysterGiftScreenID)) {
        Seam(fmt::format("No \"{}\" page for the gift of level {}", ScreenIDs::mysterGiftScreenID, levelNumber));
        GameConstants::isMysteryGiftCheckFinished = true;
        return;
    }
    ShowScreen(ScreenIDs::mysterGiftScreenID, UIData{std::vector<std::any>{mysteryGiftData}});
}

void GameController::CheckAdUnlockStatus(int levelNumber) {
    if (!Preferences::HasInterstitialUnlocked() && levelNumber >= RemoteInt("interstitial_unlock_level")) {
        Preferences::SetHasInterstitialUnlocked(true);
    }
}

void GameController::StartLevel(ActiveLevel level) {
    if (level.packInfo == nullptr || level.levelData == nullptr) {
        engine::Log::Error(std::string(kTag) + "A level start needs a chapter and a level");
        return;
    }
    const PackInfo& pack = *level.packInfo;
    const LevelData& data = *level.levelData;
    if (level.levelSaveData != nullptr) {
        // Also fits the coin claims carried over from a language change.
        level.levelSaveData->RepairAgainst(data);
    }
    // A check still pending for the level left must not judge this one.
    StopRoutine(levelCompleteCheck);

    GameEvents::SwitchBackground(pack.packName, pack.bgPrefab);
    const bool challenge = GameConstants::isChallengeModeActive;
    if (!challenge) {
        GameConstants::hasChallengeRetryUsed = false;
    }
    currentActiveLevel = level;
    if (!challenge) {
        lastPlayedLevel = level;
    }
    SetUpBoardFor(level);

    alreadyShowingLetterReveal = false;
    SetupLetterRevealFeature();
    if (extraWordParticle != nullptr) {
        extraWordParticle->Stop();
    }
    if (flyingTextPool) {
        flyingTextPool->ReturnAllObjectsToPool();
    }
    if (fireworkParticlePool) {
        fireworkParticlePool->ReturnAllObjectsToPool();
    }
    SetMinimumLettersCount(data);
    GameEvents::UpdateStreakValue(0);

    const bool replay = IsAlreadyCompletedLevel(data.GameLevelNumber());
    GameConstants::isReplayingLevel = replay;
    if (extraWords != nullptr) {
        extraWords->SetNumExtraWordsFound(level.levelSaveData != nullptr ? level.levelSaveData->extraWords : 0);
    }

    isLevelFinished = false;
    hasLevelCompleteCoinsAdded = false;
    if (letterWheel != nullptr && letterWheelLife.Alive()) {
        letterWheel->Setup(level);
    }
    if (currentBoard != nullptr) {
        currentBoard->SetInteractableCells(false);
    }

    if (Preferences::IsTutorialCompleted()) {
        if (challenge) {
            currentGameType = "challenge";
        } else if (replay) {
            currentGameType = "replay";
            GameConstants::selectedPack = level.packInfo;
        } else {
            currentGameType = "regular";
            if (data.LevelIndex() == 0) {
                Preferences::SetIsChapterStreakRunning(true);
                Preferences::SetIsChapterPowerupStreakRunning(true);
            }
        }
    } else {
        GameConstants::tutorialWordFoundCounter = 0;
        currentGameType = "tutorial";
        UpdateCellHighlights();
    }

    LogLevelStarted(level);
    EndPlayerSelectingHint();
    UpdateActivePackIndex();
    SetupCurrentLevelExtraWords();
}

void GameController::SetUpBoardFor(const ActiveLevel& level) {
    const bool listLevel = level.levelData->LevelType() == LevelData::Type::List;
    WordBoard* board = listLevel ? static_cast<WordBoard*>(wordBoardList) : wordBoardGrid;
    WordBoard* other = listLevel ? static_cast<WordBoard*>(wordBoardGrid) : wordBoardList;
    if (board != nullptr) {
        board->Setup(level);
    } else {
        engine::Log::Error(fmt::format("{}No {} board in the scene for level {}", kTag, listLevel ? "list" : "grid",
                                       level.levelData->Id()));
    }
    if (other != nullptr) {
        other->Clear();
    }
    currentBoard = board;
}

void GameController::SetMinimumLettersCount(const LevelData& level) {
    minimumLengthWord = 90;
    for (const WordData& word : level.Words()) {
        minimumLengthWord = std::min(minimumLengthWord, static_cast<int>(word.LetterCount()));
    }
}

void GameController::LogLevelStarted(const ActiveLevel& level) {
    const std::string chapterInfo = ChapterInfo(*level.packInfo);
    const std::string levelNumber = std::to_string(level.levelData->GameLevelNumber());
    GameEvents::TextParameters shown;
    shown.Set("internet_status", GameConstants::IsInternetConnected ? "online" : "offline");
    shown.Set("music_status", OnOff(Preferences::IsMusicOn()));
    shown.Set("sfx_status", OnOff(Preferences::IsSoundOn()));
    shown.Set("level_num", levelNumber);
    shown.Set("game_type", currentGameType);
    shown.Set("coming_from", GameConstants::StartLevelFrom);
    shown.Set("chapter_info", chapterInfo);
    GameEvents::LogAnalyticsEvent("gameplay_screen_shown", shown);

    GameEvents::TextParameters started;
    started.Set("chapter_info", chapterInfo);
    started.Set("level_num", levelNumber);
    started.Set("game_type", currentGameType);
    GameEvents::LogAnalyticsEvent("level_started", started);
}

void GameController::UpdateCellHighlights() {
    if (Preferences::IsTutorialCompleted() || !currentActiveLevel || currentActiveLevel->levelData == nullptr) {
        return;
    }
    const std::vector<WordData>& words = currentActiveLevel->levelData->Words();
    const int index = GameConstants::tutorialWordFoundCounter;
    if (index < 0 || index >= static_cast<int>(words.size())) {
        return;
    }
    const WordData& word = words[static_cast<std::size_t>(index)];
    GameConstants::currentTutorialWord = word;
    if (currentBoard != nullptr) {
        currentBoard->HideAllCells();
        currentBoard->HighlightCurrentWordCells(word);
    }
    if (letterWheel != nullptr && letterWheelLife.Alive()) {
        letterWheel->AnimateTutorialhand(word);
    }
    GameEvents::UpdateTutorialStep();
}

void GameController::SetupCurrentLevelExtraWords() {
    currentLevelExtraWords.Clear();
    if (!currentActiveLevel || currentActiveLevel->levelSaveData == nullptr ||
        currentActiveLevel->levelData == nullptr) {
        return;
    }
    const LevelData& level = *currentActiveLevel->levelData;
    for (const std::string& word : currentActiveLevel->levelSaveData->foundWords) {
        // Board words found on an earlier visit go into the bonus-word list too.
        if (!extraWordsData.ContainsWord(word)) {
            extraWordsData.AddWord(word);
        }
        if (level.GetLevelWordData(word) == nullptr) {
            currentLevelExtraWords.Set(word, true);
        }
    }
}

void GameController::CheckPowerupUnlockStatus(const ActiveLevel& level) {
    if (level.levelData == nullptr) {
        return;
    }
    const int number = level.levelData->GameLevelNumber();
    Note(fmt::format("levelNum:::{}", number));
    if (Preferences::HintUnlockState() == UnlockState::Lock && number >= GameConstants::HintShuffleUnlockLevel) {
        Preferences::SetHintUnlockState(UnlockState::Unlocked);
        Preferences::SetShuffleUnlockState(UnlockState::Unlocked);
        Note(fmt::format("hint:: unlocked:{}", number));
    }
    // One gift per start: the fireworks wait for the next start when the bullseye unlocks.
    if (Preferences::BullsEyeUnlockState() == UnlockState::Lock && number >= RemoteInt("bullseye_unlock_level")) {
        Preferences::SetBullsEyeUnlockState(UnlockState::Unlocked);
        IncreasePowerup("bullseye", RemoteInt("bullseye_reward_onUnlock"), false, false);
        PowerupCollectionData tally = Preferences::PowerupDBData();
        ++tally.bullseyeRewardedGameplay;
        Preferences::SetPowerupDBData(tally);
        Note(fmt::format("bullseye:: unlocked:{}", number));
        return;
    }
    if (Preferences::FireworksUnlockState() == UnlockState::Lock && number >= RemoteInt("fireworks_unlock_level")) {
        Preferences::SetFireworksUnlockState(UnlockState::Unlocked);
        IncreasePowerup("fireworks", RemoteInt("fireworks_reward_onUnlock"), false, false);
        PowerupCollectionData tally = Preferences::PowerupDBData();
        ++tally.fireworksRewardedGameplay;
        Preferences::SetPowerupDBData(tally);
        Note(fmt::format("fireworks:: unlocked:{}", number));
    }
}

} // namespace PTQ
