/*
 * Keeps the stocks of hint, fireworks and bullseye, unlocks them by level number and reveals
 * letters for them. Hint and fireworks are paid for at the press, before the use looks for a
 * letter, so a use that finds none hands the payment back; a bullseye waits for the player to pick
 * a cell and is charged when its letter is shown. Animated reveals run as coroutines with their
 * own copies of level and word, and check after waiting that the same level start is still in
 * play. Shared flags block further presses meanwhile, so a new way out of a use has to clear them
 * too.
 */
#include "game/gameplay/Powerups.h"
#include <algorithm>
#include <utility>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/ParticleSystem.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/core/PowerupCollectionData.h"
#include "game/gameplay/BoardFiller.h"
#include "game/gameplay/CoinWallet.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterRevealAid.h"
#include "game/gameplay/RemoteValue.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/gameplay/WordCase.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
constexpr std::string_view kHint = "hint";
constexpr std::string_view kFireworks = "fireworks";
constexpr std::string_view kBullseye = "bullseye";
// Shorter than the flight, so rockets overlap: they leave at 0, 0.4 and 0.8 seconds, and the first
// lands at 0.75, just before the third starts.
constexpr float kRocketLaunchGap = 0.4f;
constexpr float kRocketFlightSeconds = 0.75f;
// Pause between a rocket's landing and its letter's animation; with the flight, the letter starts
// about one second after the launch.
constexpr float kRocketBurstSeconds = 0.25f;
constexpr float kFireworksTailSeconds = 1.0f;
constexpr float kBullseyeRestSeconds = 1.0f;

// One shared list, so that EndFireworks releases the same buttons that StartFireworksEffect
// locked.
const GameEvents::Keys& HudKeysDuringFireworks() {
    static const GameEvents::Keys keys{HudKeys::kBack, HudKeys::kCoins};
    return keys;
}

// Takes corners 0 and 2 as opposite ones; their midpoint is the centre even of a rotated
// rectangle. Corners (0,0) and (4,2) give (2,1).
engine::Vec2 CentreOf(const engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// The settings a powerup's stock comes with: its unlock state and how often it was bought.
struct StockSettings {
    std::string_view id;
    void (*setUnlockState)(UnlockState);
    int (*purchasedCount)();
    void (*setPurchasedCount)(int);
};

// The result points into a static table and stays valid; an unknown id gives null.
const StockSettings* SettingsOf(std::string_view id) {
    static const StockSettings settings[] = {
        {kBullseye, &Preferences::SetBullsEyeUnlockState, &Preferences::BullseyePurchasedCount,
         &Preferences::SetBullseyePurchasedCount},
        {kFireworks, &Preferences::SetFireworksUnlockState, &Preferences::FireworksPurchasedCount,
         &Preferences::SetFireworksPurchasedCount},
        {kHint, &Preferences::SetHintUnlockState, &Preferences::HintPurchasedCount,
         &Preferences::SetHintPurchasedCount},
    };
    for (const StockSettings& each : settings) {
        if (each.id == id) {
            return &each;
        }
    }
    return nullptr;
}

// The gift of an unlock raises its tally by one.
void CountUnlockGift(int PowerupCollectionData::*tally) {
    // The change is made in a local copy, so it counts only once it is written back. The member
    // pointer lets both gifts share this code.
    PowerupCollectionData collected = Preferences::PowerupDBData();
    ++(collected.*tally);
    Preferences::SetPowerupDBData(collected);
}

} // namespace

Powerups::Powerups(GameController& controller) : controller(controller) {}

void Powerups::ReadRemoteValues(const RemoteConfigInitialize& config) {
    // A count of 0 or less leaves the fireworks without a target, and UseFireworks then hands the
    // press back.
    numToShowForMultiHint = config.GetRemoteValue("fireworks_reveal_letters_count");
}

// --- Stocks and unlocks ---

void Powerups::SetStocks(int hints, int fireworks, int bullseyes) {
    hintCount = hints;
    fireworksCount = fireworks;
    bullseyeCount = bullseyes;
}

