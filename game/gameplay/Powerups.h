#pragma once
#include <optional>
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "game/core/ObjectPool.h"
#include "game/core/WordData.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

class ActiveLevel;
class GameController;
class LevelData;
class LevelSaveData;
class RemoteConfigInitialize;

// The three stocked powerups: the hint reveals the earliest open letter of the word closest to
// solved, the fireworks reveal random empty cells, the bullseye the cell the player picks. Keeps
// the stocks, their unlocks and the state of a use in progress; the powerup buttons pay for a
// use before they hand it on.
class Powerups {
public:
    explicit Powerups(GameController& controller);

    void ReadRemoteValues(const RemoteConfigInitialize& config);
    void UseRocketPool(std::optional<ObjectPool> pool) { fireworkParticlePool = std::move(pool); }

    int HintCount() const { return hintCount; }
    int FireworksCount() const { return fireworksCount; }
    int BullseyeCount() const { return bullseyeCount; }
    // The stocks as a saved record or the cloud has them.
    void SetStocks(int hints, int fireworks, int bullseyes);
    void Increase(std::string_view id, int count, bool fromPurchase, bool fromShop);
    void Decrease(std::string_view id, int count);

    // At every level start: hint and shuffle, then the bullseye or else the fireworks, unlock
    // with their gifts at their levels.
    void CheckUnlockStatus(const LevelData& level);
    // A level start takes every rocket back.
    void ResetForLevel();

    void UseHint();
    void UseFireworks();
    void UseBullseye();
    void EndPlayerSelectingHint();
    engine::RectTransform* GetEmptyCellPosition();
    // A tap on a board cell: the bullseye's pick, or the letter-reveal gift's.
    void OnCellClicked(int row, int col);
    void ShowMultiHint(const ActiveLevel& level, int count);
    int GetHintIndex(const ActiveLevel& level, const WordData& word) const;

    int NumToShowForMultiHint() const { return numToShowForMultiHint; }
    bool PlayerSelectingHint() const { return playerSelectingHint; }
    bool IsFireworkLetterRevealActive() const { return isFireworkLetterRevealActive; }
    bool IsBullseyeAnimating() const { return isBullseyeAnimating; }

private:
    // The level in play while it has its progress, else nullptr.
    const ActiveLevel* PlayableLevel() const;
    // The hint's target: the word whose earliest open letter comes first, shorter words first.
    std::optional<WordData> ShowHint(const ActiveLevel& level, int& letterIndex) const;
    engine::Routine HintRevealRoutine(ActiveLevel level, WordData word, int letterIndex);
    bool HasFireworksTarget(const ActiveLevel& level, int count) const;
    void EndFireworks();
    engine::Routine StartFireworksEffect(ActiveLevel level, int count);
    // The rockets belong to the level start they were launched in.
    engine::Routine FlyFireworkRocket(ActiveLevel level, int start, WordData word, int letterIndex, bool isLast,
                                      engine::GameObject* rocket);
    engine::Routine ShowFireworkHint(ActiveLevel level, int start, WordData word, int letterIndex, bool isLast);
    void ShowMultiHintForList(const ActiveLevel& level, int count);
    void OnGridCellPicked(const ActiveLevel& level, int row, int col);
    void OnListCellPicked(const ActiveLevel& level, int row, int col);
    engine::Routine DoBullseyePowerupAnimation(ActiveLevel level, WordData word, int letterIndex);
    void ShowLetterForTargetHint(const WordData& word, int letterIndex);
    // The stock of "hint", "fireworks" or "bullseye"; nullptr for anything else.
    int* StockOf(std::string_view id);
    // Hands back what the button took for a use that revealed nothing.
    void RefundPowerupPress(std::string_view id, int stockTaken);

    GameController& controller;
    int hintCount = 0;
    int fireworksCount = 0;
    int bullseyeCount = 0;
    // The stock the buttons took for the hint or fireworks press in progress (none means it was
    // paid in coins).
    int hintStockTaken = 0;
    int fireworksStockTaken = 0;
    bool playerSelectingHint = false;
    bool isBullseyeAnimating = false;
    bool isFireworkLetterRevealActive = false;
    int numToShowForMultiHint = 5;
    // Where the fireworks rockets leave from.
    engine::Vec2 fireworkStartPos{0.0f, 0.0f};
    std::optional<ObjectPool> fireworkParticlePool;
};

} // namespace PTQ
