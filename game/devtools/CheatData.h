#pragma once
#include <string>

namespace PTQ {

class CheatConsoleItem;

// One entry of the cheat console: its name in the drop-down and the panel it shows.
struct CheatData {
    std::string optionName;
    CheatConsoleItem* item = nullptr;
};

} // namespace PTQ