// Has to know the same ids as SettingsOf: Increase checks only the settings before it dereferences
// this result.
int* Powerups::StockOf(std::string_view id) {
    if (id == kBullseye) {
        return &bullseyeCount;
    }
    if (id == kFireworks) {
        return &fireworksCount;
    }
    return id == kHint ? &hintCount : nullptr;
}

// A purchase also sets the unlock state to Normal. The shop tally rises by one per call whatever
// the count, so a pack of 3 adds 3 to the stock and 1 to the tally. Unlock gifts and refunds pass
// false twice, which leaves both settings alone.
void Powerups::Increase(std::string_view id, int count, bool fromPurchase, bool fromShop) {
    const StockSettings* settings = SettingsOf(id);
    if (settings != nullptr) {
        *StockOf(id) += count;
        if (fromPurchase) {
            settings->setUnlockState(UnlockState::Normal);
        }
        if (fromShop) {
            settings->setPurchasedCount(settings->purchasedCount() + 1);
        }
    }
    GameEvents::RefreshPowerups();
}

// Amounts taken for hints and fireworks add up until UseHint or UseFireworks collects them, so
// this has to run before the use. A bullseye is not noted, because it is paid for only when its
// letter is shown.
void Powerups::Decrease(std::string_view id, int count) {
    if (int* stock = StockOf(id)) {
        *stock -= count;
        // The press pays before the use; a use that reveals nothing hands this back.
        if (id == kFireworks) {
            fireworksStockTaken += count;
        } else if (id == kHint) {
            hintStockTaken += count;
        }
        engine::Log::Debug(fmt::format("{}{}:{}", kTag, id, *stock));
    }
    GameEvents::RefreshPowerups();
}

// Undoes whichever payment the press made. If 1 was taken from the stock, 1 goes back; if nothing
// was taken and the stock is empty, the press was paid in coins and the price is returned.
void Powerups::RefundPowerupPress(std::string_view id, int stockTaken) {
    if (stockTaken > 0) {
        Increase(id, stockTaken, false, false);
        return;
    }
    // The button charges coins only when the stock is empty; with stock left nothing was taken.
    if (*StockOf(id) > 0) {
        return;
    }
    // The price is read anew, so it matches the charge only if the button was set up with the same
    // key.
    const int price = RemoteValue::Int(id == kHint ? "hint_use_coins" : "fireworks_use_coins");
    CoinWallet& wallet = controller.Wallet();
    wallet.Give(price);
    // Booked as a negative spend, the counterpart of the positive one the button recorded when it
    // charged.
    CoinWallet::RecordPowerupSpend(id, -price);
    wallet.ShowBalance();
    GameEvents::RefreshPowerups();
}

// Each unlock happens once, because its condition needs the state Lock and the first step leaves
// that state. The state later becomes Normal, on a use or a purchase.
void Powerups::CheckUnlockStatus(const LevelData& level) {
    const int number = level.GameLevelNumber();
    engine::Log::Debug(fmt::format("{}levelNum:::{}", kTag, number));
    if (Preferences::HintUnlockState() == UnlockState::Lock && number >= GameConstants::HintShuffleUnlockLevel) {
        // The shuffle shares the hint's unlock. No gift comes with it and there is no early
        // return, so a bullseye or fireworks unlock can follow in the same call.
        Preferences::SetHintUnlockState(UnlockState::Unlocked);
        Preferences::SetShuffleUnlockState(UnlockState::Unlocked);
        engine::Log::Debug(fmt::format("{}hint:: unlocked:{}", kTag, number));
    }
    // One gift per start: the fireworks wait for the next start when the bullseye unlocks.
    if (Preferences::BullsEyeUnlockState() == UnlockState::Lock && number >= RemoteValue::Int("bullseye_unlock_level")) {
        // Set before Increase, so the refresh which that call sends out comes after the unlock.
        Preferences::SetBullsEyeUnlockState(UnlockState::Unlocked);
        Increase(kBullseye, RemoteValue::Int("bullseye_reward_onUnlock"), false, false);
        CountUnlockGift(&PowerupCollectionData::bullseyeRewardedGameplay);
        engine::Log::Debug(fmt::format("{}bullseye:: unlocked:{}", kTag, number));
        return;
    }
    if (Preferences::FireworksUnlockState() == UnlockState::Lock &&
        number >= RemoteValue::Int("fireworks_unlock_level")) {
        Preferences::SetFireworksUnlockState(UnlockState::Unlocked);
        Increase(kFireworks, RemoteValue::Int("fireworks_reward_onUnlock"), false, false);
        CountUnlockGift(&PowerupCollectionData::fireworksRewardedGameplay);
        engine::Log::Debug(fmt::format("{}fireworks:: unlocked:{}", kTag, number));
    }
}

