/*
 * Builds an overlay root that survives scene loads, and labels for it that share one look; a label
 * comes back by reference, so a caller can realign it afterwards.
 */
#include "platform/common/SystemPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

namespace platform {

engine::UIBuilder SystemPage::Root(const std::string& name) {
    engine::UIBuilder root = engine::UIBuilder::Root(name, "Overlay", kSortingOrder);
    engine::SceneManager::DontDestroyOnLoad(root.Object());
    return root;
}

engine::Text& SystemPage::Label(const engine::UIBuilder& place, std::string text, std::string_view style,
                                engine::Color color) {
    engine::Text& label = place.AddLabel(std::move(text), style);
    label.SetColor(color);
    label.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // A label lying over a button, such as a close icon, would otherwise take its press.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace platform
