#pragma once
#include <string>
#include <vector>
#include "game/devtools/CheatData.h"
#include "game/ui/Screen.h"

namespace engine {
class Dropdown;
class GameObject;
class LogView;
class Text;
}

namespace PTQ {

// The developer page "cheat": a drop-down of cheats, the panel of the chosen one, the line that
// tells the last result, and the log of the game so far behind a button.
class CheatConsoleScreen : public Screen {
public:
    engine::Dropdown* dropdown = nullptr;
    std::vector<CheatData> cheatOptions;
    engine::Text* txtInfoMsg = nullptr;
    engine::LogView* reporter = nullptr;

    void Show(bool back, bool immediate, const UIData& data) override;

    void ShowMessage(const std::string& message);
    void ShowLogs();
    void HideLogs();
    void ShowPNSPopup();
    void OnDropDownChanged(int index);

private:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace PTQ