void Powerups::ResetForLevel() {
    // Brings back rockets still out when the level changes. Without a pool no rocket object was
    // ever taken.
    if (fireworkParticlePool) {
        fireworkParticlePool->ReturnAllObjectsToPool();
    }
}

// --- Target rules ---

int Powerups::GetHintIndex(const ActiveLevel& level, const WordData& word) const {
    // Finds the first letter of the word a hint may open, or -1 if the word is found or has none
    // left. With letter 0 hinted and letter 1 placed by a crossing word, a grid gives 2, while a
    // list, which has no crossings, gives 1.
    const LevelData* data = level.Level();
    const LevelSaveData* saved = level.Progress();
    if (data == nullptr || saved == nullptr) {
        return -1;
    }
    const LevelSaveData& progress = *saved;
    if (WordCase::HoldsInAnyCase(progress.foundWords, word.Word())) {
        return -1;
    }
    const int length = static_cast<int>(word.LetterCount());
    int index = 0;
    while (index < length && progress.IsHintIndexUsed(word.Word(), index)) {
        ++index;
    }
    if (index >= length) {
        return -1;
    }
    if (data->LevelType() == LevelData::Type::Grid) {
        // A letter placed by a crossing word is already on the board, though not hinted.
        while (index < length) {
            const auto [row, col] = word.CellOf(index);
            if (progress.Character(row, col) == LevelSaveData::EmptyCell) {
                break;
            }
            ++index;
        }
    }
    return index < length ? index : -1;
}

// Chooses the word whose next open letter comes earliest, so hints spread over the words before
// going deep into one. With open indices 2, 1 and 1 the second word is taken. The level must have
// its data, which PlayableLevel ensures; with no target letterIndex stays -1.
std::optional<WordData> Powerups::ShowHint(const ActiveLevel& level, int& letterIndex) const {
    const WordData* target = nullptr;
    letterIndex = -1;
    for (const WordData& word : level.Level()->Words()) {
        const int index = GetHintIndex(level, word);
        // Strictly smaller: on a tie the earlier (shorter, then alphabetical) word keeps it.
        if (index != -1 && (target == nullptr || index < letterIndex)) {
            target = &word;
            letterIndex = index;
        }
    }
    return target != nullptr ? std::optional<WordData>(*target) : std::nullopt;
}

// --- Hint ---

const ActiveLevel* Powerups::PlayableLevel() const {
    // The result points into the controller's own optional, so it holds only as long as that level
    // stays set. Code that waits has to take a copy.
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const bool playable = inPlay && inPlay->Level() != nullptr && inPlay->Progress() != nullptr;
    return playable ? &*inPlay : nullptr;
}

