/*
 * Ties the level game together: Awake prepares the parts, loads the save and joins the event hub,
 * and later calls go to the part that does the work. A word from the letter wheel passes through
 * OnWordSelected to the judge, and a play click goes to the starter. The completed level number,
 * active chapter index, saved progress and claimed coins are shared state that decides what is
 * locked and what survives a language change. Chapters and levels belong to the catalogue, which
 * is rebuilt per language, so they are found again by index or number.
 */
#include "game/gameplay/GameController.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <fmt/format.h>
#include "engine/assets/AssetBundle.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "game/core/CategoryInfo.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/InterstitialData.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelTagCollection.h"
#include "game/core/ObjectPool.h"
#include "game/core/Preferences.h"
#include "game/gameplay/BoardFiller.h"
#include "game/gameplay/BonusWordList.h"
#include "game/gameplay/ChallengeCompletePayload.h"
#include "game/gameplay/ChallengeFlow.h"
#include "game/gameplay/CoinWallet.h"
#include "game/gameplay/DictionaryLoader.h"
#include "game/gameplay/LetterRevealAid.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LevelCompletion.h"
#include "game/gameplay/LevelStarter.h"
#include "game/gameplay/Powerups.h"
#include "game/gameplay/ProgressRecord.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/StreakPanelState.h"
#include "game/gameplay/WordBoard.h"
#include "game/gameplay/WordJudge.h"
#include "game/localization/LocalizationHandler.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/IAPManager.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/save/SaveManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";


// The flights' pools, in a container under their parent (the controller's object without one).
std::optional<ObjectPool> MakePool(engine::GameObject& fallbackParent, engine::GameObject* parent,
                                   const engine::Template& made, std::string name, int size) {
    // A scene without this template gets no pool, and the part that would use it receives an empty
    // optional.
    if (made.IsEmpty()) {
        return std::nullopt;
    }
    engine::GameObject& container =
        ObjectPool::CreatePoolContainer(parent != nullptr ? parent : &fallbackParent, std::move(name));
    std::optional<ObjectPool> pool(std::in_place, made, size, &container);
    pool->ReturnAllObjectsToPool();
    return pool;
}

} // namespace

// The parts receive a controller that is still being built, so their constructors must not call
// into other parts through it. Members are initialised in the order of their declaration, whatever
// the order of this list.
GameController::GameController(LevelCatalogue authored)
    : catalogue(std::make_unique<LevelCatalogue>(std::move(authored))),
      levelTag(std::make_unique<LevelTagCollection>()),
      wallet(std::make_unique<CoinWallet>()),
      powerups(std::make_unique<Powerups>(*this)),
      letterReveal(std::make_unique<LetterRevealAid>(*this)),
      judge(std::make_unique<WordJudge>(*this)),
      filler(std::make_unique<BoardFiller>(*this)),
      starter(std::make_unique<LevelStarter>(*this)),
      completion(std::make_unique<LevelCompletion>(*this)),
      record(std::make_unique<ProgressRecord>(*this)),
      challenge(std::make_unique<ChallengeFlow>(*this)),
      bonusWords(std::make_unique<BonusWordList>()),
      dictionary(std::make_unique<DictionaryLoader>()) {}

// Defined here, where the part types are complete, because a unique_ptr needs the full type to
// delete what it owns.
GameController::~GameController() = default;

// --- Lifecycle ---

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
        // The popup manager may call this after the controller is gone, so the token is tested
        // before any member is read. Then -1 stands in for the level number.
        popups->lastCompletedLevel = [this, life = Token()] { return life.Alive() ? lastCompletedLevelNumber : -1; };
    }
    // The ad service outlives this scene, so what it reads of the progress ends with the controller.
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->lastCompletedLevel = [this, life = Token()] { return life.Alive() ? lastCompletedLevelNumber : 0; };
        ads->levelInPlay = [this, life = Token()] {
            // The token is tested first, so a dead controller's starter is not reached. The number
            // is 0 when no level is in play or the level can no longer be found.
            const LevelData* level = life.Alive() && CurrentActiveLevel() ? CurrentActiveLevel()->Level() : nullptr;
            return level != nullptr ? level->GameLevelNumber() : 0;
        };
    }
    if (MobileTools::IAPManager* purchases = MobileTools::IAPManager::Instance()) {
        purchases->grantContent = [this, life = Token()](int coins, const std::vector<ItemCountData>& powerups) {
            // Returning false tells the purchase service that nothing was granted, since there is
            // no controller left to hold the content.
            if (!life.Alive()) {
                return false;
            }
            // Powerups are added before the coins, and both flags mark them as bought and as
            // coming from the shop.
            for (const ItemCountData& powerup : powerups) {
                IncreasePowerup(powerup.id, powerup.count, true, true);
            }
            GiveCoinsIAP(coins);
            return true;
        };
    }
    bonusWords->Load();
    starter->SetUpBoards();
    SetUpLetterWheel();
    // Five bonus-word flights and ten flying letters are asked for up front. Either pool may be
    // empty when its template is not set.
    filler->UsePools(MakePool(gameObject(), extraWordPoolParent, extraWordPrefab, "extra_word_container", 5),
                     MakePool(gameObject(), flyingLetterContainer, flyingLetterPrefab, "flying_letter_container", 10));
    powerups->UseRocketPool(
        MakePool(gameObject(), fireworkParticleContainer, fireworkParticlePrefab, "fireworks_particle_pool", 10));

    // The first catalogue is built directly, because the language event is joined only further
    // down.
    CreateLevelData(Tormelin::Localization::LocalizationHandler::GetLanguageType());
    Preferences::SetIsTutorialCompleted(Preferences::IsTutorialCompleted());
    // Without a save the count starts at 0, which leaves level 1 as the highest unlocked number.
    if (!LoadSave()) {
        lastCompletedLevelNumber = 0;
    }

    GameConstants::GameplayCount = 0;
    wallet->ShowBalance();
    GameEvents::CompleteGameLoad();

    // These events are joined only after the load, so one raised earlier in Awake does not run its
    // handler against half-prepared data.
    GameEvents::OnProgressFetched.Add(this, &GameController::OnProgressFetched);
    GameEvents::OnRemoteDataFetched.Add(this, &GameController::OnRemoteDataFetched);
    GameEvents::OnChallengeStateChanged.Add(this, &GameController::OnChallengeLevelCompleted);
    GameEvents::OnLanguageChanged.Add(this, &GameController::OnLanguageChanged);
    // Remote values that arrived before the event was joined would otherwise be missed, so they
    // are read once by hand.
    OnRemoteDataFetched();
}

