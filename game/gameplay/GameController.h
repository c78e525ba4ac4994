#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "game/core/ActiveLevel.h"
#include "game/core/CategoryInfo.h"
#include "game/core/ExtraWordsData.h"
#include "game/save/ISaveable.h"
#include "game/core/GameplayRewardMultiplierData.h"
#include "game/core/LanguageType.h"
#include "game/core/LetterRevealFeature.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelSaveData.h"
#include "game/core/LevelTagCollection.h"
#include "game/core/MysteryGiftData.h"
#include "game/core/ObjectPool.h"
#include "game/core/ScratchCardRewards.h"
#include "game/core/SingletonComponent.h"
#include "game/core/UnlockState.h"
#include "game/core/WorkerThread.h"
#include "game/gameplay/GameplayViews.h"
#include "game/ui/UIData.h"

namespace engine {
class ParticleSystem;
}

namespace PTQ {

class CongratulatoryTextHandler;
class ExtraWords;
class LetterWheel;
class LoadExtraWordsWorker;
class SelectedLetters;
class WordBoard;
class WordBoardCell;
class WordBoardGrid;
class WordBoardList;
struct LevelTagData;

// The one gameplay controller of the "Game" scene. It owns the chapter and level catalogue of
// the language in force, the level in play and the per-level progress, the coin balance, the
// points, the last completed level and the powerup stocks, and the bonus-word dictionary built
// on the worker thread. Other parts read these and call it to grant or take coins and to ask
// whether a level or chapter is locked or completed. It sets up the boards and the letter wheel
// and hears the words spelled on the wheel. Main thread only.
// Its views (GameplayViews) are set where the scene is built, before it wakes.
class GameController : public SingletonComponent<GameController>, public ISaveable, public GameplayViews {
public:
    using LanguageType = Tormelin::Localization::LanguageType;
    using ClaimedCoins = LevelSaveData::FlagsByWord;

    // The authored catalogue: chapters in order (index 0 the tutorial chapter), the challenge
    // chapter and the files of every language.
    explicit GameController(LevelCatalogue catalogue);

    // The id of the controller's part of the saved record.
    std::string saveFileName = "save";
    static constexpr int SaveVersion = 2;
    static constexpr int maxStreak = 5;

    // Catalogue.
    std::vector<PackInfo>& PackInfos() { return catalogue.packInfos; }
    const std::vector<PackInfo>& PackInfos() const { return catalogue.packInfos; }
    PackInfo& ChallengePack() { return catalogue.challengePack; }
    int MaxLevelNumber() const { return catalogue.maxLevelNumber; }
    std::string SaveId() const override { return saveFileName; }

    // Progress and economy.
    const std::optional<ActiveLevel>& CurrentActiveLevel() const { return currentActiveLevel; }
    const std::optional<ActiveLevel>& LastPlayedLevel() const { return lastPlayedLevel; }
    int LastCompletedLevelNumber() const { return lastCompletedLevelNumber; }
    void SetLastCompletedLevelNumber(int value) { lastCompletedLevelNumber = value; }
    int ActiveChapterIndex() const;
    void SetActiveChapterIndex(int value);
    int Coins() const { return coins; }
    void SetCoins(int value);
    int GamePoints() const { return gamePoints; }
    int HintCount() const { return hintCount; }
    int FireworksCount() const { return fireworksCount; }
    int BullseyeCount() const { return bullseyeCount; }
    const std::string& CurrentGameType() const { return currentGameType; }
    bool IsLevelFinished() const { return isLevelFinished; }
    // The bullseye is waiting for the player to pick a cell.
    bool PlayerSelectingHint() const { return playerSelectingHint; }
    // Per-level progress by level id.
    std::map<std::string, LevelSaveData>& LevelSaveDatas() { return levelSaveDatas; }

    // Lookups and rules. A level is locked past the one after the last completed level, and
    // completed up to it; while challenge mode is on no level counts as completed.
    PackInfo& GetActivePackInfo();
    // The chapter holding the level numbered lvlNum, or nullptr.
    PackInfo* GetChapterName(int lvlNum);
    int GetLastLevelOfGame() const;
    const LevelTagData* GetLevelTagData(int level) const;
    bool IsLevelLocked(const LevelData& level) const;
    bool IsPackLocked(const PackInfo& pack) const;
    bool IsCategoryLocked(const CategoryInfo& category) const;
    bool IsLevelCompleted(const LevelData& level) const;
    bool IsAlreadyCompletedLevel(int levelNumber) const;
    bool IsPackCompleted(const PackInfo& pack) const;
    bool IsCategoryCompleted(const CategoryInfo& category) const;
    bool IsLastLevelInGameCompleted() const;
    bool IsLastLevel(const LevelData& level) const;
    void UpdateActivePackIndex();

