/*
 * Runs the cheat page: the chosen drop-down index decides which panel is active, and what a panel
 * reports lands in the result line. Awake copies the names from cheatOptions into the drop-down
 * and gives each panel its title and message sink, so the list has to be filled before then. Show
 * resets the page to the first cheat on each visit.
 */
#include "game/devtools/CheatConsoleScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LogView.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/devtools/CheatConsoleItem.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void CheatConsoleScreen::Awake() {
    if (dropdown != nullptr) {
        dropdown->onValueChanged.AddListener(Token(), [this](int index) { OnDropDownChanged(index); });
        std::vector<std::string> names;
        for (const CheatData& cheat : cheatOptions) {
            names.push_back(cheat.optionName);
        }
        dropdown->ClearOptions();
        dropdown->AddOptions(names);
    }
    for (const CheatData& cheat : cheatOptions) {
        if (cheat.item != nullptr) {
            // A panel keeps this sink and may call it when the screen is gone, so the token is
            // checked before the captured pointer is used.
            cheat.item->SetupCheat(cheat.optionName, [this, alive = Token()](const std::string& message) {
                if (alive.Alive()) {
                    ShowMessage(message);
                }
            });
        }
    }
}

void CheatConsoleScreen::OnDestroy() {
    if (dropdown != nullptr) {
        dropdown->onValueChanged.RemoveAllListeners();
    }
}

void CheatConsoleScreen::Show(bool back, bool immediate, const UIData& data) {
    Screen::Show(back, immediate, data);
    GameEvents::ChangePageTitle("Cheat Console");
    GameEvents::DisableHudButtons({HudKeys::kTitle, HudKeys::kBack}, true);
    GameEvents::DisableHudButtons({HudKeys::kSettings, HudKeys::kChapter, HudKeys::kAchievements}, false);
    if (dropdown != nullptr) {
        // Setting the value silently keeps the listener from firing, so the direct call below
        // opens the first panel exactly once, even if the drop-down already stood at 0.
        dropdown->SetValueWithoutNotify(0);
    }
    OnDropDownChanged(0);
    ShowMessage("");
}

void CheatConsoleScreen::OnDropDownChanged(int index) {
    // Runs over all entries so that the previous panel is hidden as the new one opens. An index
    // that matches no entry hides them all.
    for (std::size_t i = 0; i < cheatOptions.size(); ++i) {
        if (cheatOptions[i].item != nullptr) {
            cheatOptions[i].item->Enable(static_cast<int>(i) == index);
        }
    }
}

void CheatConsoleScreen::ShowMessage(const std::string& message) {
    if (txtInfoMsg != nullptr) {
        txtInfoMsg->SetText(message);
    }
}

void CheatConsoleScreen::ShowLogs() {
    if (reporter != nullptr) {
        reporter->gameObject().SetActive(true);
    }
}

void CheatConsoleScreen::HideLogs() {
    if (reporter != nullptr) {
        reporter->gameObject().SetActive(false);
    }
}

void CheatConsoleScreen::ShowPNSPopup() {
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(PopupIDs::pnsPopup);
    }
}

} // namespace PTQ
