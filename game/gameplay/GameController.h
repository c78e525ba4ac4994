#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/challenge/ChallengeState.h"
#include "game/core/ActiveLevel.h"
#include "game/core/LanguageType.h"
#include "game/core/LevelSaveData.h"
#include "game/core/LevelSource.h"
#include "game/core/SingletonComponent.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/GameplayViews.h"
#include "game/save/ISaveable.h"
#include "game/ui/UIData.h"

namespace engine {
class AssetBundle;
class RectTransform;
}

namespace PTQ {

class BoardFiller;
class ChallengeFlow;
class BonusWordList;
class CoinWallet;
class DictionaryLoader;
class LetterRevealAid;
class LevelCatalogue;
class LevelCompletion;
class LetterWheel;
class LevelData;
class LevelStarter;
class PackInfo;
class Powerups;
class ProgressRecord;
class SelectedLetters;
class StreakPanelState;
class WordBoard;
class WordData;
class WordJudge;
struct CategoryInfo;
struct ChallengeCompletePayload;
struct ChallengeTriggerData;
struct ExtraWordsData;
struct LetterRevealFeature;
struct LevelCompletePayload;
struct LevelTagCollection;
struct LevelTagData;
struct ScratchCardRewards;
struct TutorialCompletePayload;

// The one gameplay controller of the "Game" scene. It owns the chapter and level catalogue of
// the language in force, the per-level progress, the points and the last completed level; its
// parts own the rest (coins, powerups, the letter-reveal aid, judging with the score, board
// filling, level start and completion, the saved record, the bonus words and the dictionary)
// and the controller hands each call on to the part that does it. Other parts of the game read
// these values and call it to start levels, grant or take coins and powerups, and ask whether
// a level or chapter is locked or completed. Main thread only.
// Its views (GameplayViews) are set where the scene is built, before it wakes.
class GameController : public SingletonComponent<GameController>,
                       public ISaveable,
                       public LevelSource,
                       public GameplayViews {
public:
    using LanguageType = Tormelin::Localization::LanguageType;
    using ClaimedCoins = LevelSaveData::FlagsByWord;

    // The authored catalogue: chapters in order (index 0 the tutorial chapter), the challenge
    // chapter and the files of every language.
    explicit GameController(LevelCatalogue catalogue);
    ~GameController() override;

    // The id of the controller's part of the saved record.
    std::string saveFileName = "save";
    static constexpr int kSaveVersion = 2;
    static constexpr int kMaxStreak = 5;

    // Catalogue.
    std::vector<PackInfo>& PackInfos();
    const std::vector<PackInfo>& PackInfos() const;
    PackInfo& ChallengePack();
    const PackInfo& ChallengePack() const;
    int MaxLevelNumber() const;
    std::string SaveId() const override { return saveFileName; }
    // The level as the level in play names it: by its place in this catalogue.
    ActiveLevel ActiveLevelFor(const PackInfo& pack, const LevelData& level);
    // The chapter's tag in analytics: its number and name.
    static std::string ChapterInfo(const PackInfo& pack);

    // Progress and economy.
    const std::optional<ActiveLevel>& CurrentActiveLevel() const;
    const std::optional<ActiveLevel>& LastPlayedLevel() const;
    // How many level starts there have been: a routine that may outlive its level notes this
    // when it begins, for the test below.
    int LevelStartCount() const;
    // The level is still the one in play since the same start, with its progress: it was neither
    // left nor completed.
    bool IsLevelInPlay(const ActiveLevel& level, int startCount) const;
    int LastCompletedLevelNumber() const { return lastCompletedLevelNumber; }
    void SetLastCompletedLevelNumber(int value) { lastCompletedLevelNumber = value; }
    int ActiveChapterIndex() const;
    void SetActiveChapterIndex(int value);
    int Coins() const;
    void SetCoins(int value);
    int GamePoints() const { return gamePoints; }
    void SetGamePoints(int value) { gamePoints = value; }
    int HintCount() const;
    int FireworksCount() const;
    int BullseyeCount() const;
    const std::string& CurrentGameType() const;
    bool IsLevelFinished() const;
    // The bullseye is waiting for the player to pick a cell.
    bool PlayerSelectingHint() const;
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
    bool ShouldShowRegularRewardMultiplier() const;
    int GetRegularRewardMultiplier() const;
    int GetMysteryGiftLevelNum();
    int NumToShowForMultiHint() const;
    const LetterRevealFeature& GetLetterRevealFeature() const;
    const ScratchCardRewards& GetScratchCardRewards() const;

    // Bonus-word dictionary: absent until the first dictionary job of this controller is done;
    // after a language change the earlier language's words answer until the new ones are in.
    bool IsDictionaryLoaded() const;
    // Case does not matter.
    bool IsDictionaryWord(std::string_view word) const;
    ExtraWordsData& GetExtraWordsData();
    // This level's bonus words as formed: true when first found here, false when found before.
    engine::OrderedMap<std::string, bool>& CurrentLevelExtraWords();

    // The board of the level type in play; nullptr when the scene has no board for it.
    WordBoard* CurrentBoard() const;
    // The last word the wheel handed on, as spelled.
    const std::string& LastSelectedWord() const { return lastSelectedWord; }
    // The views that live in other objects, or nullptr once a scene teardown has freed them.
    SelectedLetters* LiveSelectedLetters() const;
    LetterWheel* LiveLetterWheel() const;
    // The scene's points widget, wired where the scene is built; the level end waits while its
    // panel is out. Without one (or once it is gone) nothing is waited for.
    void SetStreakUI(const StreakPanelState* widget, engine::LifetimeToken life);
    bool IsStreakPanelActive() const;

    // Carries the coins claimed before a language change over to the level's first coin word.
    void SaveInProgressClaimedCoins(const ActiveLevel& level);
    // The claims waiting to be carried over; absent until a language change first sets them.
    const std::optional<ClaimedCoins>& PendingClaimedCoins() const { return claimedCoins; }
    // A completed level has nothing left to carry the claims to.
    void ForgetPendingClaimedCoins() { claimedCoins = ClaimedCoins{}; }

    // Chapter art: a delivered pack's art goes to every chapter naming it, the active chapter
    // first; nothing happens for a pack no chapter names.
    void UpdateAssetBundleOnPack(const std::string& bundlePackName, std::shared_ptr<engine::AssetBundle> bundle);
    void OnAssetUnloaded();

    // Level start.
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
    void StartLevel(const ActiveLevel& level);
    void UpdateCellHighlights();
    void SetupCurrentLevelExtraWords();
    void CheckPowerupUnlockStatus(const ActiveLevel& level);
    int MinimumLengthWord() const;

    // Word judging and board filling.
    // The wheel's handler; public so tests and tools can hand words in as the wheel does.
    void OnWordSelected(const std::string& word);
    void FoundWord(const ActiveLevel& level, const WordData& word);
    void FoundExtraWord(const ActiveLevel& level, const std::string& word);
    void ShowWordOnBoard(const ActiveLevel& level, const WordData& word, bool isPowerup);
    void ShowWordsOnBoard(const ActiveLevel& level, const std::vector<const WordData*>& words, bool isPowerup);
    void AnimateLetterOnBoardFirst(const ActiveLevel& level, const WordData& word, int letterIndex,
                                   std::string_view powerupType);
    void ShowLetterForHint(const ActiveLevel& level, const WordData& word, int letterIndex,
                           std::string_view powerupType = {});
    std::vector<const WordData*> CheckForFoundWords(const ActiveLevel& level, const WordData& word);
    bool CheckIsFoundWord(const ActiveLevel& level, const WordData& word);
    void PlaceWordOnCharacterGrid(const ActiveLevel& level, const WordData& word);
    void PlaceLetterOnCharacterGrid(const ActiveLevel& level, const WordData& word, int letterIndex);
    bool IsBoardComplete(const ActiveLevel& level) const;
    void CheckForLevelCompleted(const ActiveLevel& level);
    bool IsAnimatingLetters() const;
    int IncorrectCounter() const;

    // Score, streak and praise.
    void UpdateScoreAndStreak(const ActiveLevel& level);
    void ShowCongratulatoryText();
    void CheckAchievementsUnlock();
    int ConsecutiveWordsFormedCounter() const;
    int CurrentStreak() const;
    int CurrentScore() const;

    // Powerups.
    void UseHintPowerup();
    void UseFireworkPowerup();
    void UseBullseyePowerup();
    void EndPlayerSelectingHint();
    // The first child of the first blank cell in word order, or nullptr.
    engine::RectTransform* GetEmptyCellPosition();
    void OnWordGridCellClicked(int row, int col);
    void IncreasePowerup(std::string_view id, int count, bool fromPurchase, bool fromShop);
    void DecreasePowerup(std::string_view id, int count);
    void ShowMultiHint(const ActiveLevel& level, int count);
    // The earliest open letter of the word, or -1.
    int GetHintIndex(const ActiveLevel& level, const WordData& word) const;
    bool IsFireworkLetterRevealActive() const;
    bool IsBullseyeAnimating() const;

    // Letter-reveal aid.
    void SetupLetterRevealFeature();
    void CheckAndShowLetterRevealFeature();
    void ShowLetterRevealFeature();
    void StartLetterRevealRewardAd(const WordData& word, int letterIndex);
    void OnLetterRevealAdSuccess();
    void OnLetterRevealAdClosed();
    void ChangeLetterRevealCanvas();
    bool AlreadyShowingLetterReveal() const;
    bool ShouldShowLetterRevealFeature() const;

    // Level completion and the next level.
    void ProcessLevelCompleteData(bool boardCompleted);
    void CompleteLevel(const ActiveLevel& level);
    void CompleteTutorialLevel(const ActiveLevel& level);
    void AddIntelligence(int value);
    void OnLevelCompletePlayNextClicked(bool chapterCompleted);
    void PlayNextLevel(const ActiveLevel& level, bool chapterCompleted);
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& pack, int& levelIndex);
    int CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;
    bool HasLevelCompleteCoinsAdded() const;
    // What the last "level_complete" and "tutorial_level_complete" showings were given; only the
    // one shown last is set.
    const std::optional<LevelCompletePayload>& LastLevelCompletePayload() const;
    const std::optional<TutorialCompletePayload>& LastTutorialCompletePayload() const;
    // Credits a finished, unpaid level; the save manager runs this before it writes on a pause.
    void CreditFinishedLevelBeforeSave();

