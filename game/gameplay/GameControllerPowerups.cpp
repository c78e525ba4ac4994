#include <algorithm>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/anim/Tween.h"
#include "engine/ui/ParticleSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/sound/SoundHandler.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/gameplay/WordCase.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";
constexpr std::string_view kHint = "hint";
constexpr std::string_view kFireworks = "fireworks";
constexpr std::string_view kBullseye = "bullseye";
// The one-letter reveal shows its effect this long before the letter is written.
constexpr float kRevealSeconds = 1.1f;
constexpr float kRocketLaunchGap = 0.4f;
constexpr float kRocketFlightSeconds = 0.75f;
constexpr float kRocketBurstSeconds = 0.25f;
constexpr float kFireworksTailSeconds = 1.0f;
constexpr float kBullseyeRestSeconds = 1.0f;

const GameEvents::Keys& HudKeysDuringFireworks() {
    static const GameEvents::Keys keys{"btn_back", "btn_coins"};
    return keys;
}

engine::Vec2 CentreOf(const engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace

// --- Target rules ---

bool GameController::IsWordFoundInProgress(const LevelSaveData& progress, const WordData& word) {
    const std::string wanted = WordCase::Lower(word.Word());
    return std::any_of(progress.foundWords.begin(), progress.foundWords.end(),
                       [&](const std::string& found) { return WordCase::Lower(found) == wanted; });
}

std::pair<int, int> GameController::LetterCell(const WordData& word, int letterIndex) {
    if (word.IsVerticalOnBoard()) {
        return {word.BoardRowStartIndex() + letterIndex, word.BoardColStartIndex()};
    }
    return {word.BoardRowStartIndex(), word.BoardColStartIndex() + letterIndex};
}

bool GameController::IsLevelInPlay(const ActiveLevel& level) const {
    return currentActiveLevel && currentActiveLevel->levelData == level.levelData &&
           currentActiveLevel->levelSaveData == level.levelSaveData;
}

int GameController::GetHintIndex(const ActiveLevel& level, const WordData& word) const {
    if (level.levelSaveData == nullptr) {
        return -1;
    }
    const LevelSaveData& progress = *level.levelSaveData;
    if (IsWordFoundInProgress(progress, word)) {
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
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // A letter placed by a crossing word is already on the board, though not hinted.
        while (index < length) {
            const auto [row, col] = LetterCell(word, index);
            if (progress.Character(row, col) == LevelSaveData::EmptyCell) {
                break;
            }
            ++index;
        }
    }
    return index < length ? index : -1;
}

const WordData* GameController::ShowHint(const ActiveLevel& level, int& letterIndex) const {
    const WordData* target = nullptr;
    letterIndex = -1;
    for (const WordData& word : level.levelData->Words()) {
        const int index = GetHintIndex(level, word);
        // Strictly smaller: on a tie the earlier (shorter, then alphabetical) word keeps it.
        if (index != -1 && (target == nullptr || index < letterIndex)) {
            target = &word;
            letterIndex = index;
        }
    }
    return target;
}

// --- Stocks ---

void GameController::IncreasePowerup(std::string_view id, int count, bool fromPurchase, bool fromShop) {
    if (id == kBullseye) {
        bullseyeCount += count;
        if (fromPurchase) {
            Preferences::SetBullsEyeUnlockState(UnlockState::Normal);
        }
        if (fromShop) {
            Preferences::SetBullseyePurchasedCount(Preferences::BullseyePurchasedCount() + 1);
        }
    } else if (id == kFireworks) {
        fireworksCount += count;
        if (fromPurchase) {
            Preferences::SetFireworksUnlockState(UnlockState::Normal);
        }
        if (fromShop) {
            Preferences::SetFireworksPurchasedCount(Preferences::FireworksPurchasedCount() + 1);
        }
    } else if (id == kHint) {
        hintCount += count;
        if (fromPurchase) {
            Preferences::SetHintUnlockState(UnlockState::Normal);
        }
        if (fromShop) {
            Preferences::SetHintPurchasedCount(Preferences::HintPurchasedCount() + 1);
        }
    }
    GameEvents::RefreshPowerups();
}

void GameController::DecreasePowerup(std::string_view id, int count) {
    if (id == kBullseye) {
        bullseyeCount -= count;
        engine::Log::Debug(fmt::format("{}bullseye:{}", kTag, bullseyeCount));
    } else if (id == kFireworks) {
        fireworksCount -= count;
        // The press pays before the use; a use that reveals nothing hands this back.
        fireworksStockTaken += count;
        engine::Log::Debug(fmt::format("{}fireworks:{}", kTag, fireworksCount));
    } else if (id == kHint) {
        hintCount -= count;
        hintStockTaken += count;
        engine::Log::Debug(fmt::format("{}hint:{}", kTag, hintCount));
    }
    GameEvents::RefreshPowerups();
}

void GameController::RefundPowerupPress(std::string_view id, int stockTaken) {
    if (stockTaken > 0) {
        IncreasePowerup(id, stockTaken, false, false);
        return;
    }
    // The button charges coins only when the stock is empty; with stock left nothing was taken.
    const int stock = id == kHint ? hintCount : fireworksCount;
    if (stock > 0) {
        return;
    }
    const int price = RemoteInt(id == kHint ? "hint_use_coins" : "fireworks_use_coins");
    GiveCoins(price);
    CoinsData spent = Preferences::OtherCoinsData();
    (id == kHint ? spent.coinsSpentHint : spent.coinsSpentFireworks) -= price;
    Preferences::SetOtherCoinsData(spent);
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(coins);
    }
    GameEvents::RefreshPowerups();
}

