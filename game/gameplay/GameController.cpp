#include "game/gameplay/GameController.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/InterstitialData.h"
#include "game/core/LevelData.h"
#include "game/core/LevelTagData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/save/SaveManager.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LoadExtraWordsWorker.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/gameplay/WordCase.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";


// A word pays coins on some letter: grid words name them, every letter of a list word pays.
bool HasCoinLetter(const WordData& word) {
    return word.AwardCoins() && (!word.CoinIndices() || !word.CoinIndices()->empty());
}

} // namespace

GameController::GameController(LevelCatalogue authored) : catalogue(std::move(authored)) {}

void GameController::Note(std::string_view line) {
    engine::Log::Debug(std::string(kTag) + std::string(line));
}

void GameController::Seam(std::string_view line) {
    engine::Log::Info(std::string(kTag) + std::string(line));
}

// Without a configuration every value reads as unset: 0 and false.
int GameController::RemoteInt(std::string_view key) {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr ? config->GetRemoteValue(key) : 0;
}

bool GameController::RemoteBool(std::string_view key) {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr && config->GetRemoteBoolValue(key);
}

bool GameController::ExperimentActive(std::string_view key) {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr && config->IsExperimentActive(key);
}

std::string GameController::ChapterInfo(const PackInfo& pack) {
    return fmt::format("{}_{}", pack.PackNumber(), pack.packName);
}

bool GameController::HasScreen(std::string_view id) {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->FindScreen(id) != nullptr;
}

void GameController::Awake() {
    SingletonComponent::Awake();
    GameEvents::OnPlayClicked.Add(this, &GameController::OnPlayClicked);
    if (SaveManager* saveManager = SaveManager::Instance()) {
        saveManager->Register(*this, Token());
    } else {
        engine::Log::Warning(std::string(kTag) + "No save manager in the scene; progress is not saved");
    }
    // The quit popup reports how far the player has come.
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->lastCompletedLevel = [this, life = Token()] { return life.Alive() ? lastCompletedLevelNumber : -1; };
    }
    if (Preferences::ExtraWordsList().empty()) {
        Note("IsNull");
        nlohmann::ordered_json empty;
        to_json(empty, ExtraWordsData{});
        Preferences::SetExtraWordsList(empty.dump());
    }
    const std::string storedWords = Preferences::ExtraWordsList();
    if (!nlohmann::json::accept(storedWords)) {
        // The next save writes the list again; the words found so far must not go with it.
        const std::string key = Preferences::BackUpRecord(Preferences::EXTRA_WORDS_LIST, storedWords);
        engine::Log::Warning("[GameController] the bonus-word list cannot be read; it is kept under \"" + key + "\"");
    }
    extraWordsData = ExtraWordsData(storedWords);
    SetUpBoards();
    SetUpLetterWheel();
    SetUpPools();

    CreateLevelData(Tormelin::Localization::LocalizationHandler::GetLanguageType());
    Preferences::SetIsTutorialCompleted(Preferences::IsTutorialCompleted());
    if (!LoadSave()) {
        lastCompletedLevelNumber = 0;
    }

    GameConstants::GameplayCount = 0;
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(coins);
    }
    GameEvents::CompleteGameLoad();

    GameEvents::OnProgressFetched.Add(this, &GameController::OnProgressFetched);
    GameEvents::OnRemoteDataFetched.Add(this, &GameController::OnRemoteDataFetched);
    GameEvents::OnLanguageChanged.Add(this, &GameController::OnLanguageChanged);
    OnRemoteDataFetched();
}

