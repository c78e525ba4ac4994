#include "game/monetization/InsufficientRewardAdButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

InsufficientRewardAdButton& InsufficientRewardAdButton::Build(const engine::UIBuilder& holder, std::string text) {
    auto& button = holder.Object().AddComponent<InsufficientRewardAdButton>();
    BuildFace(holder, button, std::move(text));
    return button;
}

} // namespace PTQ