void GameController::OnDestroy() {
    GameEvents::OnPlayClicked.Remove(this, &GameController::OnPlayClicked);
    GameEvents::OnProgressFetched.Remove(this, &GameController::OnProgressFetched);
    GameEvents::OnRemoteDataFetched.Remove(this, &GameController::OnRemoteDataFetched);
    GameEvents::OnChallengeStateChanged.Remove(this, &GameController::OnChallengeLevelCompleted);
    GameEvents::OnLanguageChanged.Remove(this, &GameController::OnLanguageChanged);
    // In a scene teardown the wheel may already be destroyed, and its handlers are removed only
    // while it lives.
    if (LetterWheel* wheel = LiveLetterWheel()) {
        wheel->OnWordSelected.Remove(this, &GameController::OnWordSelected);
        wheel->OnSelectedLettersUpdated.Remove(this, &GameController::OnSelectedLettersUpdated);
    }
    // The chosen chapter is global and would outlast this scene, so it is cleared along with the
    // controller.
    GameConstants::selectedPack.reset();
    Save(false);
}

void GameController::Update() {
    // Finished dictionary jobs are taken over only here, so new words become available between
    // frames and not in the middle of a lookup.
    dictionary->AdoptFinishedJob();
}

void GameController::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // Crediting comes before saving so that the reward of a finished level is part of what is
    // written. Coming back from a pause does neither.
    CreditFinishedLevelBeforeSave();
    Save(false);
}

void GameController::BeforePauseSave() {
    // Credits without saving, unlike OnApplicationPause.
    CreditFinishedLevelBeforeSave();
}

// --- The letter wheel and the selected letters ---

