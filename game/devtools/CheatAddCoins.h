#pragma once
#include "game/devtools/CheatConsoleItem.h"

namespace engine {
class TextInput;
}

namespace PTQ {

// Adds the typed number of coins; a negative number takes coins, down to an empty purse.
class CheatAddCoins : public CheatConsoleItem {
public:
    engine::TextInput* inputLevel = nullptr;

    void OnExecuteClicked() override;
    void Showing() override;
};

} // namespace PTQ