void GameController::OnDestroy() {
    GameEvents::OnPlayClicked.Remove(this, &GameController::OnPlayClicked);
    GameEvents::OnProgressFetched.Remove(this, &GameController::OnProgressFetched);
    GameEvents::OnRemoteDataFetched.Remove(this, &GameController::OnRemoteDataFetched);
    GameEvents::OnLanguageChanged.Remove(this, &GameController::OnLanguageChanged);
    if (letterWheel != nullptr && letterWheelLife.Alive()) {
        letterWheel->OnWordSelected.Remove(this, &GameController::OnWordSelected);
        letterWheel->OnSelectedLettersUpdated.Remove(this, &GameController::OnSelectedLettersUpdated);
    }
    GameConstants::selectedPack = nullptr;
    Save(false);
}

void GameController::Update() {
    AdoptDictionary();
}

// --- Boards and the letter wheel ---

void GameController::SetUpBoards() {
    for (WordBoard* board : {static_cast<WordBoard*>(wordBoardGrid), static_cast<WordBoard*>(wordBoardList)}) {
        if (board == nullptr) {
            continue;
        }
        board->Initialize();
        board->OnWordBoardCellClicked = [this, life = Token()](int row, int col) {
            if (life.Alive()) {
                OnWordGridCellClicked(row, col);
            }
        };
        board->OnLetterRevealCellChanged = [this, life = Token()] {
            if (life.Alive()) {
                OnLetterRevealCellChanged();
            }
        };
        currentBoard = board;
    }
}

void GameController::SetUpPools() {
    const auto pool = [this](std::optional<ObjectPool>& into, engine::GameObject* parent, const engine::Template& made,
                             std::string name, int size) {
        if (made.IsEmpty()) {
            return;
        }
        engine::GameObject& container = ObjectPool::CreatePoolContainer(parent != nullptr ? parent : &gameObject(),
                                                                        std::move(name));
        into.emplace(made, size, &container);
        into->ReturnAllObjectsToPool();
    };
    pool(extraWordsPool, extraWordPoolParent, extraWordPrefab, "extra_word_container", 5);
    pool(flyingTextPool, flyingLetterContainer, flyingLetterPrefab, "flying_letter_container", 10);
    pool(fireworkParticlePool, fireworkParticleContainer, fireworkParticlePrefab, "fireworks_particle_pool", 10);
}

void GameController::SetUpLetterWheel() {
    if (selectedLetters != nullptr) {
        selectedLettersLife = selectedLetters->Token();
    }
    if (letterWheel == nullptr) {
        return;
    }
    letterWheelLife = letterWheel->Token();
    letterWheel->Initialize();
    letterWheel->OnWordSelected.Add(this, &GameController::OnWordSelected);
    letterWheel->OnSelectedLettersUpdated.Add(this, &GameController::OnSelectedLettersUpdated);
    // The wheel may outlive the controller in a scene teardown: a gone controller reads as false.
    letterWheel->isLevelFinished = [this, life = Token()] { return life.Alive() && isLevelFinished; };
    letterWheel->isPlayerSelectingHint = [this, life = Token()] { return life.Alive() && playerSelectingHint; };
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
    if (selectedLetters != nullptr && selectedLettersLife.Alive()) {
        selectedLetters->SetSelectedLetters(letters);
    }
}

// --- Catalogue ---

void GameController::CreateLevelData(LanguageType language) {
    Note("CreateLevelData");
    Note(fmt::format("[FetchLevelFiles]: {}", LevelCatalogue::LanguageCode(language)));
    // Chapters are about to be replaced; nothing may keep pointing at the old ones.
    GameConstants::selectedPack = nullptr;
    catalogue.Build(language);
    StartDictionary();
}

void GameController::StartDictionary() {
    if (dictionaryThread) {
        // Only the newest job is adopted; an older one is told to stop and joined once it has.
        if (loadExtraWordsWorker) {
            loadExtraWordsWorker->Stop();
        }
        retiredDictionaryThreads.push_back(std::move(dictionaryThread));
        loadExtraWordsWorker.reset();
    }
    std::optional<std::string> text = catalogue.wordFile ? catalogue.wordFile->ReadText() : std::nullopt;
    if (!text) {
        // Another language's words must not count here: every word off the board is wrong.
        engine::Log::Error(std::string(kTag) + "No bonus-word list for this language");
        allWords.reset();
        return;
    }
    loadExtraWordsWorker = std::make_shared<LoadExtraWordsWorker>(std::move(*text));
    dictionaryThread = std::make_unique<WorkerThread>();
    dictionaryThread->Start(loadExtraWordsWorker, "bonus-words");
}

