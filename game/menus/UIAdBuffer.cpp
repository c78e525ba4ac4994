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

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UIAdBuffer]";

} // namespace

engine::Template UIAdBuffer::MakeTemplate() {
    return engine::Template("AdBuffer", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas("Overlay", sortingOrder);
        engine::CanvasGroup& group = layer.AddGroup();
        group.SetAlpha(0.0f);
        group.ChangeInteraction(false);
        // Deep enough that the message reads over a popup.
        layer.Child("Dim").Stretch().AddImage(theme.Palette("backgroundDeep").WithAlphaScaled(0.9f));

        engine::Text& message = layer.Child("AdBufferMessage").Anchor({0.5f, 0.5f}).Size({960.0f, 200.0f})
                                    .AddLabel("", "subtitle");
        message.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        message.SetWrap(true);
        const engine::Theme::Shadow shadow = theme.ShadowOf("text");
        message.SetShadow(true, shadow.offset, shadow.color);
        message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());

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
    GameEvents::OnShowAdBuffer.Add(this, &UIAdBuffer::ShowHide);
}

void UIAdBuffer::OnDestroy() {
    GameEvents::OnShowAdBuffer.Remove(this, &UIAdBuffer::ShowHide);
}

void UIAdBuffer::ShowHide(bool show, const std::string& key) {
    txtLoadingMsg->SetText(GetLocalizedString(key));
    if (show == shown) {
        return;
    }
    shown = show;

    GameEvents::TextParameters parameters;
    parameters.Set("popup_name", "ad_buffer");
    GameEvents::LogAnalyticsEvent("popup_shown", parameters);

    engine::Tween::Kill(cg->gameObject());
    if (show) {
        cg->SetAlpha(0.0f);
    }
    cg->ChangeInteraction(show);
    engine::Tween::Alpha(cg->gameObject(), show ? 1.0f : 0.0f, fadeSeconds).SetLink(Token());
}

} // namespace PTQ