void GameController::SetUpLetterWheel() {
    if (selectedLetters != nullptr) {
        // The token is taken while the display is known to exist; the raw pointer alone could not
        // show later that it has been destroyed.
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
    letterWheel->isLevelFinished = [this, life = Token()] { return life.Alive() && IsLevelFinished(); };
    letterWheel->isPlayerSelectingHint = [this, life = Token()] { return life.Alive() && PlayerSelectingHint(); };
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
    if (SelectedLetters* display = LiveSelectedLetters()) {
        display->SetSelectedLetters(letters);
    }
}

// Gives the display only while it is alive, so callers test one pointer instead of a pointer and a
// token. LiveLetterWheel does the same for the wheel.
SelectedLetters* GameController::LiveSelectedLetters() const {
    return selectedLetters != nullptr && selectedLettersLife.Alive() ? selectedLetters : nullptr;
}

LetterWheel* GameController::LiveLetterWheel() const {
    return letterWheel != nullptr && letterWheelLife.Alive() ? letterWheel : nullptr;
}

// The token must belong to the widget passed with it, since IsStreakPanelActive relies on it
// before touching the pointer. A null widget reads as no active panel.
void GameController::SetStreakUI(const StreakPanelState* widget, engine::LifetimeToken life) {
    streakUI = widget;
    streakUILife = std::move(life);
}

bool GameController::IsStreakPanelActive() const {
    return streakUI != nullptr && streakUILife.Alive() && streakUI->IsStreakPanelActive();
}

// --- Catalogue ---

void GameController::CreateLevelData(LanguageType language) {
    engine::Log::Debug(std::string(kTag) + "CreateLevelData");
    engine::Log::Debug(fmt::format("{}[FetchLevelFiles]: {}", kTag, LevelCatalogue::LanguageCode(language)));
    // A chapter chosen in the old catalogue is not carried into the new one.
    GameConstants::selectedPack.reset();
    // The catalogue must be built before the dictionary starts, because the word file read next is
    // the new language's.
    catalogue->Build(language);
    // A language with no word file, or one whose text cannot be read, passes no list, and the
    // dictionary then forgets the words it had.
    dictionary->Start(catalogue->wordFile ? catalogue->wordFile->ReadText() : std::nullopt);
}

std::vector<PackInfo>& GameController::PackInfos() {
    return catalogue->packInfos;
}

const std::vector<PackInfo>& GameController::PackInfos() const {
    return catalogue->packInfos;
}

PackInfo& GameController::ChallengePack() {
    return catalogue->challengePack;
}

const PackInfo& GameController::ChallengePack() const {
    return catalogue->challengePack;
}

int GameController::MaxLevelNumber() const {
    return catalogue->maxLevelNumber;
}

// Pack number 3 with the name Forest gives "3_Forest".
std::string GameController::ChapterInfo(const PackInfo& pack) {
    return fmt::format("{}_{}", pack.PackNumber(), pack.packName);
}

ActiveLevel GameController::ActiveLevelFor(const PackInfo& pack, const LevelData& level) {
    // Chapters are recognised by address, so pack must be the catalogue's own record. A copy, even
    // of the challenge pack, matches nothing and falls back to the chapter index stored in the
    // level.
    if (&pack == &catalogue->challengePack) {
        return ActiveLevel(*this, ActiveLevel::kChallengeChapter, level);
    }
    const std::vector<PackInfo>& packs = catalogue->packInfos;
    const auto found = std::find_if(packs.begin(), packs.end(), [&](const PackInfo& each) { return &each == &pack; });
    // The distance from the start of the list is the chapter index: the third chapter gives 2.
    return ActiveLevel(*this, found != packs.end() ? static_cast<int>(found - packs.begin()) : level.PackIndex(),
                       level);
}

PackInfo* GameController::FindChapter(int chapterIndex) {
    // The challenge chapter is kept apart from the list, so its index is tested before the range
    // check. Other indexes outside the list give null.
    if (chapterIndex == ActiveLevel::kChallengeChapter) {
        return &catalogue->challengePack;
    }
    std::vector<PackInfo>& packs = catalogue->packInfos;
    return chapterIndex >= 0 && chapterIndex < static_cast<int>(packs.size())
               ? &packs[static_cast<std::size_t>(chapterIndex)]
               : nullptr;
}

LevelData* GameController::FindLevel(int chapterIndex, int levelIndex) {
    PackInfo* pack = FindChapter(chapterIndex);
    // The negative test comes before the cast to an unsigned index, where -1 would become a huge
    // number.
    if (pack == nullptr || levelIndex < 0 || levelIndex >= static_cast<int>(pack->LevelDatas().size())) {
        return nullptr;
    }
    return &pack->LevelDatas()[static_cast<std::size_t>(levelIndex)];
}

LevelSaveData* GameController::FindProgress(const std::string& levelId) {
    // A plain find leaves the records untouched when the level has no progress, where an indexing
    // lookup could add an empty entry.
    const auto found = levelSaveDatas.find(levelId);
    return found != levelSaveDatas.end() ? &found->second : nullptr;
}

// Game level numbers run across chapters, so the chapters are searched in order and the first
// match wins. The challenge pack is not searched, and a number found nowhere gives null.
LevelData* GameController::FindLevelNumbered(int gameLevelNumber) {
    for (PackInfo& pack : catalogue->packInfos) {
        for (LevelData& level : pack.LevelDatas()) {
            if (level.GameLevelNumber() == gameLevelNumber) {
                return &level;
            }
        }
    }
    return nullptr;
}

PackInfo& GameController::GetActivePackInfo() {
    engine::Log::Debug(fmt::format("{}GetActivePackInfo:Index:{}", kTag, activeChapterIndex));
    // The checked access throws std::out_of_range for an index outside the chapters. A negative
    // index becomes a very large unsigned value and is caught the same way.
    return catalogue->packInfos.at(static_cast<std::size_t>(activeChapterIndex));
}

// Returns the chapter that holds the level, not its name, or null when no regular chapter has that
// number.
PackInfo* GameController::GetChapterName(int lvlNum) {
    for (PackInfo& pack : catalogue->packInfos) {
        const auto& levels = pack.LevelDatas();
        if (std::any_of(levels.begin(), levels.end(),
                        [&](const LevelData& level) { return level.GameLevelNumber() == lvlNum; })) {
            return &pack;
        }
    }
    return nullptr;
}

int GameController::GetLastLevelOfGame() const {
    const std::vector<PackInfo>& packs = catalogue->packInfos;
    // Searching from the back skips chapters without levels. If the chapters end at 10 and 20 and
    // a third is empty, the answer is 20; with no levels at all it is 0.
    for (auto pack = packs.rbegin(); pack != packs.rend(); ++pack) {
        if (!pack->LevelDatas().empty()) {
            return pack->LevelDatas().back().GameLevelNumber();
        }
    }
    return 0;
}

const LevelTagData* GameController::GetLevelTagData(int level) const {
    return levelTag->GetTagData(level);
}

bool GameController::IsLevelLocked(const LevelData& level) const {
    // One level past the last completed one is open: after level 7, level 8 can be played and
    // level 9 is locked.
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
    // In challenge mode no level counts as completed, and this carries through to the tests of
    // chapters and categories. The lock tests do not look at the mode.
    return !GameConstants::isChallengeModeActive && lastCompletedLevelNumber >= levelNumber;
}

bool GameController::IsPackCompleted(const PackInfo& pack) const {
    return !pack.LevelDatas().empty() && IsLevelCompleted(pack.LevelDatas().back());
}

bool GameController::IsCategoryCompleted(const CategoryInfo& category) const {
    return !category.levelDatas.empty() && IsLevelCompleted(category.levelDatas.back());
}

bool GameController::IsLastLevelInGameCompleted() const {
    // An empty last chapter counts as not completed, because IsPackCompleted needs a last level to
    // judge by.
    return !catalogue->packInfos.empty() && IsPackCompleted(catalogue->packInfos.back());
}

bool GameController::IsLastLevel(const LevelData& level) const {
    const std::vector<PackInfo>& packs = catalogue->packInfos;
    if (packs.empty()) {
        return false;
    }
    const PackInfo& last = packs.back();
    // Both indexes must match, since the level index is a position within its chapter and another
    // chapter can have the same one. Comparing indexes also lets a copy of the level match.
    return level.PackIndex() == static_cast<int>(packs.size()) - 1 && !last.LevelDatas().empty() &&
           level.LevelIndex() == last.LevelDatas().back().LevelIndex();
}

void GameController::UpdateActivePackIndex() {
    const int last = lastCompletedLevelNumber;
    engine::Log::Debug(fmt::format("{}LastCompletedLevel:{}", kTag, last));
    int chapter = 0;
    const std::vector<int>& mappings = catalogue->packLevelMappings;
    if (Preferences::IsTutorialCompleted() && !mappings.empty()) {
        // The table is looked up by game level number. With 20 levels and 7 completed, entry 8
        // names the chapter; with all 20 completed, entry 20 is used. The clamp keeps a saved
        // number that is too large for this catalogue inside the table. Until the tutorial is
        // done, chapter 0 stays active.
        const int next = std::clamp(last < MaxLevelNumber() ? last + 1 : last, 0, static_cast<int>(mappings.size()) - 1);
        chapter = mappings[static_cast<std::size_t>(next)];
    }
    activeChapterIndex = chapter;
    engine::Log::Debug(fmt::format("{}activeChapterIndex:{}", kTag, activeChapterIndex));
}

void GameController::UpdateAssetBundleOnPack(const std::string& bundlePackName,
                                             std::shared_ptr<engine::AssetBundle> bundle) {
    // The routine takes the name and the bundle by value, because it runs on over later frames and
    // a reference to the caller's string could be gone by then.
    StartRoutine(UnpackAssetbundleData(bundlePackName, std::move(bundle)));
}

// Chapters are looked up by index at each step: a language change meanwhile rebuilds their
// records in place.
engine::Routine GameController::UnpackAssetbundleData(std::string bundlePackName,
                                                      std::shared_ptr<engine::AssetBundle> bundle) {
    std::vector<std::size_t> chapters;
    for (std::size_t index = 0; index < catalogue->packInfos.size(); ++index) {
        if (catalogue->packInfos[index].assetBundleName == bundlePackName) {
            chapters.push_back(index);
        }
    }
    // The active index is noted once, so that a change of chapter during the waits does not alter
    // which chapter has already been served.
    const auto active = static_cast<std::size_t>(activeChapterIndex);
    const bool activeNamesPack = std::find(chapters.begin(), chapters.end(), active) != chapters.end();
    if (activeNamesPack) {
        PackInfo& chapter = catalogue->packInfos[active];
        // The handler is added before the update so that it is in place when the unpacking is
        // announced.
        chapter.OnAssetUnpacked.Add(this, &GameController::OnAssetUnloaded);
        if (bundle) {
            chapter.UpdateAssetBundle(*bundle);
        }
    }
    for (const std::size_t index : chapters) {
        // The active chapter was served above and is skipped here. With matches 1, 3 and 5 and 3
        // active, 3 is updated first, then 1, then 5 in a later frame. The size is tested again
        // because the list may have become shorter during a wait.
        if (bundle && !(activeNamesPack && index == active) && index < catalogue->packInfos.size()) {
            catalogue->packInfos[index].UpdateAssetBundle(*bundle);
        }
        co_await engine::NextFrame();
    }
    if (bundle) {
        // The art stays in the library; only the pack itself is let go.
        bundle.reset();
        co_await engine::EndOfFrame();
    }
}

void GameController::OnAssetUnloaded() {
    PackInfo& active = GetActivePackInfo();
    // The handler removes itself, so one unpacking leads to one background change.
    active.OnAssetUnpacked.Remove(this, &GameController::OnAssetUnloaded);
    const ScreenManager* screens = ScreenManager::Instance();
    // On the level-completed screen the background is left as it is.
    if (screens != nullptr && screens->CurrentScreenId() == ScreenIDs::levelCompletedScreenID) {
        return;
    }
    GameEvents::SwitchBackground(active.packName, active.bgPrefab);
}

int GameController::ActiveChapterIndex() const {
    engine::Log::Debug(fmt::format("{}_activeChapIndex:{}", kTag, activeChapterIndex));
    return activeChapterIndex;
}

void GameController::SetActiveChapterIndex(int value) {
    engine::Log::Debug(fmt::format("{}setting _activeChapIndex:{}", kTag, value));
    // The index is stored as given; GetActivePackInfo throws later if it lies outside the chapter
    // list.
    activeChapterIndex = value;
}

// --- Remote configuration and progress fetches ---

void GameController::OnRemoteDataFetched() {
    engine::Log::Debug(std::string(kTag) + "RemoteDatFetched:");
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    if (config == nullptr) {
        engine::Log::Warning(std::string(kTag) + "No remote configuration; keeping the values there are");
        return;
    }
    // This runs from Awake and again after each fetch, so reading the values must bear repeating.
    // Each part takes its own settings from the same configuration.
    GameConstants::interstitialData = config->GetRemoteDataClassValue<InterstitialData>("interstitial_placement_data");
    letterReveal->ReadRemoteValues(*config);
    completion->ReadRemoteValues(*config);
    powerups->ReadRemoteValues(*config);
    *levelTag = config->GetRemoteDataClassValue<LevelTagCollection>("level_diff_tag_data");
    starter->ReadRemoteValues(*config);
    challenge->ReadRemoteValues(*config);
}

void GameController::OnProgressFetched() {
    StartRoutine(record->ClearNonExistingProgressLevelData());
    // The active chapter is worked out again whether or not the clean-up routine has finished.
    UpdateActivePackIndex();
}

// --- Language change ---

void GameController::OnLanguageChanged(LanguageType newLanguage) {
    engine::Log::Debug(fmt::format("{}Changing language to:{}", kTag,
                                   Tormelin::Localization::LocalizationCollection::LanguageName(newLanguage)));
    // The claims must be taken out while the old catalogue still leads from the level number to
    // its saved entry. After the rebuild the same number leads to the new language's level, which
    // receives them. The starter follows last, when catalogue and progress agree again.
    claimedCoins = GetInProgressClaimedCoins();
    CreateLevelData(newLanguage);
    SaveClaimedCoinsData();
    starter->FollowRebuiltCatalogue();
}

GameController::ClaimedCoins GameController::GetInProgressClaimedCoins() {
    const LevelData* inProgress = FindLevelNumbered(lastCompletedLevelNumber + 1);
    if (inProgress == nullptr) {
        return {};
    }
    const auto found = levelSaveDatas.find(inProgress->Id());
    if (found == levelSaveDatas.end()) {
        return {};
    }
    // The claims are copied out first, because the erase destroys the entry that holds them. The
    // whole entry goes, including whatever other progress the level had in the old language.
    ClaimedCoins claims = found->second.CoinsClaimed();
    levelSaveDatas.erase(found);
    return claims;
}

void GameController::SaveClaimedCoinsData() {
    const LevelData* inProgress = FindLevelNumbered(lastCompletedLevelNumber + 1);
    if (inProgress == nullptr) {
        return;
    }
    // An entry is made first, since SaveInProgressClaimedCoins gives up on a level without
    // progress. An entry already there is kept as it is.
    levelSaveDatas.try_emplace(inProgress->Id(), *inProgress);
    SaveInProgressClaimedCoins(ActiveLevel(*this, inProgress->PackIndex(), *inProgress));
}

void GameController::SaveInProgressClaimedCoins(const ActiveLevel& level) {
    const LevelData* data = level.Level();
    LevelSaveData* saved = level.Progress();
    if (!claimedCoins || claimedCoins->Empty() || data == nullptr || saved == nullptr) {
        return;
    }
    const std::vector<WordData>& words = data->Words();
    // The claims can only move to a word that carries a coin; a level without one leaves them
    // where they are.
    const auto firstCoinWord =
        std::find_if(words.begin(), words.end(), [](const WordData& word) { return word.HasCoinLetter(); });
    if (firstCoinWord == words.end()) {
        return;
    }
    LevelSaveData& progress = *saved;
    ClaimedCoins claims = progress.CoinsClaimed();
    // A level with claims of its own picks its last claimed word, which the test below then finds
    // already present. So the coins move only to a level that has no claims yet, and there they go
    // to its first coin word.
    const std::string target = claims.Empty() ? firstCoinWord->Word() : claims.EntryAt(claims.Size() - 1).first;
    // Just the newest claim is carried over, not the whole list.
    const auto& [source, sourceFlags] = claimedCoins->EntryAt(claimedCoins->Size() - 1);
    if (target == source || claims.Contains(target)) {
        return;
    }
    const WordData* targetWord = data->GetLevelWordData(target);
    // A word the level does not know has length 0 and gets an empty set of flags.
    const std::size_t length = targetWord != nullptr ? targetWord->LetterCount() : 0;
    LevelSaveData::Flags flags(length, false);
    // Flags are copied by letter position and fitted to the new word. Flags 0, 1, 1, 0 become 0,
    // 1, 1 on a word of three letters and 0, 1, 1, 0, 0 on one of five.
    for (std::size_t i = 0; i < length && i < sourceFlags.size(); ++i) {
        flags[i] = sourceFlags[i];
    }
    claims.Set(target, std::move(flags));
    progress.SetCoinsClaimed(claims);
    // The moved claims replace the pending ones, so they now stand under the new word. Calling
    // this again for the same level changes nothing, as that word is already claimed.
    claimedCoins = std::move(claims);
}

// --- What the parts keep ---

const std::optional<ActiveLevel>& GameController::CurrentActiveLevel() const {
    // The reference follows what the starter keeps, so code that waits over frames should hold its
    // own copy and check it with IsLevelInPlay.
    return starter->CurrentActiveLevel();
}

const std::optional<ActiveLevel>& GameController::LastPlayedLevel() const {
    return starter->LastPlayedLevel();
}

int GameController::LevelStartCount() const {
    return starter->LevelStartCount();
}

bool GameController::IsLevelInPlay(const ActiveLevel& level, int startCount) const {
    const std::optional<ActiveLevel>& inPlay = CurrentActiveLevel();
    // The start count tells two runs of the same level apart. A delayed step that noted count 4 is
    // refused once the level has been started again as 5, even though the level itself is equal.
    return inPlay && *inPlay == level && startCount == LevelStartCount() && level.Progress() != nullptr;
}

int GameController::Coins() const {
    return wallet->Coins();
}

void GameController::SetCoins(int value) {
    wallet->SetCoins(value);
}

void GameController::GiveCoins(int amount) {
    wallet->Give(amount);
}

void GameController::DeductCoins(int coinPrice) {
    wallet->Deduct(coinPrice);
}

void GameController::GiveCoinsIAP(int amount) {
    // Purchased coins go through the plain setter, and the balance is then shown explicitly.
    wallet->SetCoins(wallet->Coins() + amount);
    wallet->ShowBalance();
}

int GameController::HintCount() const {
    return powerups->HintCount();
}

int GameController::FireworksCount() const {
    return powerups->FireworksCount();
}

int GameController::BullseyeCount() const {
    return powerups->BullseyeCount();
}

const std::string& GameController::CurrentGameType() const {
    return starter->CurrentGameType();
}

bool GameController::IsLevelFinished() const {
    return completion->IsLevelFinished();
}

bool GameController::PlayerSelectingHint() const {
    return powerups->PlayerSelectingHint();
}

bool GameController::ShouldShowRegularRewardMultiplier() const {
    return completion->RewardMultiplier().multiplierButton;
}

int GameController::GetRegularRewardMultiplier() const {
    return completion->RewardMultiplier().multiplier;
}

int GameController::GetMysteryGiftLevelNum() {
    return starter->GetMysteryGiftLevelNum();
}

int GameController::NumToShowForMultiHint() const {
    return powerups->NumToShowForMultiHint();
}

const LetterRevealFeature& GameController::GetLetterRevealFeature() const {
    return letterReveal->Feature();
}

const ScratchCardRewards& GameController::GetScratchCardRewards() const {
    return completion->GetScratchCardRewards();
}

bool GameController::IsDictionaryLoaded() const {
    // IsDictionaryWord also answers false while nothing is loaded, so this tells an unknown word
    // from a list that is not there yet.
    return dictionary->IsLoaded();
}

bool GameController::IsDictionaryWord(std::string_view word) const {
    return dictionary->Contains(word);
}

ExtraWordsData& GameController::GetExtraWordsData() {
    return bonusWords->Data();
}

engine::OrderedMap<std::string, bool>& GameController::CurrentLevelExtraWords() {
    // This is the live list, open to changes by the caller. ExtraWords copies it before filling
    // its rows.
    return bonusWords->InLevel();
}

WordBoard* GameController::CurrentBoard() const {
    return starter->CurrentBoard();
}

// --- Level start ---

void GameController::OnPlayClicked() {
    starter->OnPlayClicked();
}

void GameController::StartLevel(int gameLevelNumber) {
    starter->StartLevel(gameLevelNumber);
}

void GameController::StartLevel(PackInfo& pack, int levelIndex, bool chapterCompletedTransition) {
    starter->StartLevel(pack, levelIndex, chapterCompletedTransition);
}

// The caller has already chosen the level, so this goes straight to PerformStartLevel. The flag is
// ignored and the routine's handle is dropped; a caller that needs the handle uses
// PerformStartLevel itself.
void GameController::StartLevel(PackInfo& pack, LevelData& level, bool) {
    starter->PerformStartLevel(pack, level);
}

bool GameController::NotConnectedToInternet(int levelNumber) {
    return starter->NotConnectedToInternet(levelNumber);
}

bool GameController::IsCurrentLevelAssetAvailable() {
    return starter->IsCurrentLevelAssetAvailable();
}

void GameController::ShowDownloadingScreen(PackInfo& pack,
                                           std::function<void(bool cancelled, const UIData& result)> onClosed) {
    starter->ShowDownloadingScreen(pack, std::move(onClosed));
}

engine::RoutineHandle GameController::PerformStartLevel(PackInfo& pack, LevelData& level, bool) {
    return starter->PerformStartLevel(pack, level);
}

void GameController::StartLevel(const ActiveLevel& level) {
    starter->StartLevel(level);
}

void GameController::UpdateCellHighlights() {
    starter->UpdateCellHighlights();
}

void GameController::SetupCurrentLevelExtraWords() {
    starter->SetupCurrentLevelExtraWords();
}

void GameController::CheckPowerupUnlockStatus(const ActiveLevel& level) {
    // An active level that no longer leads to level data is passed over without a check.
    if (const LevelData* data = level.Level()) {
        powerups->CheckUnlockStatus(*data);
    }
}

int GameController::MinimumLengthWord() const {
    return judge->MinimumLengthWord();
}

// --- Word judging and board filling ---

void GameController::OnWordSelected(const std::string& word) {
    engine::Log::Debug(std::string(kTag) + "OnWordSelected:" + word);
    // The word is stored before it is judged, so that whatever the judging sets off already sees
    // it as the last one.
    lastSelectedWord = word;
    judge->OnWordSelected(word);
}

void GameController::FoundWord(const ActiveLevel& level, const WordData& word) {
    filler->FoundWord(level, word);
}

void GameController::FoundExtraWord(const ActiveLevel& level, const std::string& word) {
    filler->FoundExtraWord(level, word);
}

void GameController::ShowWordOnBoard(const ActiveLevel& level, const WordData& word, bool isPowerup) {
    filler->ShowWordOnBoard(level, word, isPowerup);
}

void GameController::ShowWordsOnBoard(const ActiveLevel& level, const std::vector<const WordData*>& words,
                                      bool isPowerup) {
    filler->ShowWordsOnBoard(level, words, isPowerup);
}

void GameController::AnimateLetterOnBoardFirst(const ActiveLevel& level, const WordData& word, int letterIndex,
                                               std::string_view powerupType) {
    filler->AnimateLetterOnBoardFirst(level, word, letterIndex, powerupType);
}

void GameController::ShowLetterForHint(const ActiveLevel& level, const WordData& word, int letterIndex,
                                       std::string_view) {
    // The powerup type is accepted but not passed on, so it has no effect on how the letter is
    // shown.
    filler->ShowLetterForHint(level, word, letterIndex);
}

std::vector<const WordData*> GameController::CheckForFoundWords(const ActiveLevel& level, const WordData& word) {
    return filler->CheckForFoundWords(level, word);
}

bool GameController::CheckIsFoundWord(const ActiveLevel& level, const WordData& word) {
    return filler->CheckIsFoundWord(level, word);
}

void GameController::PlaceWordOnCharacterGrid(const ActiveLevel& level, const WordData& word) {
    filler->PlaceWordOnCharacterGrid(level, word);
}

void GameController::PlaceLetterOnCharacterGrid(const ActiveLevel& level, const WordData& word, int letterIndex) {
    filler->PlaceLetterOnCharacterGrid(level, word, letterIndex);
}

bool GameController::IsBoardComplete(const ActiveLevel& level) const {
    return filler->IsBoardComplete(level);
}

void GameController::CheckForLevelCompleted(const ActiveLevel& level) {
    completion->CheckForLevelCompleted(level);
}

bool GameController::IsAnimatingLetters() const {
    return filler->IsAnimatingLetters();
}

int GameController::IncorrectCounter() const {
    return letterReveal->IncorrectCounter();
}

// --- Score, streak and praise ---

void GameController::UpdateScoreAndStreak(const ActiveLevel& level) {
    judge->UpdateScoreAndStreak(level);
}

void GameController::ShowCongratulatoryText() {
    judge->ShowCongratulatoryText();
}

void GameController::CheckAchievementsUnlock() {
    judge->CheckAchievementsUnlock();
}

int GameController::ConsecutiveWordsFormedCounter() const {
    return judge->ConsecutiveWordsFormedCounter();
}

int GameController::CurrentStreak() const {
    return judge->CurrentStreak();
}

int GameController::CurrentScore() const {
    return judge->CurrentScore();
}

// --- Powerups ---

void GameController::UseHintPowerup() {
    powerups->UseHint();
}

void GameController::UseFireworkPowerup() {
    powerups->UseFireworks();
}

void GameController::UseBullseyePowerup() {
    powerups->UseBullseye();
}

void GameController::EndPlayerSelectingHint() {
    powerups->EndPlayerSelectingHint();
}

engine::RectTransform* GameController::GetEmptyCellPosition() {
    return powerups->GetEmptyCellPosition();
}

void GameController::OnWordGridCellClicked(int row, int col) {
    powerups->OnCellClicked(row, col);
}

// The two flags are separate because a powerup can be added without a purchase; the purchase
// callback set in Awake passes both as true.
void GameController::IncreasePowerup(std::string_view id, int count, bool fromPurchase, bool fromShop) {
    powerups->Increase(id, count, fromPurchase, fromShop);
}

void GameController::DecreasePowerup(std::string_view id, int count) {
    powerups->Decrease(id, count);
}

void GameController::ShowMultiHint(const ActiveLevel& level, int count) {
    powerups->ShowMultiHint(level, count);
}

int GameController::GetHintIndex(const ActiveLevel& level, const WordData& word) const {
    return powerups->GetHintIndex(level, word);
}

bool GameController::IsFireworkLetterRevealActive() const {
    return powerups->IsFireworkLetterRevealActive();
}

bool GameController::IsBullseyeAnimating() const {
    return powerups->IsBullseyeAnimating();
}

// --- Letter-reveal aid ---

void GameController::SetupLetterRevealFeature() {
    letterReveal->SetUp();
}

void GameController::CheckAndShowLetterRevealFeature() {
    letterReveal->CheckAndShow();
}

void GameController::ShowLetterRevealFeature() {
    letterReveal->Show();
}

void GameController::StartLetterRevealRewardAd(const WordData& word, int letterIndex) {
    letterReveal->StartRewardAd(word, letterIndex);
}

void GameController::OnLetterRevealAdSuccess() {
    letterReveal->OnAdSuccess();
}

void GameController::OnLetterRevealAdClosed() {
    letterReveal->OnAdClosed();
}

void GameController::ChangeLetterRevealCanvas() {
    letterReveal->ChangeCanvas();
}

bool GameController::AlreadyShowingLetterReveal() const {
    return letterReveal->AlreadyShowing();
}

bool GameController::ShouldShowLetterRevealFeature() const {
    return letterReveal->ShouldShow();
}

// --- Level completion and the next level ---

void GameController::ProcessLevelCompleteData(bool boardCompleted) {
    completion->ProcessLevelCompleteData(boardCompleted);
}

void GameController::CompleteLevel(const ActiveLevel& level) {
    completion->CompleteLevel(level);
}

void GameController::CompleteTutorialLevel(const ActiveLevel& level) {
    completion->CompleteTutorialLevel(level);
}

void GameController::AddIntelligence(int value) {
    const int before = gamePoints;
    // A negative value lowers the points. Adding 10 to 120 logs 120, 10 and 130; nothing is saved
    // at this point.
    gamePoints += value;
    engine::Log::Debug(fmt::format("{}[Intelligence]:{}-adding:{}-finalVal:{}", kTag, before, value, gamePoints));
}

void GameController::OnLevelCompletePlayNextClicked(bool chapterCompleted) {
    starter->OnLevelCompletePlayNextClicked(chapterCompleted);
}

void GameController::PlayNextLevel(const ActiveLevel& level, bool chapterCompleted) {
    starter->PlayNextLevel(level, chapterCompleted);
}

bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& pack, int& levelIndex) {
    return starter->GetNextLevel(level, pack, levelIndex);
}