void GameController::AdoptDictionary() {
    std::erase_if(retiredDictionaryThreads, [](const std::unique_ptr<WorkerThread>& thread) {
        return thread->PollStopped();
    });
    if (!loadExtraWordsWorker || !dictionaryThread->PollStopped()) {
        return;
    }
    if (loadExtraWordsWorker->IsComplete()) {
        allWords = std::move(loadExtraWordsWorker->allWords);
    } else {
        engine::Log::Error(std::string(kTag) + "The bonus-word list did not load; keeping the words there were");
    }
    loadExtraWordsWorker.reset();
    dictionaryThread.reset();
}

bool GameController::IsDictionaryWord(std::string_view word) const {
    return allWords && allWords->contains(WordCase::Lower(word));
}

PackInfo& GameController::GetActivePackInfo() {
    Note(fmt::format("GetActivePackInfo:Index:{}", activeChapterIndex));
    return catalogue.packInfos.at(static_cast<std::size_t>(activeChapterIndex));
}

PackInfo* GameController::GetChapterName(int lvlNum) {
    for (PackInfo& pack : catalogue.packInfos) {
        const auto& levels = pack.LevelDatas();
        if (std::any_of(levels.begin(), levels.end(), [&](const LevelData& level) {
                return level.GameLevelNumber() == lvlNum;
            })) {
            return &pack;
        }
    }
    return nullptr;
}

int GameController::GetLastLevelOfGame() const {
    for (auto pack = catalogue.packInfos.rbegin(); pack != catalogue.packInfos.rend(); ++pack) {
        if (!pack->LevelDatas().empty()) {
            return pack->LevelDatas().back().GameLevelNumber();
        }
    }
    return 0;
}

const LevelTagData* GameController::GetLevelTagData(int level) const {
    return levelTag.GetTagData(level);
}

bool GameController::IsLevelLocked(const LevelData& level) const {
    return level.GameLevelNumber() > lastCompletedLevelNumber + 1;
}

bool GameController::IsPackLocked(const PackInfo& pack) const {
    // A chapter without levels has nothing to lock.
    return !pack.LevelDatas().empty() && IsLevelLocked(pack.LevelDatas().front());
}

bool GameController::IsCategoryLocked(const CategoryInfo& category) const {
    return !category.levelDatas.empty() && IsLevelLocked(category.levelDatas.front());
}

bool GameController::IsLevelCompleted(const LevelData& level) const {
    return IsAlreadyCompletedLevel(level.GameLevelNumber());
}

bool GameController::IsAlreadyCompletedLevel(int levelNumber) const {
    return !GameConstants::isChallengeModeActive && lastCompletedLevelNumber >= levelNumber;
}

bool GameController::IsPackCompleted(const PackInfo& pack) const {
    return !pack.LevelDatas().empty() && IsLevelCompleted(pack.LevelDatas().back());
}

bool GameController::IsCategoryCompleted(const CategoryInfo& category) const {
    return !category.levelDatas.empty() && IsLevelCompleted(category.levelDatas.back());
}

bool GameController::IsLastLevelInGameCompleted() const {
    return !catalogue.packInfos.empty() && IsPackCompleted(catalogue.packInfos.back());
}

bool GameController::IsLastLevel(const LevelData& level) const {
    if (catalogue.packInfos.empty()) {
        return false;
    }
    const PackInfo& last = catalogue.packInfos.back();
    return level.PackIndex() == static_cast<int>(catalogue.packInfos.size()) - 1 && !last.LevelDatas().empty() &&
           level.LevelIndex() == last.LevelDatas().back().LevelIndex();
}