    // Timed challenge. The configuration, for the clock and the end page.
    const ChallengeTriggerData& GetChallengeTriggerData() const;
    int GetActiveChallengeIndex() const;
    // The challenge chosen at the last trigger; empty before any.
    const std::string& GetActiveChallengeID() const;
    int GetChallengeResumeTimer() const;
    int ChallengeMaxContinue() const;
    bool IsPowerplayModeEnabled() const;
    bool IsCoinsPowerplayAllowed() const;
    // The running attempt was started with its power play.
    bool IsPowerplayModeSelected() const;
    bool IsCoinsPowerplaySelected() const;
    // From the offer and the end page's retry: a new attempt on an empty board.
    void StartChallengeLevel(bool hasSelectedPowerplay);
    void CompleteChallengeLevel(const ActiveLevel& level);
    // Every caller pays: saveData true.
    ChallengeCompletePayload GetChallengeCompleteData(bool saveData);

    // Saved record.
    // Null before the tutorial is finished, unless shouldIgnore asks for it anyway.
    nlohmann::ordered_json Save(bool shouldIgnore) override;
    bool LoadSave();
    std::optional<nlohmann::ordered_json> GetCurrentData(bool shouldIgnore);
    void ApplyData(const nlohmann::json& data);
    void DeleteEverything();
    void ChangeLastSavedLevel(int levelNumber);
    static int GetUnlockNumber(UnlockState state);
    static UnlockState GetUnlockState(int number);