// --- Hint ---

void GameController::UseHintPowerup() {
    const int stockTaken = std::exchange(hintStockTaken, 0);
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || currentActiveLevel->levelSaveData == nullptr ||
        isLevelFinished) {
        return;
    }
    GameConstants::isPowerupActive = true;
    GameEvents::CloseHintOverlay();
    int letterIndex = -1;
    const WordData* target = ShowHint(*currentActiveLevel, letterIndex);
    if (target == nullptr) {
        engine::Log::Info(std::string(kTag) + "No open letter for the hint; the press is handed back");
        GameConstants::isPowerupActive = false;
        RefundPowerupPress(kHint, stockTaken);
        GameEvents::RefreshPowerups();
        return;
    }
    Preferences::SetPowerupUseCounter(Preferences::PowerupUseCounter() + 1);
    CheckAchievementsUnlock();
    StartRoutine(HintRevealRoutine(*currentActiveLevel, target, letterIndex));
}

engine::Routine GameController::HintRevealRoutine(ActiveLevel level, const WordData* word, int letterIndex) {
    AnimateLetterOnBoardFirst(level, *word, letterIndex, {});
    co_await engine::WaitForSeconds(kRevealSeconds);
    if (IsLevelInPlay(level)) {
        ShowLetterForHint(level, *word, letterIndex);
    }
    Preferences::SetHintUnlockState(UnlockState::Normal);
    Preferences::SetHintUsedCount(Preferences::HintUsedCount() + 1);
    GameEvents::RefreshPowerups();
    GameConstants::isPowerupActive = false;
}

// --- Fireworks ---

void GameController::UseFireworkPowerup() {
    const int stockTaken = std::exchange(fireworksStockTaken, 0);
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || currentActiveLevel->levelSaveData == nullptr ||
        isLevelFinished) {
        return;
    }
    GameConstants::isPowerupActive = true;
    GameEvents::ChangeInteractionGameplayBtns(false, false);
    GameEvents::CloseHintOverlay();
    if (!HasFireworksTarget(*currentActiveLevel, numToShowForMultiHint)) {
        engine::Log::Info(std::string(kTag) + "No letter for the fireworks; the press is handed back");
        EndFireworks();
        RefundPowerupPress(kFireworks, stockTaken);
        GameEvents::RefreshPowerups();
        return;
    }
    ShowMultiHint(*currentActiveLevel, numToShowForMultiHint);
    Preferences::SetFireworksUnlockState(UnlockState::Normal);
    Preferences::SetPowerupUseCounter(Preferences::PowerupUseCounter() + 1);
    Preferences::SetFireworksUseCounter(Preferences::FireworksUseCounter() + 1);
    Preferences::SetFireworksUsedCount(Preferences::FireworksUsedCount() + 1);
    CheckAchievementsUnlock();
}