    // Economy: none of these saves, refreshes the counter or raises an event; callers do.
    void GiveCoins(int amount);
    void DeductCoins(int coinPrice);
    // Grants and shows the new balance on the counter at once.
    void GiveCoinsIAP(int amount);

    // Remote-configuration values for the level-end screen and the mystery gift.
    bool ShouldShowRegularRewardMultiplier() const { return rewardMultiplierData.multiplierButton; }
    int GetRegularRewardMultiplier() const { return rewardMultiplierData.multiplier; }
    int GetMysteryGiftLevelNum();
    int NumToShowForMultiHint() const { return numToShowForMultiHint; }
    const LetterRevealFeature& GetLetterRevealFeature() const { return letterRevealFeature; }
    const ScratchCardRewards& GetScratchCardRewards() const { return scratchCardRewards; }

    // Bonus-word dictionary: absent until the first dictionary job of this controller is done;
    // after a language change the earlier language's words answer until the new ones are in.
    bool IsDictionaryLoaded() const { return allWords.has_value(); }
    // Case does not matter.
    bool IsDictionaryWord(std::string_view word) const;
    ExtraWordsData& GetExtraWordsData() { return extraWordsData; }
    // This level's bonus words as formed: true when first found here, false when found before.
    engine::OrderedMap<std::string, bool>& CurrentLevelExtraWords() { return currentLevelExtraWords; }

    // The board of the level type in play; nullptr when the scene has no board for it.
    WordBoard* CurrentBoard() const { return currentBoard; }
    // The last word the wheel handed on, as spelled.
    const std::string& LastSelectedWord() const { return lastSelectedWord; }

    // Carries the coins claimed before a language change over to the level's first coin word.
    void SaveInProgressClaimedCoins(ActiveLevel& level);
    // The claims waiting to be carried over; absent until a language change first sets them.
    const std::optional<ClaimedCoins>& PendingClaimedCoins() const { return claimedCoins; }

    // --- Level start (GameControllerLevelStart.cpp) ---
    void OnPlayClicked();
    void StartLevel(int gameLevelNumber);
    void StartLevel(PackInfo& pack, int levelIndex, bool chapterCompletedTransition);
    void StartLevel(PackInfo& pack, LevelData& level, bool chapterCompletedTransition);
    // True when the start is refused; the popup and the main screen are already shown.
    bool NotConnectedToInternet(int levelNumber);
    bool IsCurrentLevelAssetAvailable();
    // Opens "asset_download" for the chapter; the callback hears whether the player cancelled.
    void ShowDownloadingScreen(PackInfo& pack, std::function<void(bool cancelled, const UIData& result)> onClosed);
    engine::RoutineHandle PerformStartLevel(PackInfo& pack, LevelData& level, bool chapterCompletedTransition);
    // Sets the level up on the board of its type and on the wheel and makes it the level in play.
    void StartLevel(ActiveLevel level);
    void UpdateCellHighlights();
    void SetupCurrentLevelExtraWords();
    void CheckPowerupUnlockStatus(const ActiveLevel& level);
    int MinimumLengthWord() const { return minimumLengthWord; }

