/*
 * Adds the button component to the holder's own object first, because BuildFace needs that
 * component to put the face on.
 */
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

ScratchCardDoubleRewardButton& ScratchCardDoubleRewardButton::Build(const engine::UIBuilder& holder) {
    auto& button = holder.Object().AddComponent<ScratchCardDoubleRewardButton>();
    BuildFace(holder, button, "2x");
    return button;
}

} // namespace PTQ