bool GameController::HasFireworksTarget(const ActiveLevel& level, int count) const {
    if (count <= 0 || level.levelData == nullptr || level.levelSaveData == nullptr) {
        return false;
    }
    const LevelSaveData& progress = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        if (IsWordFoundInProgress(progress, word)) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
            if (level.levelData->LevelType() == LevelData::Type::List) {
                if (!progress.IsHintIndexUsed(word.Word(), i)) {
                    return true;
                }
                continue;
            }
            const auto [row, col] = LetterCell(word, i);
            if (progress.Character(row, col) == LevelSaveData::EmptyCell) {
                return true;
            }
        }
    }
    return false;
}

void GameController::EndFireworks() {
    isFireworkLetterRevealActive = false;
    GameConstants::isPowerupActive = false;
    GameEvents::ChangeInteractionGameplayBtns(true, false);
    GameEvents::ChangeHudButtonsInteractions(HudKeysDuringFireworks(), true);
}

void GameController::ShowMultiHint(ActiveLevel& level, int count) {
    if (!HasFireworksTarget(level, count)) {
        EndFireworks();
        return;
    }
    if (level.levelData->LevelType() == LevelData::Type::List) {
        ShowMultiHintForList(level, count);
        return;
    }
    StartRoutine(StartFireworksEffect(level, count));
}

engine::Routine GameController::StartFireworksEffect(ActiveLevel level, int count) {
    if (fireworksUIItem != nullptr) {
        fireworkStartPos = CentreOf(*fireworksUIItem);
    } else if (currentBoard != nullptr) {
        fireworkStartPos = CentreOf(currentBoard->transform());
    }
    GameEvents::ChangeHudButtonsInteractions(HudKeysDuringFireworks(), false);
    const LevelSaveData::CharacterGrid& grid = level.levelSaveData->Characters();
    struct Target {
        const WordData* word;
        int letterIndex;
    };
    std::vector<Target> emptyCells;
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t col = 0; col < grid[row].size(); ++col) {
            int letterIndex = 0;
            const WordData* word =
                level.levelData->GetLevelWordData(static_cast<int>(row), static_cast<int>(col), letterIndex);
            if (grid[row][col] == LevelSaveData::EmptyCell && word != nullptr) {
                emptyCells.push_back({word, letterIndex});
            }
        }
    }
    isFireworkLetterRevealActive = true;
    int launched = 0;
    while (launched < count && !emptyCells.empty()) {
        const auto pick = emptyCells.begin() + engine::Random::Range(0, static_cast<int>(emptyCells.size()));
        const auto [word, letterIndex] = *pick;
        emptyCells.erase(pick);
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
        StartRoutine(FlyFireworkRocket(level, word, letterIndex, isLast, rocket));
        co_await engine::WaitForSeconds(kRocketLaunchGap);
        ++launched;
    }
    co_await engine::WaitForSeconds(kFireworksTailSeconds);
}

engine::Routine GameController::FlyFireworkRocket(ActiveLevel level, const WordData* word, int letterIndex,
                                                  bool isLast, engine::GameObject* rocket) {
    const engine::LifetimeToken rocketLife = rocket != nullptr ? rocket->Token() : engine::LifetimeToken{};
    if (rocket != nullptr && currentBoard != nullptr) {
        const std::vector<WordBoardCell*> cells = currentBoard->GetWordGridCells(*word);
        if (letterIndex < static_cast<int>(cells.size())) {
            engine::Tween::Position(*rocket, CentreOf(cells[static_cast<std::size_t>(letterIndex)]->transform()),
                                    kRocketFlightSeconds);
        }
    }
    co_await engine::WaitForSeconds(kRocketFlightSeconds);
    co_await ShowFireworkHint(level, word, letterIndex, isLast);
    if (rocket != nullptr && rocketLife.Alive() && fireworkParticlePool) {
        fireworkParticlePool->ReturnObjectToPool(*rocket);
    }
}