    // --- Word judging and board filling (GameControllerJudging.cpp) ---
    // The wheel's handler; public so tests and tools can hand words in as the wheel does.
    void OnWordSelected(const std::string& word);
    void FoundWord(ActiveLevel& level, const WordData& word);
    void FoundExtraWord(ActiveLevel& level, const std::string& word);
    void ShowWordOnBoard(ActiveLevel& level, const WordData& word, bool isPowerup);
    void ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& words, bool isPowerup);
    void AnimateLetterOnBoardFirst(ActiveLevel& level, const WordData& word, int letterIndex,
                                   std::string_view powerupType);
    void ShowLetterForHint(ActiveLevel& level, const WordData& word, int letterIndex,
                           std::string_view powerupType = {});
    std::vector<const WordData*> CheckForFoundWords(ActiveLevel& level, const WordData& word);
    bool CheckIsFoundWord(ActiveLevel& level, const WordData& word);
    void PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& word);
    void PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& word, int letterIndex);
    bool IsBoardComplete(const ActiveLevel& level) const;
    void CheckForLevelCompleted(ActiveLevel& level);
    bool IsAnimatingLetters() const { return runningLetterFlights > 0; }
    int IncorrectCounter() const { return incorrectCounter; }
    // Played when a new bonus word reaches the panel; may be absent.
    engine::ParticleSystem* extraWordParticle = nullptr;

    // --- Score, streak and praise (GameControllerScore.cpp) ---
    void UpdateScoreAndStreak(ActiveLevel& level);
    void ShowCongratulatoryText();
    void CheckAchievementsUnlock();
    int ConsecutiveWordsFormedCounter() const { return consecutiveWordsFormedCounter; }
    int CurrentStreak() const { return currentStreak; }
    int CurrentScore() const { return currentScore; }

    // --- Powerups (GameControllerPowerups.cpp) ---
    void UseHintPowerup();
    void UseFireworkPowerup();
    void UseBullseyePowerup();
    void EndPlayerSelectingHint();
    // The first child of the first blank cell in word order, or nullptr.
    engine::RectTransform* GetEmptyCellPosition();
    void OnWordGridCellClicked(int row, int col);
    void IncreasePowerup(std::string_view id, int count, bool fromPurchase, bool fromShop);
    void DecreasePowerup(std::string_view id, int count);
    void ShowMultiHint(ActiveLevel& level, int count);
    // The earliest open letter of the word, or -1.
    int GetHintIndex(const ActiveLevel& level, const WordData& word) const;
    bool IsFireworkLetterRevealActive() const { return isFireworkLetterRevealActive; }
    bool IsBullseyeAnimating() const { return isBullseyeAnimating; }

    // --- Letter-reveal aid (GameControllerLetterReveal.cpp) ---
    void SetupLetterRevealFeature();
    void CheckAndShowLetterRevealFeature();
    void ShowLetterRevealFeature();
    void StartLetterRevealRewardAd(const WordData& word, int letterIndex);
    void OnLetterRevealAdSuccess();
    void OnLetterRevealAdClosed();
    void ChangeLetterRevealCanvas();
    bool AlreadyShowingLetterReveal() const { return alreadyShowingLetterReveal; }
    bool ShouldShowLetterRevealFeature() const { return shouldShowLetterRevealFeature; }

    // --- Level completion (GameControllerCompletion.cpp) ---
    void ProcessLevelCompleteData(bool boardCompleted);
    void CompleteLevel(ActiveLevel& level);
    void CompleteTutorialLevel(ActiveLevel& level);
    void AddIntelligence(int value);
    void OnLevelCompletePlayNextClicked(bool chapterCompleted);
    void PlayNextLevel(const ActiveLevel& level, bool chapterCompleted);
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& pack, int& levelIndex);
    int CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;
    bool HasLevelCompleteCoinsAdded() const { return hasLevelCompleteCoinsAdded; }
    // The payload of the last "level_complete" or "tutorial_level_complete" showing.
    const std::vector<std::any>& LastCompletionPayload() const { return lastCompletionPayload; }
    // Credits a finished, unpaid level; the save manager runs this before it writes on a pause.
    void CreditFinishedLevelBeforeSave();

    // --- Saved record (GameControllerSave.cpp) ---
    // Null before the tutorial is finished, unless shouldIgnore asks for it anyway.
    nlohmann::ordered_json Save(bool shouldIgnore) override;
    bool LoadSave();
    std::optional<nlohmann::ordered_json> GetCurrentData(bool shouldIgnore);
    void ApplyData(const nlohmann::json& data);
    void DeleteEverything();
    void ChangeLastSavedLevel(int levelNumber);
    static int GetUnlockNumber(UnlockState state);
    static UnlockState GetUnlockState(int number);

