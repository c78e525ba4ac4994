#pragma once
#include <string>

namespace PTQ {

class CheatConsoleScreen;
class GameHarness;

// The cheat console as a finger works it, for the tours of developer builds.
namespace CheatConsoleDriver {

// The page "cheat"; throws when the scene has none.
CheatConsoleScreen& Cheats();
// Opens the drop-down and taps the cheat's row.
void ChooseCheat(GameHarness& game, int index);
// Taps the cheat's field, takes back what an earlier run left, types and taps execute.
void TypeAndExecute(GameHarness& game, int cheat, const std::string& typed);

} // namespace CheatConsoleDriver
} // namespace PTQ
