/*
 * Answers questions about level numbers and the challenge by asking the game controller afresh on
 * each call. It stores nothing, and each answer has a fallback for when there is no controller.
 */
#include "game/menus/LevelNumbers.h"
#include "game/core/LevelData.h"
#include "game/gameplay/GameController.h"

namespace PTQ {

namespace {

// Gives nullptr both without a controller and without an active level, so callers must check.
const LevelData* LevelInPlay() {
    const GameController* controller = GameController::Instance();
    if (controller == nullptr || !controller->CurrentActiveLevel()) {
        return nullptr;
    }
    return controller->CurrentActiveLevel()->Level();
}

} // namespace

std::string LevelNumbers::Next() {
    const GameController* controller = GameController::Instance();
    // With 7 as the last completed level this gives "8"; without a controller, "1".
    return std::to_string((controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1);
}

int LevelNumbers::InPlay() {
    const LevelData* level = LevelInPlay();
    return level != nullptr ? level->GameLevelNumber() : 0;
}

std::string LevelNumbers::ActiveChallengeId() {
    const GameController* controller = GameController::Instance();
    return controller != nullptr ? controller->GetActiveChallengeID() : std::string();
}

} // namespace PTQ
