#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <nlohmann/json_fwd.hpp>
#include "engine/core/Routine.h"
#include "game/core/UnlockState.h"

namespace PTQ {

class GameController;

// The controller's section of the saved record (balances, the last completed level and the
// progress of every level left half-way) and its cloud form, which adds the settings that
// travel with an account. Reads older records, applies a cloud form back, drops progress of
// levels that are gone and resets everything at sign-out.
class ProgressRecord {
public:
    explicit ProgressRecord(GameController& controller);

    // Null before the tutorial is finished, unless shouldIgnore asks for it anyway.
    nlohmann::ordered_json Save(bool shouldIgnore);
    bool LoadSave();
    std::optional<nlohmann::ordered_json> GetCurrentData(bool shouldIgnore);
    void ApplyData(const nlohmann::json& data);
    void DeleteEverything();
    void ChangeLastSavedLevel(int levelNumber);
    // After a progress fetch, spread over a frame a level.
    engine::Routine ClearNonExistingProgressLevelData();

    // The cloud form numbers the unlock states its own way.
    static int GetUnlockNumber(UnlockState state);
    static UnlockState GetUnlockState(int number);

private:
    // The points, the coins, the last completed level and the powerup stocks.
    void ReadBalances(const nlohmann::json& node);
    void ParseSaveData(const nlohmann::json& node);
    int FindLastCompletedLevelNumber(const std::unordered_set<std::string>& completedIds) const;
    bool IsChallengeLevelId(const std::string& id) const;

    GameController& controller;
};

} // namespace PTQ
