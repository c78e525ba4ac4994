/*
 * Fades a full-screen wait message in and out when a game event asks for it. MakeTemplate builds
 * the layer and hands its text to the component; Awake hides the group and subscribes ShowHide,
 * which from then on drives text, touch and fade until OnDestroy unsubscribes it.
 */
#include "game/menus/UIAdBuffer.h"
#include <fmt/format.h>
#include <string_view>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/menus/WaitOverlayLayout.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UIAdBuffer]";

} // namespace

engine::Template UIAdBuffer::MakeTemplate() {
    return engine::Template("AdBuffer", [](engine::GameObject& root) {
        const engine::UIBuilder layer = WaitOverlayLayout::Layer(root, sortingOrder);
        engine::Text& message = WaitOverlayLayout::Message(layer.Child("AdBufferMessage").Anchor({0.5f, 0.5f}));
        message.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        // Awake needs this field: if it is null there, the overlay logs an error and does not
        // subscribe.
        root.AddComponent<UIAdBuffer>().txtLoadingMsg = &message;
    });
}

void UIAdBuffer::Awake() {
    cg = &CG();
    cg->SetAlpha(0.0f);
    cg->ChangeInteraction(false);
    if (txtLoadingMsg == nullptr) {
        engine::Log::Error(fmt::format("{} {} has no message text; it will not show", kTag, gameObject().Name()));
        return;
    }
    // Subscribed last, after the text is known to exist, because ShowHide uses it without a check
    // of its own.
    GameEvents::OnShowAdBuffer.Add(this, &UIAdBuffer::ShowHide);
}

void UIAdBuffer::OnDestroy() {
    GameEvents::OnShowAdBuffer.Remove(this, &UIAdBuffer::ShowHide);
}

void UIAdBuffer::ShowHide(bool show, const std::string& key) {
    txtLoadingMsg->SetText(GetLocalizedString(key));
    // The text is already replaced here, so a repeated request changes the message without
    // restarting the fade.
    if (show == shown) {
        return;
    }
    shown = show;

    GameEvents::TextParameters parameters;
    parameters.Set("popup_name", "ad_buffer");
    GameEvents::LogAnalyticsEvent("popup_shown", parameters);

    // A running fade would pull the alpha against the new one. A hide in mid-fade starts from the
    // alpha reached so far, while a show starts again from 0.
    engine::Tween::Kill(cg->gameObject());
    if (show) {
        cg->SetAlpha(0.0f);
    }
    cg->ChangeInteraction(show);
    engine::Tween::Alpha(cg->gameObject(), show ? 1.0f : 0.0f, fadeSeconds).SetLink(Token());
}

} // namespace PTQ
