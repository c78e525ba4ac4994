#include "game/devtools/CheatAddCoins.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include <fmt/format.h>
#include "engine/core/ValueText.h"
#include "engine/ui/TextInput.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/save/SaveManager.h"

namespace PTQ {

void CheatAddCoins::Showing() {
    if (inputLevel != nullptr) {
        inputLevel->SetValue("");
    }
}

// The purse never goes below empty nor past what it can count; the message tells what was
// really added.
void CheatAddCoins::OnExecuteClicked() {
    const int asked = engine::ValueText::ParseInt(inputLevel != nullptr ? inputLevel->Value() : "");
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        ShowMessage("No game controller: no coins added.");
        return;
    }
    const std::int64_t before = controller->Coins();
    const std::int64_t after = std::clamp<std::int64_t>(before + asked, 0, std::numeric_limits<int>::max());
    const int added = static_cast<int>(after - before);
    controller->GiveCoins(added);
    // Saved at once, as the message says, not at the next pause.
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Save();
    }
    if (CoinController* coins = CoinController::Instance()) {
        coins->SetCoinsText(controller->Coins(), false);
    }
    ShowMessage(fmt::format("{0} coins added.", added));
}

} // namespace PTQ