engine::Routine GameController::ShowFireworkHint(ActiveLevel level, const WordData* word, int letterIndex,
                                                 bool isLast) {
    co_await engine::WaitForSeconds(kRocketBurstSeconds);
    if (IsLevelInPlay(level)) {
        AnimateLetterOnBoardFirst(level, *word, letterIndex, WordBoard::fireworksType);
    }
    co_await engine::WaitForSeconds(kRevealSeconds);
    engine::Log::Debug(fmt::format("{}isFireworkLetterRevealActive:isLast:{}", kTag, isLast));
    if (isLast) {
        isFireworkLetterRevealActive = false;
    }
    if (!IsLevelInPlay(level)) {
        // A level left mid-sequence must not leave the next one's buttons locked; a level that
        // was completed meanwhile keeps them off for its end.
        const bool completedMeanwhile = currentActiveLevel && currentActiveLevel->levelData == level.levelData &&
                                        hasLevelCompleteCoinsAdded;
        if (isLast && !completedMeanwhile) {
            EndFireworks();
        }
        co_return;
    }
    ShowLetterForHint(level, *word, letterIndex);
    // A level finished by a rocket is cleared up by the completion.
    if (isLast && !isLevelFinished && !IsBoardComplete(level)) {
        EndFireworks();
    }
}

void GameController::ShowMultiHintForList(ActiveLevel& level, int count) {
    struct Candidate {
        const WordData* word;
        std::vector<int> openLetters;
    };
    std::vector<Candidate> candidates;
    for (const WordData& word : level.levelData->Words()) {
        if (IsWordFoundInProgress(*level.levelSaveData, word)) {
            continue;
        }
        Candidate candidate{&word, {}};
        for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
            if (!level.levelSaveData->IsHintIndexUsed(word.Word(), i)) {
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
        const WordData& word = *candidate->word;
        letters.erase(letter);
        if (letters.empty()) {
            candidates.erase(candidate);
        }
        if (wordBoardList != nullptr) {
            wordBoardList->ShowLetterForHint(word, letterIndex);
        }
        ShowLetterForHint(level, word, letterIndex);
    }
    GameConstants::isPowerupActive = false;
    GameEvents::ChangeInteractionGameplayBtns(true, false);
}

// --- Bullseye ---

void GameController::UseBullseyePowerup() {
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || isLevelFinished) {
        return;
    }
    playerSelectingHint = true;
    GameEvents::ChangeInteractionGameplayBtns(false, false);
    if (currentBoard != nullptr) {
        currentBoard->SetInteractableCells(true);
    }
    GameEvents::CloseHintOverlay();
    GameEvents::HighlightGrid(true);
}

void GameController::EndPlayerSelectingHint() {
    if (!playerSelectingHint) {
        return;
    }
    playerSelectingHint = false;
    if (currentBoard != nullptr) {
        currentBoard->SetInteractableCells(false);
    }
    GameEvents::ChangeInteractionGameplayBtns(true, false);
    GameEvents::HighlightGrid(false);
}

engine::RectTransform* GameController::GetEmptyCellPosition() {
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || currentBoard == nullptr) {
        return nullptr;
    }
    for (const WordData& word : currentActiveLevel->levelData->Words()) {
        for (WordBoardCell* cell : currentBoard->GetWordGridCells(word)) {
            if (cell->CurrentState == WordBoardCell::State::Blank && cell->gameObject().ChildCount() > 0) {
                return &cell->gameObject().Child(0).transform();
            }
        }
    }
    return nullptr;
}

void GameController::OnWordGridCellClicked(int row, int col) {
    if (!currentActiveLevel || currentActiveLevel->levelData == nullptr || currentActiveLevel->levelSaveData == nullptr ||
        isBullseyeAnimating) {
        return;
    }
    ActiveLevel& level = *currentActiveLevel;
    if (level.levelData->LevelType() == LevelData::Type::List) {
        OnListCellPicked(level, row, col);
    } else {
        OnGridCellPicked(level, row, col);
    }
}

