#pragma once
#include "engine/core/Template.h"

namespace PTQ {

// Builds the developer page "cheat" in the 1080x1920 design, below the HUD: the drop-down of
// cheats over the three panels (add coins, choose the last level, choose a cue's clip), the
// result line, and the buttons for the log and the notification prompt.
class CheatConsoleLayout {
public:
    static engine::Template Page();
};

} // namespace PTQ
