/*
 * Puts a multiplier such as "2x" on a rewarded-ad button whose face the base class builds; Build
 * has to store the returned text before it calls SetupMultiplier, which does nothing while that
 * pointer is null.
 */
#include "game/monetization/GameplayEndscreenMultiplierRewardButton.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

void GameplayEndscreenMultiplierRewardButton::SetupMultiplier(int multiplierNum) {
    if (txtRewardMultiplier != nullptr) {
        txtRewardMultiplier->SetText(fmt::format("{0}x", multiplierNum));
    }
}

GameplayEndscreenMultiplierRewardButton& GameplayEndscreenMultiplierRewardButton::Build(const engine::UIBuilder& holder) {
    auto& button = holder.Object().AddComponent<GameplayEndscreenMultiplierRewardButton>();
    button.txtRewardMultiplier = &BuildFace(holder, button, "");
    button.SetupMultiplier(2);
    return button;
}

} // namespace PTQ