    // The controller's parts, for one another; the rest of the game calls the operations above.
    CoinWallet& Wallet() { return *wallet; }
    Powerups& PowerupStocks() { return *powerups; }
    LetterRevealAid& RevealAid() { return *letterReveal; }
    WordJudge& Judge() { return *judge; }
    BoardFiller& Filler() { return *filler; }
    LevelStarter& Starter() { return *starter; }
    LevelCompletion& Completion() { return *completion; }
    ProgressRecord& Record() { return *record; }
    ChallengeFlow& Challenge() { return *challenge; }
    BonusWordList& BonusWords() { return *bonusWords; }
    DictionaryLoader& Dictionary() { return *dictionary; }

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The save manager's pause write must see a finished level already paid for.
    void BeforePauseSave() override;

    PackInfo* FindChapter(int chapterIndex) override;
    LevelData* FindLevel(int chapterIndex, int levelIndex) override;
    LevelSaveData* FindProgress(const std::string& levelId) override;
    engine::LifetimeToken SourceLife() const override { return Token(); }

    engine::Routine UnpackAssetbundleData(std::string bundlePackName, std::shared_ptr<engine::AssetBundle> bundle);
    void SetUpLetterWheel();
    void OnSelectedLettersUpdated(const std::string& letters);
    void CreateLevelData(LanguageType language);
    void OnRemoteDataFetched();
    void OnProgressFetched();
    void OnLanguageChanged(LanguageType language);
    void OnChallengeLevelCompleted(ChallengeState state);
    LevelData* FindLevelNumbered(int gameLevelNumber);
    ClaimedCoins GetInProgressClaimedCoins();
    void SaveClaimedCoinsData();

    std::unique_ptr<LevelCatalogue> catalogue;
    std::map<std::string, LevelSaveData> levelSaveDatas;
    int lastCompletedLevelNumber = 0;
    int activeChapterIndex = 0;
    int gamePoints = 0;
    std::optional<ClaimedCoins> claimedCoins;
    std::unique_ptr<LevelTagCollection> levelTag;
    // The views live in other objects, which a scene teardown may free first.
    engine::LifetimeToken selectedLettersLife;
    engine::LifetimeToken letterWheelLife;
    const StreakPanelState* streakUI = nullptr;
    engine::LifetimeToken streakUILife;
    std::string lastSelectedWord;

    std::unique_ptr<CoinWallet> wallet;
    std::unique_ptr<Powerups> powerups;
    std::unique_ptr<LetterRevealAid> letterReveal;
    std::unique_ptr<WordJudge> judge;
    std::unique_ptr<BoardFiller> filler;
    std::unique_ptr<LevelStarter> starter;
    std::unique_ptr<LevelCompletion> completion;
    std::unique_ptr<ProgressRecord> record;
    std::unique_ptr<ChallengeFlow> challenge;
    std::unique_ptr<BonusWordList> bonusWords;
    std::unique_ptr<DictionaryLoader> dictionary;
};

} // namespace PTQ
