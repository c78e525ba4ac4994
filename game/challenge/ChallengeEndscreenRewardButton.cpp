/*
 * Builds a rewarded-ad button whose face is the multiplier text, and rewrites that text whenever
 * the multiplier is set.
 */
#include "game/challenge/ChallengeEndscreenRewardButton.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

void ChallengeEndscreenRewardButton::SetupMultiplier(int multiplierNum) {
    if (txtRewardMultiplier != nullptr) {
        txtRewardMultiplier->SetText(fmt::format("{0}x", multiplierNum));
    }
}

ChallengeEndscreenRewardButton& ChallengeEndscreenRewardButton::Build(const engine::UIBuilder& holder) {
    auto& button = holder.Object().AddComponent<ChallengeEndscreenRewardButton>();
    // The face's text must be stored before SetupMultiplier, which does nothing while the pointer
    // is null.
    button.txtRewardMultiplier = &BuildFace(holder, button, "");
    button.SetupMultiplier(2);
    return button;
}

} // namespace PTQ
