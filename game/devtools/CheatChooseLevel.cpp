/*
 * Empties the number field whenever its panel is shown, then on Execute turns the typed text into
 * a level, hands it to the game controller and writes the save.
 */
#include "game/devtools/CheatChooseLevel.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/ValueText.h"
#include "engine/ui/TextInput.h"
#include "game/gameplay/GameController.h"
#include "game/save/SaveManager.h"

namespace PTQ {

void CheatChooseLevel::Showing() {
    if (inputLevel != nullptr) {
        inputLevel->SetValue("");
    }
}

void CheatChooseLevel::OnExecuteClicked() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        ShowMessage("No game controller: no level saved.");
        return;
    }
    const int asked = engine::ValueText::ParseInt(inputLevel != nullptr ? inputLevel->Value() : "");
    // The inner max keeps the upper bound from falling below 0, which clamp needs. With a highest
    // level of 50, 80 becomes 50 and -3 becomes 0.
    const int level = std::clamp(asked, 0, std::max(0, controller->MaxLevelNumber()));
    controller->ChangeLastSavedLevel(level);
    // Saved at once, as the message says, not at the next pause.
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Save();
    }
    ShowMessage(fmt::format("Levels saved to {0}", level));
}

} // namespace PTQ