void Powerups::UseHint() {
    // Collected and reset before any return, so that a later refund covers its own press only.
    const int stockTaken = std::exchange(hintStockTaken, 0);
    const ActiveLevel* inPlay = PlayableLevel();
    if (inPlay == nullptr || controller.IsLevelFinished()) {
        return;
    }
    // While this is set the powerup buttons ignore presses. The refund path below and the end of
    // HintRevealRoutine both clear it.
    GameConstants::isPowerupActive = true;
    GameEvents::CloseHintOverlay();
    int letterIndex = -1;
    const std::optional<WordData> target = ShowHint(*inPlay, letterIndex);
    if (!target) {
        engine::Log::Info(std::string(kTag) + "No open letter for the hint; the press is handed back");
        GameConstants::isPowerupActive = false;
        RefundPowerupPress(kHint, stockTaken);
        GameEvents::RefreshPowerups();
        return;
    }
    // Counted only once a target is certain, so a press that is handed back does not count as a
    // use.
    Preferences::SetPowerupUseCounter(Preferences::PowerupUseCounter() + 1);
    controller.CheckAchievementsUnlock();
    controller.StartRoutine(HintRevealRoutine(*inPlay, *target, letterIndex));
}

// Parameters are taken by value because the coroutine goes on after UseHint has returned;
// references to its locals would dangle.
engine::Routine Powerups::HintRevealRoutine(ActiveLevel level, WordData word, int letterIndex) {
    // Read before the wait, so it marks the level start this hint belongs to.
    const int start = controller.LevelStartCount();
    controller.AnimateLetterOnBoardFirst(level, word, letterIndex, {});
    co_await engine::WaitForSeconds(BoardFiller::kRevealSeconds);
    if (controller.IsLevelInPlay(level, start)) {
        controller.ShowLetterForHint(level, word, letterIndex);
    }
    // From here on everything runs even if the level was left during the wait. Otherwise
    // isPowerupActive would stay set and the buttons of the next level would ignore presses.
    Preferences::SetHintUnlockState(UnlockState::Normal);
    Preferences::SetHintUsedCount(Preferences::HintUsedCount() + 1);
    GameEvents::RefreshPowerups();
    GameConstants::isPowerupActive = false;
}

// --- Fireworks ---

void Powerups::UseFireworks() {
    const int stockTaken = std::exchange(fireworksStockTaken, 0);
    const ActiveLevel* inPlay = PlayableLevel();
    if (inPlay == nullptr || controller.IsLevelFinished()) {
        return;
    }
    GameConstants::isPowerupActive = true;
    GameEvents::ChangeInteractionGameplayBtns(false, false);
    GameEvents::CloseHintOverlay();
    // Tested before the unlock state and the counters change, so fireworks that are handed back
    // leave no trace in them.
    if (!HasFireworksTarget(*inPlay, numToShowForMultiHint)) {
        engine::Log::Info(std::string(kTag) + "No letter for the fireworks; the press is handed back");
        EndFireworks();
        RefundPowerupPress(kFireworks, stockTaken);
        GameEvents::RefreshPowerups();
        return;
    }
    // For a list all letters are shown when this returns; for a grid the rockets go on afterwards,
    // and the last one ends the use.
    ShowMultiHint(*inPlay, numToShowForMultiHint);
    Preferences::SetFireworksUnlockState(UnlockState::Normal);
    Preferences::SetPowerupUseCounter(Preferences::PowerupUseCounter() + 1);
    Preferences::SetFireworksUseCounter(Preferences::FireworksUseCounter() + 1);
    Preferences::SetFireworksUsedCount(Preferences::FireworksUsedCount() + 1);
    controller.CheckAchievementsUnlock();
}

// A letter counts as open by a different rule per level type: in a list if its index was not
// hinted, in a grid if its cell is still empty. ShowMultiHintForList and StartFireworksEffect
// collect letters by the same rules, so a true result here means they find at least one.
bool Powerups::HasFireworksTarget(const ActiveLevel& level, int count) const {
    const LevelData* data = level.Level();
    const LevelSaveData* saved = level.Progress();
    if (count <= 0 || data == nullptr || saved == nullptr) {
        return false;
    }
    const LevelSaveData& progress = *saved;
    for (const WordData& word : data->Words()) {
        if (WordCase::HoldsInAnyCase(progress.foundWords, word.Word())) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
            if (data->LevelType() == LevelData::Type::List) {
                if (!progress.IsHintIndexUsed(word.Word(), i)) {
                    return true;
                }
                continue;
            }
            const auto [row, col] = word.CellOf(i);
            if (progress.Character(row, col) == LevelSaveData::EmptyCell) {
                return true;
            }
        }
    }
    return false;
}