int GameController::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
    return completion->CalculateGamePointsAwardedForLevel(level);
}

bool GameController::HasLevelCompleteCoinsAdded() const {
    return completion->HasLevelCompleteCoinsAdded();
}

const std::optional<LevelCompletePayload>& GameController::LastLevelCompletePayload() const {
    return completion->LastLevelCompletePayload();
}

const std::optional<TutorialCompletePayload>& GameController::LastTutorialCompletePayload() const {
    return completion->LastTutorialCompletePayload();
}

void GameController::CreditFinishedLevelBeforeSave() {
    // Both OnApplicationPause and BeforePauseSave come here, so it may run more than once for the
    // same finished level and must not credit it twice.
    completion->CreditFinishedLevelBeforeSave();
}

// --- Timed challenge ---

const ChallengeTriggerData& GameController::GetChallengeTriggerData() const {
    return challenge->TriggerData();
}

int GameController::GetActiveChallengeIndex() const {
    return challenge->GetActiveChallengeIndex();
}

const std::string& GameController::GetActiveChallengeID() const {
    return challenge->GetActiveChallengeID();
}

int GameController::GetChallengeResumeTimer() const {
    return challenge->GetChallengeResumeTimer();
}

int GameController::ChallengeMaxContinue() const {
    return challenge->ChallengeMaxContinue();
}

