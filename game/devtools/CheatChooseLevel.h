#pragma once
#include "game/devtools/CheatConsoleItem.h"

namespace engine {
class TextInput;
}

namespace PTQ {

// Makes the typed level the last completed one and saves it, kept inside the catalogue.
class CheatChooseLevel : public CheatConsoleItem {
public:
    engine::TextInput* inputLevel = nullptr;

    void OnExecuteClicked() override;
    void Showing() override;
};

} // namespace PTQ