void GameController::UpdateActivePackIndex() {
    const int last = lastCompletedLevelNumber;
    Note(fmt::format("LastCompletedLevel:{}", last));
    int chapter = 0;
    const auto& mappings = catalogue.packLevelMappings;
    if (Preferences::IsTutorialCompleted() && !mappings.empty()) {
        const int next = std::clamp(last < MaxLevelNumber() ? last + 1 : last, 0, static_cast<int>(mappings.size()) - 1);
        chapter = mappings[static_cast<std::size_t>(next)];
    }
    activeChapterIndex = chapter;
    Note(fmt::format("activeChapterIndex:{}", activeChapterIndex));
}

int GameController::ActiveChapterIndex() const {
    Note(fmt::format("_activeChapIndex:{}", activeChapterIndex));
    return activeChapterIndex;
}

void GameController::SetActiveChapterIndex(int value) {
    Note(fmt::format("setting _activeChapIndex:{}", value));
    activeChapterIndex = value;
}

// --- Economy ---

void GameController::SetCoins(int value) {
    coins = value;
    Note(fmt::format("_coins:{}", coins));
}

void GameController::GiveCoins(int amount) {
    SetCoins(coins + amount);
    Note(fmt::format("FinalCoins:::{}", coins));
}

void GameController::DeductCoins(int coinPrice) {
    SetCoins(coins - coinPrice);
}

void GameController::GiveCoinsIAP(int amount) {
    SetCoins(coins + amount);
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(coins);
    }
}

// --- Remote configuration ---

void GameController::OnRemoteDataFetched() {
    Note("RemoteDatFetched:");
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    if (config == nullptr) {
        engine::Log::Warning(std::string(kTag) + "No remote configuration; keeping the values there are");
        return;
    }
    GameConstants::interstitialData = config->GetRemoteDataClassValue<InterstitialData>("interstitial_placement_data");
    letterRevealFeature = config->GetRemoteDataClassValue<LetterRevealFeature>("letter_reveal_feature");
    engine::Log::Info("letterFeature:" + config->GetRemoteStringValue("letter_reveal_feature"));
    scratchCardRewards = config->GetRemoteDataClassValue<ScratchCardRewards>("scratch_card_rewards_range");
    numToShowForMultiHint = config->GetRemoteValue("fireworks_reveal_letters_count");
    levelTag = config->GetRemoteDataClassValue<LevelTagCollection>("level_diff_tag_data");
    rewardMultiplierData = config->GetRemoteDataClassValue<GameplayRewardMultiplierData>("regular_reward_multiplier_data");
    mysteryGiftData = config->GetRemoteDataClassValue<MysteryGiftData>("mystery_gift_data");
    mysteryGiftDataRead = true;
}

int GameController::GetMysteryGiftLevelNum() {
    if (!mysteryGiftDataRead) {
        if (const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance()) {
            mysteryGiftData = config->GetRemoteDataClassValue<MysteryGiftData>("mystery_gift_data");
            mysteryGiftDataRead = true;
        }
    }
    return mysteryGiftData.levelNumber;
}

void GameController::OnProgressFetched() {
    StartRoutine(ClearNonExistingProgressLevelData());
    UpdateActivePackIndex();
}

// --- Language change ---

void GameController::OnLanguageChanged(LanguageType newLanguage) {
    Note(fmt::format("Changing language to:{}", Tormelin::Localization::LocalizationCollection::LanguageName(newLanguage)));
    const std::optional<Place> current = PlaceOf(currentActiveLevel);
    const std::optional<Place> lastPlayed = PlaceOf(lastPlayedLevel);
    claimedCoins = GetInProgressClaimedCoins();
    CreateLevelData(newLanguage);
    SaveClaimedCoinsData();
    // The old chapters are gone: the levels in play are found again in the new ones.
    currentActiveLevel = Resolve(current);
    lastPlayedLevel = Resolve(lastPlayed);
}

