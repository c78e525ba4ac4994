/*
 * Builds the parts of a wait overlay on a caller's root object: an invisible, non-interactive
 * canvas layer with a dimming image, and a wrapped, shadowed label that starts empty.
 */
#include "game/menus/WaitOverlayLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

engine::UIBuilder WaitOverlayLayout::Layer(engine::GameObject& root, int sortingOrder) {
    const engine::UIBuilder layer(root);
    layer.Stretch();
    layer.AddCanvas("Overlay", sortingOrder);
    // One group controls the whole layer, so a caller shows it by raising this alpha.
    engine::CanvasGroup& group = layer.AddGroup();
    group.SetAlpha(0.0f);
    group.ChangeInteraction(false);
    // Deep enough that the message reads over a popup.
    layer.Child("Dim").Stretch().AddImage(engine::Theme::Active().Palette("backgroundDeep").WithAlphaScaled(0.9f));
    return layer;
}

engine::Text& WaitOverlayLayout::Message(const engine::UIBuilder& box) {
    engine::Text& message = box.Size({960.0f, 200.0f}).AddLabel("", "subtitle");
    message.SetWrap(true);
    const engine::Theme::Shadow shadow = engine::Theme::Active().ShadowOf("text");
    message.SetShadow(true, shadow.offset, shadow.color);
    // Long messages shrink to fit, down to 60% of the style's size: 50 may go down to 30.
    message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());
    return message;
}

} // namespace PTQ
