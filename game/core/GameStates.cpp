/*
 * Maps each state to a fixed name, used in the state change log.
 */
#include "game/core/GameStates.h"

namespace PTQ {

std::string_view ToString(GameStates state) {
    switch (state) {
    case GameStates::Game: return "Game";
    case GameStates::Tutorial: return "Tutorial";
    case GameStates::Consent: return "Consent";
    case GameStates::DailyReward: return "DailyReward";
    case GameStates::AppUpdate: return "AppUpdate";
    }
    // Reached only by a number outside the enum, such as 7 cast to GameStates.
    return "Game";
}

} // namespace PTQ