GameController::ClaimedCoins GameController::GetInProgressClaimedCoins() {
    const LevelData* inProgress = FindLevel(lastCompletedLevelNumber + 1);
    if (inProgress == nullptr) {
        return {};
    }
    const auto found = levelSaveDatas.find(inProgress->Id());
    if (found == levelSaveDatas.end()) {
        return {};
    }
    ClaimedCoins claims = found->second.CoinsClaimed();
    levelSaveDatas.erase(found);
    return claims;
}

void GameController::SaveClaimedCoinsData() {
    LevelData* inProgress = FindLevel(lastCompletedLevelNumber + 1);
    if (inProgress == nullptr) {
        return;
    }
    const auto entry = levelSaveDatas.try_emplace(inProgress->Id(), *inProgress).first;
    ActiveLevel level{&catalogue.packInfos.at(static_cast<std::size_t>(inProgress->PackIndex())), inProgress,
                      &entry->second};
    SaveInProgressClaimedCoins(level);
}

void GameController::SaveInProgressClaimedCoins(ActiveLevel& level) {
    if (!claimedCoins || claimedCoins->Empty() || level.levelData == nullptr || level.levelSaveData == nullptr) {
        return;
    }
    const std::vector<WordData>& words = level.levelData->Words();
    const auto firstCoinWord = std::find_if(words.begin(), words.end(), HasCoinLetter);
    if (firstCoinWord == words.end()) {
        return;
    }
    LevelSaveData& progress = *level.levelSaveData;
    ClaimedCoins claims = progress.CoinsClaimed();
    const std::string target = claims.Empty() ? firstCoinWord->Word() : claims.EntryAt(claims.Size() - 1).first;
    const auto& [source, sourceFlags] = claimedCoins->EntryAt(claimedCoins->Size() - 1);
    if (target == source || claims.Contains(target)) {
        return;
    }
    const WordData* targetWord = level.levelData->GetLevelWordData(target);
    const std::size_t length = targetWord != nullptr ? targetWord->LetterCount() : 0;
    LevelSaveData::Flags flags(length, false);
    for (std::size_t i = 0; i < length && i < sourceFlags.size(); ++i) {
        flags[i] = sourceFlags[i];
    }
    claims.Set(target, std::move(flags));
    progress.SetCoinsClaimed(claims);
    claimedCoins = std::move(claims);
}

LevelData* GameController::FindLevel(int gameLevelNumber) {
    for (PackInfo& pack : catalogue.packInfos) {
        for (LevelData& level : pack.LevelDatas()) {
            if (level.GameLevelNumber() == gameLevelNumber) {
                return &level;
            }
        }
    }
    return nullptr;
}

std::optional<GameController::Place> GameController::PlaceOf(const std::optional<ActiveLevel>& level) const {
    if (!level || level->levelData == nullptr) {
        return std::nullopt;
    }
    return Place{level->packInfo == &catalogue.challengePack, level->levelData->PackIndex(),
                 level->levelData->LevelIndex()};
}

std::optional<ActiveLevel> GameController::Resolve(const std::optional<Place>& place) {
    if (!place) {
        return std::nullopt;
    }
    PackInfo* pack = nullptr;
    if (place->challenge) {
        pack = &catalogue.challengePack;
    } else if (place->packIndex >= 0 && place->packIndex < static_cast<int>(catalogue.packInfos.size())) {
        pack = &catalogue.packInfos[static_cast<std::size_t>(place->packIndex)];
    }
    if (pack == nullptr || place->levelIndex < 0 || place->levelIndex >= static_cast<int>(pack->LevelDatas().size())) {
        return std::nullopt;
    }
    LevelData& level = pack->LevelDatas()[static_cast<std::size_t>(place->levelIndex)];
    const auto progress = levelSaveDatas.find(level.Id());
    return ActiveLevel{pack, &level, progress == levelSaveDatas.end() ? nullptr : &progress->second};
}

} // namespace PTQ
