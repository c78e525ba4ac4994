#pragma once
#include <functional>
#include <optional>
#include <string>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/ActiveLevel.h"
#include "game/core/MysteryGiftData.h"
#include "game/ui/UIData.h"

namespace PTQ {

class GameController;
class LevelData;
class PackInfo;
class RemoteConfigInitialize;
class WordBoard;

// Every start of a level, chosen on the main screen, in the level list, after a level end or as
// a challenge: the waits that may come first (the chapter's art, the mystery gift, the
// no-internet gate), then the level set up on its board and the wheel as the level in play.
// Keeps the level in play, the last one played outside a challenge and the board in use.
class LevelStarter {
public:
    explicit LevelStarter(GameController& controller);

    void ReadRemoteValues(const RemoteConfigInitialize& config);
    // Whichever board the scene has becomes the one in use, the list board first.
    void SetUpBoards();

    const std::optional<ActiveLevel>& CurrentActiveLevel() const { return currentActiveLevel; }
    const std::optional<ActiveLevel>& LastPlayedLevel() const { return lastPlayedLevel; }
    WordBoard* CurrentBoard() const { return currentBoard; }
    const std::string& CurrentGameType() const { return currentGameType; }
    int LevelStartCount() const { return levelStartCount; }
    // The catalogue was built again in another language: the levels held are those now at the
    // same places.
    void FollowRebuiltCatalogue();

    void OnPlayClicked();
    void StartLevel(int gameLevelNumber);
    void StartLevel(PackInfo& pack, int levelIndex, bool chapterCompletedTransition);
    bool NotConnectedToInternet(int levelNumber);
    bool IsCurrentLevelAssetAvailable();
    void ShowDownloadingScreen(PackInfo& pack, std::function<void(bool cancelled, const UIData& result)> onClosed);
    engine::RoutineHandle PerformStartLevel(PackInfo& pack, LevelData& level);
    void StartLevel(const ActiveLevel& level);
    void UpdateCellHighlights();
    void SetupCurrentLevelExtraWords();
    int GetMysteryGiftLevelNum();

    void OnLevelCompletePlayNextClicked(bool chapterCompleted);
    void PlayNextLevel(const ActiveLevel& level, bool chapterCompleted);
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& pack, int& levelIndex);

private:
    engine::Routine PerformStartLevelRoutine(ActiveLevel level);
    void OnStartLevelAfterDownloadingCompleted(bool cancelled);
    void OnPlayNextAfterDownloadCompleted(bool cancelled);
    // The chapter a start waits for, or nullptr.
    PackInfo* PendingChapter();
    void CheckAndPlayMysteryReward(int levelNumber);
    static void CheckAdUnlockStatus(int levelNumber);
    void SetUpBoardFor(const ActiveLevel& level, const LevelData& data);
    void LogLevelStarted(const PackInfo& pack, const LevelData& level) const;

    GameController& controller;
    std::optional<ActiveLevel> currentActiveLevel;
    std::optional<ActiveLevel> lastPlayedLevel;
    WordBoard* currentBoard = nullptr;
    std::string currentGameType;
    int levelStartCount = 0;
    // A start waiting for its chapter's art: the chapter's index, the level in it, and whether
    // the start follows a chapter's completion.
    int pendingChapterIndex = -1;
    int pendingLevelIndex = 0;
    bool pendingChapterCompletedTran = false;
    MysteryGiftData mysteryGiftData;
    bool mysteryGiftDataRead = false;
};

} // namespace PTQ