bool GameController::IsPowerplayModeEnabled() const {
    return challenge->IsPowerplayModeEnabled();
}

bool GameController::IsCoinsPowerplayAllowed() const {
    return challenge->IsCoinsPowerplayAllowed();
}

bool GameController::IsPowerplayModeSelected() const {
    return challenge->IsPowerplayModeSelected();
}

bool GameController::IsCoinsPowerplaySelected() const {
    return challenge->IsCoinsPowerplaySelected();
}

void GameController::StartChallengeLevel(bool hasSelectedPowerplay) {
    challenge->StartChallengeLevel(hasSelectedPowerplay);
}

void GameController::CompleteChallengeLevel(const ActiveLevel& level) {
    challenge->CompleteChallengeLevel(level);
}

ChallengeCompletePayload GameController::GetChallengeCompleteData(bool saveData) {
    return challenge->GetChallengeCompleteData(saveData);
}

void GameController::OnChallengeLevelCompleted(ChallengeState state) {
    // Joined to the challenge state event, so it is called with whatever state is announced, not
    // just on completion.
    challenge->OnChallengeLevelCompleted(state);
}

// --- Saved record ---

nlohmann::ordered_json GameController::Save(bool shouldIgnore) {
    // The returned record is for callers that want it; pausing and destruction ignore it and call
    // this for its effect.
    return record->Save(shouldIgnore);
}

bool GameController::LoadSave() {
    // False makes Awake start from zero completed levels.
    return record->LoadSave();
}

std::optional<nlohmann::ordered_json> GameController::GetCurrentData(bool shouldIgnore) {
    return record->GetCurrentData(shouldIgnore);
}

void GameController::ApplyData(const nlohmann::json& data) {
    record->ApplyData(data);
}

void GameController::DeleteEverything() {
    record->DeleteEverything();
}

void GameController::ChangeLastSavedLevel(int levelNumber) {
    record->ChangeLastSavedLevel(levelNumber);
}

int GameController::GetUnlockNumber(UnlockState state) {
    // The conversions between unlock state and number are static, so they need no loaded record.
    return ProgressRecord::GetUnlockNumber(state);
}

UnlockState GameController::GetUnlockState(int number) {
    return ProgressRecord::GetUnlockState(number);
}

} // namespace PTQ