// Releases the locks of UseFireworks and StartFireworksEffect together, so it also serves a use
// that ended before the HUD buttons were locked.
void Powerups::EndFireworks() {
    isFireworkLetterRevealActive = false;
    GameConstants::isPowerupActive = false;
    GameEvents::ChangeInteractionGameplayBtns(true, false);
    GameEvents::ChangeHudButtonsInteractions(HudKeysDuringFireworks(), true);
}

void Powerups::ShowMultiHint(const ActiveLevel& level, int count) {
    // Needed even though UseFireworks has asked already: with no target there would be no last
    // rocket, and nothing would call EndFireworks.
    if (!HasFireworksTarget(level, count)) {
        EndFireworks();
        return;
    }
    if (level.Level()->LevelType() == LevelData::Type::List) {
        ShowMultiHintForList(level, count);
        return;
    }
    controller.StartRoutine(StartFireworksEffect(level, count));
}

engine::Routine Powerups::StartFireworksEffect(ActiveLevel level, int count) {
    const int start = controller.LevelStartCount();
    WordBoard* board = controller.CurrentBoard();
    // Rockets start from the fireworks item, or from the middle of the board if that is not set.
    // With neither, the earlier start position stays in use.
    if (controller.fireworksUIItem != nullptr) {
        fireworkStartPos = CentreOf(*controller.fireworksUIItem);
    } else if (board != nullptr) {
        fireworkStartPos = CentreOf(board->transform());
    }
    GameEvents::ChangeHudButtonsInteractions(HudKeysDuringFireworks(), false);
    const LevelData& data = *level.Level();
    const LevelSaveData::CharacterGrid& grid = level.Progress()->Characters();
    struct Target {
        WordData word;
        int letterIndex;
    };
    std::vector<Target> emptyCells;
    // Goes through cells and not words, so a cell shared by two crossing words is a target once
    // and cannot draw two rockets.
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t col = 0; col < grid[row].size(); ++col) {
            int letterIndex = 0;
            const WordData* word = data.GetLevelWordData(static_cast<int>(row), static_cast<int>(col), letterIndex);
            if (grid[row][col] == LevelSaveData::EmptyCell && word != nullptr) {
                emptyCells.push_back({*word, letterIndex});
            }
        }
    }
    isFireworkLetterRevealActive = true;
    int launched = 0;
    while (launched < count && !emptyCells.empty()) {
        // Relies on Range leaving out its upper bound; an index equal to the size would point past
        // the end.
        const auto pick = emptyCells.begin() + engine::Random::Range(0, static_cast<int>(emptyCells.size()));
        // Copied first, because the erase on the next line invalidates pick.
        const Target target = *pick;
        emptyCells.erase(pick);
        // Worked out after the erase, so it is right when cells run out early: with a count of 5
        // and 3 empty cells, the third rocket is the last. Only that rocket ends the fireworks.
        const bool isLast = launched + 1 == count || emptyCells.empty();
        engine::GameObject* rocket = nullptr;
        if (fireworkParticlePool) {
            rocket = &fireworkParticlePool->GetObject();
            rocket->transform().SetWorldPosition(fireworkStartPos);
            if (auto* particles = rocket->GetComponentInChildren<engine::ParticleSystem>()) {
                particles->Play();
            }
        }
        SoundHandler::PlaySound(SoundType::FIREWORKS_USE);
        // Each rocket flies in a routine of its own, so the launch loop waits for the gap and not
        // for the landing.
        controller.StartRoutine(FlyFireworkRocket(level, start, target.word, target.letterIndex, isLast, rocket));
        co_await engine::WaitForSeconds(kRocketLaunchGap);
        ++launched;
    }
    co_await engine::WaitForSeconds(kFireworksTailSeconds);
}