private:
    // Where an active level sat in the catalogue, to find it again after a rebuild.
    struct Place {
        bool challenge = false;
        int packIndex = 0;
        int levelIndex = 0;
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shared by the controller's sources: debug lines, notices of services not there yet, and
    // the remote values and pages it asks for.
    static void Note(std::string_view line);
    static void Seam(std::string_view line);
    static int RemoteInt(std::string_view key);
    static bool RemoteBool(std::string_view key);
    static bool ExperimentActive(std::string_view key);
    static std::string ChapterInfo(const PackInfo& pack);
    static bool HasScreen(std::string_view id);

    void SetUpBoards();
    void SetUpLetterWheel();
    void SetUpPools();
    void OnSelectedLettersUpdated(const std::string& letters);
    void CreateLevelData(LanguageType language);
    void StartDictionary();
    void AdoptDictionary();
    void OnRemoteDataFetched();
    void OnProgressFetched();
    void OnLanguageChanged(LanguageType language);
    ClaimedCoins GetInProgressClaimedCoins();
    void SaveClaimedCoinsData();
    LevelData* FindLevel(int gameLevelNumber);
    std::optional<Place> PlaceOf(const std::optional<ActiveLevel>& level) const;
    std::optional<ActiveLevel> Resolve(const std::optional<Place>& place);

    // Level start.
    engine::Routine PerformStartLevelRoutine(PackInfo* pack, LevelData* level);
    void OnStartLevelAfterDownloadingCompleted(bool cancelled, const UIData& result);
    void OnPlayNextAfterDownloadCompleted(bool cancelled, const UIData& result);
    void CheckAndPlayMysteryReward(int levelNumber);
    void CheckAdUnlockStatus(int levelNumber);
    void SetMinimumLettersCount(const LevelData& level);
    void SetUpBoardFor(const ActiveLevel& level);
    void LogLevelStarted(const ActiveLevel& level);

    // Judging.
    void CheckTutorialWordMatch(const WordData* levelWord, const std::string& word);
    void CheckGameWordMatch(const WordData* levelWord, const std::string& word);
    void CheckChallengeWordMatch(const WordData* levelWord, const std::string& word);
    // The steps both checkers share: too short, then a board word. True when the word is judged.
    bool JudgedShortOrBoardWord(const WordData* levelWord, const std::string& word, bool challenge);
    void BreakRun();
    void LogIncorrectWord();
    void WrongWord();
    void TooShortWord(const std::string& word, bool challenge);
    bool IsFoundAlready(const LevelSaveData& progress, const std::string& word, const WordData* levelWord) const;
    // The first level word equal to the formed word ignoring case.
    const WordData* FindLevelWord(const LevelData& level, std::string_view word);
    // The word still belongs to the level in play (a flight outlives a level change).
    bool IsInPlay(const ActiveLevel& level) const;
    engine::Routine TutorialStepRoutine();
    engine::Routine AnimatingLettersToBoard(ActiveLevel level, WordData word);
    engine::Routine FlyLetterToCell(ActiveLevel level, WordBoard* board, engine::LifetimeToken boardLife,
                                    WordBoardCell* cell, std::string letter);
    engine::Routine AnimatingLettersToExtraWords(std::string word, bool firstOfGame);

    // Score.
    engine::Routine ShowCongratulatoryTextRoutine();
    void OnStreakUpdateCallback(int value, bool finished);
    // The case-folded words of the level judged last, so judging folds only the formed word.
    const LevelData* foldedWordsLevel = nullptr;
    std::string foldedWordsLevelId;
    std::vector<std::string> foldedLevelWords;

    // Whether the score counter's last animation reached its end; logged at completion.
    bool streakAnimationFinished = false;

    // Powerups.
    const WordData* ShowHint(const ActiveLevel& level, int& letterIndex) const;
    engine::Routine HintRevealRoutine(ActiveLevel level, const WordData* word, int letterIndex);
    engine::Routine StartFireworksEffect(ActiveLevel level, int count);
    engine::Routine FlyFireworkRocket(ActiveLevel level, const WordData* word, int letterIndex, bool isLast,
                                      engine::GameObject* rocket);
    engine::Routine ShowFireworkHint(ActiveLevel level, const WordData* word, int letterIndex, bool isLast);
    void ShowMultiHintForList(ActiveLevel& level, int count);
    bool HasFireworksTarget(const ActiveLevel& level, int count) const;
    void EndFireworks();
    engine::Routine DoBullseyePowerupAnimation(ActiveLevel level, const WordData* word, int letterIndex);
    void ShowLetterForTargetHint(const WordData& word, int letterIndex);
    void OnGridCellPicked(ActiveLevel& level, int row, int col);
    void OnListCellPicked(ActiveLevel& level, int row, int col);
    // Hands back what the button took for a use that revealed nothing.
    void RefundPowerupPress(std::string_view id, int stockTaken);
    bool IsLevelInPlay(const ActiveLevel& level) const;
    static bool IsWordFoundInProgress(const LevelSaveData& progress, const WordData& word);
    // The grid cell of a word's letter.
    static std::pair<int, int> LetterCell(const WordData& word, int letterIndex);

    // Letter reveal.
    engine::Routine LetterRevealRoutine(ActiveLevel level, const WordData* word, int letterIndex);
    void OnLetterRevealCellChanged();
    void RestoreSavedLetterReveal(ActiveLevel& level);
    const WordData* LetterRevealTargetWord(const ActiveLevel& level) const;
    static void ClearLetterRevealProgress(LevelSaveData& progress);

    // Completion.
    engine::Routine WaitAndCheckLevelComplete(ActiveLevel level);
    engine::Routine ShowLevelCompletePopup(std::vector<std::any> payload);
    engine::Routine ShowTutorialLevelCompletePopup(std::vector<std::any> payload);
    engine::Routine WaitForPraise();
    void LeaveGamePage();
    // The progress of a completed level is gone; nothing may keep pointing at it.
    void ForgetProgress(const LevelData& level);

    // Saved record.
    void OnApplicationPause(bool paused) override;
    // The save manager's pause write must see a finished level already paid for.
    void BeforePauseSave() override;
    void ParseSaveData(const nlohmann::json& node);
    int FindLastCompletedLevelNumber(const std::unordered_set<std::string>& completedIds) const;
    engine::Routine ClearNonExistingProgressLevelData();
    void StoreExtraWordsList();
    bool IsChallengeLevelId(const std::string& id) const;
    // The levels in play point into levelSaveDatas: after the map changes they must not dangle.
    void RebindActiveProgress();

    LevelCatalogue catalogue;

    std::map<std::string, LevelSaveData> levelSaveDatas;
    std::optional<ActiveLevel> currentActiveLevel;
    std::optional<ActiveLevel> lastPlayedLevel;
    int lastCompletedLevelNumber = 0;
    int activeChapterIndex = 0;
    int gamePoints = 0;
    int coins = 0;
    int hintCount = 0;
    int fireworksCount = 0;
    int bullseyeCount = 0;
    std::string currentGameType;
    bool isLevelFinished = false;
    bool playerSelectingHint = false;
    bool hasLevelCompleteCoinsAdded = false;
    bool isFireworkLetterRevealActive = false;
    bool isBullseyeAnimating = false;
    // Letter flights still running; "animating letters" while any is.
    int runningLetterFlights = 0;

    // Run, capped streak and score of the level in play.
    int consecutiveWordsFormedCounter = 0;
    int currentStreak = 0;
    int currentScore = 0;
    int minimumLengthWord = 90;

    // A start waiting for its chapter's art.
    PackInfo* pendingPackInfo = nullptr;
    int pendingLevelIndex = 0;
    bool pendingChapterCompletedTran = false;

    // Powerups: where the fireworks rockets leave from, and the stock the buttons took for the
    // hint or fireworks press in progress (none means it was paid in coins).
    engine::Vec2 fireworkStartPos{0.0f, 0.0f};
    int hintStockTaken = 0;
    int fireworksStockTaken = 0;

    // Letter-reveal aid.
    int incorrectCounter = 0;
    int targetIncorrectCounter = 0;
    int targetCountPerLevel = 0;
    int challengeLetterRevealShownCounter = 0;
    bool shouldShowLetterRevealFeature = false;
    bool alreadyShowingLetterReveal = false;
    const WordData* letterRevealWordData = nullptr;
    int letterRevealIndex = -1;
    int letterRevealClickedRow = -1;
    int letterRevealClickedCol = -1;

    engine::RoutineHandle levelCompleteCheck;
    engine::RoutineHandle praiseRoutine;
    std::vector<std::any> lastCompletionPayload;
    std::optional<ObjectPool> extraWordsPool;
    std::optional<ObjectPool> flyingTextPool;
    std::optional<ObjectPool> fireworkParticlePool;

    WordBoard* currentBoard = nullptr;
    // The views live in other objects, which a scene teardown may free first.
    engine::LifetimeToken letterWheelLife;
    engine::LifetimeToken selectedLettersLife;
    std::string lastSelectedWord;

    std::shared_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;
    std::unique_ptr<WorkerThread> dictionaryThread;
    // Superseded jobs, asked to stop and joined as soon as they have.
    std::vector<std::unique_ptr<WorkerThread>> retiredDictionaryThreads;
    std::optional<std::unordered_set<std::string>> allWords;
    ExtraWordsData extraWordsData;
    engine::OrderedMap<std::string, bool> currentLevelExtraWords;
    std::optional<ClaimedCoins> claimedCoins;

    LevelTagCollection levelTag;
    LetterRevealFeature letterRevealFeature;
    ScratchCardRewards scratchCardRewards;
    GameplayRewardMultiplierData rewardMultiplierData;
    MysteryGiftData mysteryGiftData;
    bool mysteryGiftDataRead = false;
    int numToShowForMultiHint = 5;
};

} // namespace PTQ