void GameController::OnListCellPicked(ActiveLevel& level, int row, int col) {
    // List cells take taps only for the bullseye: a tap outside the pick would be a free letter.
    const std::vector<WordData>& words = level.levelData->Words();
    if (!playerSelectingHint || row < 0 || row >= static_cast<int>(words.size())) {
        return;
    }
    const WordData& word = words[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<int>(word.LetterCount()) || IsWordFoundInProgress(*level.levelSaveData, word) ||
        level.levelSaveData->IsHintIndexUsed(word.Word(), col)) {
        return;
    }
    if (wordBoardList != nullptr) {
        wordBoardList->ShowLetterForHint(word, col);
    }
    ShowLetterForTargetHint(word, col);
}

void GameController::OnGridCellPicked(ActiveLevel& level, int row, int col) {
    LevelSaveData& progress = *level.levelSaveData;
    if (progress.Character(row, col) != LevelSaveData::EmptyCell) {
        return;
    }
    int letterIndex = 0;
    const WordData* word = level.levelData->GetLevelWordData(row, col, letterIndex);
    if (word == nullptr || currentBoard == nullptr) {
        return;
    }
    const bool giftCell = currentBoard->IsLetterRevealActive(row, col);
    if (!playerSelectingHint) {
        // Outside the pick only the gift takes taps, and only while the progress still has it.
        if (!giftCell || !progress.isLetterRevealActive || progress.letterRevealRow != row ||
            progress.letterRevealCol != col) {
            return;
        }
        currentBoard->SetInteractableCells(false);
        letterRevealClickedRow = row;
        letterRevealClickedCol = col;
        StartLetterRevealRewardAd(*word, letterIndex);
        GameEvents::TextParameters parameters;
        parameters.Set("level_num", std::to_string(level.levelData->GameLevelNumber()));
        GameEvents::LogAnalyticsEvent("letter_reveal_used", parameters);
        return;
    }
    currentBoard->SetInteractableCells(false);
    StartRoutine(DoBullseyePowerupAnimation(level, word, letterIndex));
    if (giftCell) {
        GameEvents::ShowLetterRevealFeature(false);
        currentBoard->SetLetterRevealButton(row, col, false, !Preferences::LetterRevealUnlocked());
        ClearLetterRevealProgress(progress);
        alreadyShowingLetterReveal = false;
    }
}

engine::Routine GameController::DoBullseyePowerupAnimation(ActiveLevel level, const WordData* word, int letterIndex) {
    isBullseyeAnimating = true;
    AnimateLetterOnBoardFirst(level, *word, letterIndex, WordBoard::bullseyeType);
    co_await engine::WaitForSeconds(kRevealSeconds);
    if (!IsLevelInPlay(level)) {
        // Another level started meanwhile: nothing was revealed in it, so nothing is charged.
        isBullseyeAnimating = false;
        co_return;
    }
    ShowLetterForTargetHint(*word, letterIndex);
    co_await engine::WaitForSeconds(kBullseyeRestSeconds);
    isBullseyeAnimating = false;
}

void GameController::ShowLetterForTargetHint(const WordData& word, int letterIndex) {
    EndPlayerSelectingHint();
    if (currentActiveLevel) {
        ShowLetterForHint(*currentActiveLevel, word, letterIndex);
    }
    if (bullseyeCount <= 0) {
        const int price = RemoteInt("bullseye_use_coins");
        SetCoins(coins - price);
        if (CoinController* counter = CoinController::Instance()) {
            counter->SetCoinsText(coins);
        }
        CoinsData spent = Preferences::OtherCoinsData();
        spent.coinsSpentBullseye += price;
        Preferences::SetOtherCoinsData(spent);
    } else {
        DecreasePowerup(kBullseye, 1);
    }
    Preferences::SetBullseyeUsedCount(Preferences::BullseyeUsedCount() + 1);
    Preferences::SetPowerupUseCounter(Preferences::PowerupUseCounter() + 1);
    CheckAchievementsUnlock();
    Preferences::SetBullsEyeUnlockState(UnlockState::Normal);
}

} // namespace PTQ