engine::Routine Powerups::FlyFireworkRocket(ActiveLevel level, int start, WordData word, int letterIndex,
                                            bool isLast, engine::GameObject* rocket) {
    // Taken at launch, because the object may be destroyed during the flight and the raw pointer
    // would not tell.
    const engine::LifetimeToken rocketLife = rocket != nullptr ? rocket->Token() : engine::LifetimeToken{};
    WordBoard* board = controller.CurrentBoard();
    if (rocket != nullptr && board != nullptr) {
        const std::vector<WordBoardCell*> cells = board->GetWordGridCells(word);
        // If the board has no cell for this letter the rocket stays where it is, but the waits and
        // the reveal go on. The use must still reach its last rocket.
        if (letterIndex < static_cast<int>(cells.size())) {
            engine::Tween::Position(*rocket, CentreOf(cells[static_cast<std::size_t>(letterIndex)]->transform()),
                                    kRocketFlightSeconds);
        }
    }
    co_await engine::WaitForSeconds(kRocketFlightSeconds);
    // Waits for the whole reveal, so the rocket object is not reused for another launch until its
    // letter is done.
    co_await ShowFireworkHint(level, start, word, letterIndex, isLast);
    if (rocket != nullptr && rocketLife.Alive() && fireworkParticlePool) {
        fireworkParticlePool->ReturnObjectToPool(*rocket);
    }
}

// Plays the letter's animation and then enters the letter, checking the level before each step
// because it can change during either wait. The last rocket also has to release the buttons.
engine::Routine Powerups::ShowFireworkHint(ActiveLevel level, int start, WordData word, int letterIndex,
                                           bool isLast) {
    co_await engine::WaitForSeconds(kRocketBurstSeconds);
    if (controller.IsLevelInPlay(level, start)) {
        controller.AnimateLetterOnBoardFirst(level, word, letterIndex, WordBoard::fireworksType);
    }
    co_await engine::WaitForSeconds(BoardFiller::kRevealSeconds);
    engine::Log::Debug(fmt::format("{}isFireworkLetterRevealActive:isLast:{}", kTag, isLast));
    // Cleared before the level check, so that it does not stay set when the level was left.
    if (isLast) {
        isFireworkLetterRevealActive = false;
    }
    if (!controller.IsLevelInPlay(level, start)) {
        // A level left mid-sequence must not leave the next one's buttons locked; a level that
        // was completed meanwhile keeps them off for its end.
        const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
        // Tells the two cases apart: the same level with its completion coins already added was
        // completed, anything else was left.
        const bool completedMeanwhile = inPlay && *inPlay == level && controller.HasLevelCompleteCoinsAdded();
        if (isLast && !completedMeanwhile) {
            EndFireworks();
        }
        co_return;
    }
    controller.ShowLetterForHint(level, word, letterIndex);
    // A level finished by a rocket is cleared up by the completion.
    if (isLast && !controller.IsLevelFinished() && !controller.IsBoardComplete(level)) {
        EndFireworks();
    }
}

// Draws a word first and then one of its letters, so each word with open letters has the same
// chance whatever its length. Of a 3-letter and a 9-letter word, each is picked half the time,
// whereas a draw over all letters would favour the longer one three to one.
void Powerups::ShowMultiHintForList(const ActiveLevel& level, int count) {
    struct Candidate {
        WordData word;
        std::vector<int> openLetters;
    };
    const LevelSaveData& progress = *level.Progress();
    std::vector<Candidate> candidates;
    for (const WordData& word : level.Level()->Words()) {
        if (WordCase::HoldsInAnyCase(progress.foundWords, word.Word())) {
            continue;
        }
        Candidate candidate{word, {}};
        for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
            if (!progress.IsHintIndexUsed(word.Word(), i)) {
                candidate.openLetters.push_back(i);
            }
        }
        if (!candidate.openLetters.empty()) {
            candidates.push_back(std::move(candidate));
        }
    }
    for (int shown = 0; shown < count && !candidates.empty(); ++shown) {
        const auto candidate = candidates.begin() + engine::Random::Range(0, static_cast<int>(candidates.size()));
        std::vector<int>& letters = candidate->openLetters;
        const auto letter = letters.begin() + engine::Random::Range(0, static_cast<int>(letters.size()));
        const int letterIndex = *letter;
        // Word and index are copied before the erases, since dropping the candidate invalidates
        // both candidate and letters.
        const WordData word = candidate->word;
        letters.erase(letter);
        // A word without open letters has to go at once; if drawn again, it would leave the letter
        // draw nothing to choose from.
        if (letters.empty()) {
            candidates.erase(candidate);
        }
        if (controller.wordBoardList != nullptr) {
            controller.wordBoardList->ShowLetterForHint(word, letterIndex);
        }
        controller.ShowLetterForHint(level, word, letterIndex);
    }
    // A list has no rockets to wait for, so the use ends right here. The HUD buttons need no
    // release, because only the grid path locks them.
    GameConstants::isPowerupActive = false;
    GameEvents::ChangeInteractionGameplayBtns(true, false);
}

// --- Bullseye ---

void Powerups::UseBullseye() {
    // Only opens the pick: cells take taps and the gameplay buttons are off until
    // EndPlayerSelectingHint. Nothing is charged yet, so a pick that ends without a letter costs
    // nothing.
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    if (!inPlay || inPlay->Level() == nullptr || controller.IsLevelFinished()) {
        return;
    }
    playerSelectingHint = true;
    GameEvents::ChangeInteractionGameplayBtns(false, false);
    if (WordBoard* board = controller.CurrentBoard()) {
        board->SetInteractableCells(true);
    }
    GameEvents::CloseHintOverlay();
    GameEvents::HighlightGrid(true);
}

void Powerups::EndPlayerSelectingHint() {
    // Outside a pick this does nothing, so a stray call cannot switch on buttons that something
    // else has turned off.
    if (!playerSelectingHint) {
        return;
    }
    playerSelectingHint = false;
    if (WordBoard* board = controller.CurrentBoard()) {
        board->SetInteractableCells(false);
    }
    GameEvents::ChangeInteractionGameplayBtns(true, false);
    GameEvents::HighlightGrid(false);
}

// Gives the first child of the first blank cell, in the order of the level's words, and skips
// cells without a child. Null means no such cell, or no level or board. The caller does not own
// the result.
engine::RectTransform* Powerups::GetEmptyCellPosition() {
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    const LevelData* level = inPlay ? inPlay->Level() : nullptr;
    WordBoard* board = controller.CurrentBoard();
    if (level == nullptr || board == nullptr) {
        return nullptr;
    }
    for (const WordData& word : level->Words()) {
        for (WordBoardCell* cell : board->GetWordGridCells(word)) {
            if (cell->CurrentState == WordBoardCell::State::Blank && cell->gameObject().ChildCount() > 0) {
                return &cell->gameObject().Child(0).transform();
            }
        }
    }
    return nullptr;
}

void Powerups::OnCellClicked(int row, int col) {
    const ActiveLevel* inPlay = PlayableLevel();
    // The pick stays open until the letter is shown, so without this check a second tap during the
    // animation would start a second reveal.
    if (inPlay == nullptr || isBullseyeAnimating) {
        return;
    }
    // A copy, because inPlay points into the controller's own value.
    const ActiveLevel level = *inPlay;
    if (level.Level()->LevelType() == LevelData::Type::List) {
        OnListCellPicked(level, row, col);
    } else {
        OnGridCellPicked(level, row, col);
    }
}

// In a list the row is the index of the word and the column the index of its letter. Taps on found
// words or hinted letters are dropped before any charge, and the pick stays open.
void Powerups::OnListCellPicked(const ActiveLevel& level, int row, int col) {
    // List cells take taps only for the bullseye: a tap outside the pick would be a free letter.
    const std::vector<WordData>& words = level.Level()->Words();
    const LevelSaveData& progress = *level.Progress();
    if (!playerSelectingHint || row < 0 || row >= static_cast<int>(words.size())) {
        return;
    }
    const WordData word = words[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<int>(word.LetterCount()) || WordCase::HoldsInAnyCase(progress.foundWords, word.Word()) ||
        progress.IsHintIndexUsed(word.Word(), col)) {
        return;
    }
    if (controller.wordBoardList != nullptr) {
        controller.wordBoardList->ShowLetterForHint(word, col);
    }
    // No animation is awaited here, so the pick ends and the charge is made within the same tap.
    ShowLetterForTargetHint(word, col);
}

void Powerups::OnGridCellPicked(const ActiveLevel& level, int row, int col) {
    LevelSaveData& progress = *level.Progress();
    if (progress.Character(row, col) != LevelSaveData::EmptyCell) {
        return;
    }
    int letterIndex = 0;
    const WordData* word = level.Level()->GetLevelWordData(row, col, letterIndex);
    WordBoard* board = controller.CurrentBoard();
    if (word == nullptr || board == nullptr) {
        return;
    }
    // Outside a pick a tap on an empty cell belongs to the reveal aid and costs no bullseye.
    if (!playerSelectingHint) {
        controller.RevealAid().OnCellTapped(row, col, *word, letterIndex);
        return;
    }
    // Asked before the reveal starts, so the answer describes the cell as it was when tapped.
    const bool giftCell = board->IsLetterRevealActive(row, col);
    // Stops further cell taps at once; the pick itself ends later, in ShowLetterForTargetHint.
    board->SetInteractableCells(false);
    controller.StartRoutine(DoBullseyePowerupAnimation(level, *word, letterIndex));
    if (giftCell) {
        controller.RevealAid().TakeGiftOff(row, col, progress);
    }
}

engine::Routine Powerups::DoBullseyePowerupAnimation(ActiveLevel level, WordData word, int letterIndex) {
    const int start = controller.LevelStartCount();
    isBullseyeAnimating = true;
    controller.AnimateLetterOnBoardFirst(level, word, letterIndex, WordBoard::bullseyeType);
    co_await engine::WaitForSeconds(BoardFiller::kRevealSeconds);
    if (!controller.IsLevelInPlay(level, start)) {
        // Another level started meanwhile: nothing was revealed in it, so nothing is charged.
        isBullseyeAnimating = false;
        co_return;
    }
    // Ends the pick, shows the letter and charges, in that order. The flag stays set for one more
    // second, so taps are still ignored during the rest.
    ShowLetterForTargetHint(word, letterIndex);
    co_await engine::WaitForSeconds(kBullseyeRestSeconds);
    isBullseyeAnimating = false;
}

void Powerups::ShowLetterForTargetHint(const WordData& word, int letterIndex) {
    EndPlayerSelectingHint();
    if (const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel()) {
        controller.ShowLetterForHint(*inPlay, word, letterIndex);
    }
    // Stock goes first: with 2 left it drops to 1 and no coins move; with 0 the price is taken
    // from the wallet and recorded as spent. Since the charge comes with the reveal, a bullseye
    // needs no refund path.
    if (bullseyeCount <= 0) {
        const int price = RemoteValue::Int("bullseye_use_coins");
        CoinWallet& wallet = controller.Wallet();
        wallet.SetCoins(wallet.Coins() - price);
        wallet.ShowBalance();
        CoinWallet::RecordPowerupSpend(kBullseye, price);
    } else {
        Decrease(kBullseye, 1);
    }
    Preferences::SetBullseyeUsedCount(Preferences::BullseyeUsedCount() + 1);
    Preferences::SetPowerupUseCounter(Preferences::PowerupUseCounter() + 1);
    controller.CheckAchievementsUnlock();
    Preferences::SetBullsEyeUnlockState(UnlockState::Normal);
}

} // namespace PTQ
