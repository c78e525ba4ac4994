/*
 * Fills, shows and hides one reusable message dialog. A request from the hub sets the texts and
 * rebinds both buttons, then ShowHidePopup sets the open flags and starts the tweens. OnBodyScaled
 * finishes either direction: it pops the buttons in or disables the canvas. A button press locks
 * both buttons, runs its action and sends the dialog back through ShowHidePopup. The flags change
 * at the start of an animation, not at its end.
 */
#include "game/ui/UIGenericPopup.h"
#include <exception>
#include <fmt/format.h>
#include <string_view>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/LogsManager.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UIGenericPopup]";
constexpr engine::Vec2 kPanelSize{920.0f, 780.0f};
constexpr engine::Vec2 kButtonSize{380.0f, 150.0f};

// A missing entry reads as empty text.
std::string Entry(const std::vector<std::string>& values, std::size_t index) {
    return index < values.size() ? values[index] : std::string();
}

// A missing action becomes an empty callback, which OnButtonPressed skips, so that button just
// closes the dialog.
GameEvents::Callback Action(const std::vector<GameEvents::Callback>& callbacks, std::size_t index) {
    return index < callbacks.size() ? callbacks[index] : GameEvents::Callback();
}

void LogRequest(const std::vector<std::string>& values) {
    // Only a trace: text that cannot be written as JSON must not stop the dialog.
    try {
        LogsManager::LogInLine("onpoupshow: " + LogsManager::ToJson(values, true));
    } catch (const std::exception&) {
    }
}

// The label starts empty because each request brings its own text. The size goes both to the slot
// and to its layout element, so the row measures the button at the size it is drawn.
engine::Button& AddDialogButton(const engine::UIBuilder& row, const char* name, std::string_view gradient) {
    const engine::UIBuilder slot = row.Child(name);
    slot.Size(kButtonSize);
    engine::LayoutElement& element = slot.Object().AddComponent<engine::LayoutElement>();
    element.preferredWidth = kButtonSize.x;
    element.preferredHeight = kButtonSize.y;
    return slot.AddButton("", gradient, "button");
}

// The page the dialog opened over, for analytics; empty outside the game scene.
std::string CurrentScreenId() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr ? screens->CurrentScreenId() : std::string();
}

} // namespace

engine::Template UIGenericPopup::MakeTemplate() {
    return engine::Template("GenericPopup", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder layer(root);
        layer.Stretch();
        engine::Canvas& canvas = layer.AddCanvas("Overlay", sortingOrder);
        // The canvas is disabled and not the object, so the component stays active and can hear
        // requests while nothing is drawn.
        canvas.SetEnabled(false);

        const engine::UIBuilder dim = layer.Child("DarkBG");
        dim.Stretch();
        dim.AddImage(theme.Palette("overlay"));
        engine::CanvasGroup& dimGroup = dim.AddGroup();
        dimGroup.SetAlpha(0.0f);

        const engine::UIBuilder body = layer.Child("Content");
        body.Anchor({0.5f, 0.5f}).Size(kPanelSize);
        body.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));

        // The title starts 56 below the panel's top and is 120 high, so it ends at 176, 20 above
        // the divider at 196. Moving one means moving the other.
        engine::Text& title = body.Child("Title").Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -56.0f})
                                  .Size({kPanelSize.x - 96.0f, 120.0f}).AddLabel("", "title");
        title.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        // A long title shrinks to fit, down to half the theme's font size.
        title.SetBestFit(true, title.FontSize() * 0.5f, title.FontSize());

        body.Child("Divider").Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -196.0f}).Size({kPanelSize.x - 240.0f, 6.0f})
            .AddImage(theme.Palette("textMuted").WithAlphaScaled(0.35f)).SetCornerRadius(3.0f);

        engine::Text& message = body.Child("Message").Stretch({72, 72, 236, 250}).AddLabel("", "body");
        message.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        message.SetWrap(true);
        message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());

        const engine::UIBuilder row = body.Child("Buttons");
        // The row is 920 - 96 = 824 wide. Two buttons of 380 take 760, which leaves 64 for the
        // spacing between them. It reaches 64 + 150 = 214 up from the panel's bottom.
        row.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 64.0f}).Size({kPanelSize.x - 96.0f, kButtonSize.y});
        engine::HorizontalLayoutGroup& layout = row.AddRow(theme.Spacing("large"));
        layout.controlChildWidth = false;
        layout.childForceExpandHeight = false;
        layout.childAlignment = engine::ChildAlignment::MiddleCenter;
        engine::Button& first = AddDialogButton(row, "ButtonOne", "primaryButton");
        engine::Button& second = AddDialogButton(row, "ButtonTwo", "secondaryButton");
        second.GetComponentInChildren<engine::Text>(true)->SetColor(theme.Palette("textDark"));

        // Hands the built parts to the component; Awake refuses to subscribe if one of them is
        // missing.
        UIGenericPopup& popup = root.AddComponent<UIGenericPopup>();
        popup.darkBG = &dimGroup;
        popup.content = &body.Object().transform();
        popup.txtTitle = &title;
        popup.txtMsg = &message;
        popup.btnOne = &first;
        popup.btnTwo = &second;
        popup.txtBtnOne = first.GetComponentInChildren<engine::Text>(true);
        popup.txtBtnTwo = second.GetComponentInChildren<engine::Text>(true);
    });
}

void UIGenericPopup::Awake() {
    canvas = GetComponent<engine::Canvas>();
    showScale = {1.0f, 1.0f};
    hideScale = {0.0f, 0.0f};
    // The later methods use these pointers without checks. Not subscribing keeps an incomplete
    // dialog from ever being asked to open.
    if (canvas == nullptr || darkBG == nullptr || content == nullptr || txtTitle == nullptr || txtMsg == nullptr ||
        btnOne == nullptr || btnTwo == nullptr || txtBtnOne == nullptr || txtBtnTwo == nullptr) {
        engine::Log::Error(fmt::format("{} {} lacks one of its parts; the dialog will not open", kTag, gameObject().Name()));
        return;
    }
    GameEvents::OnGenericPopupShow.Add(this, &UIGenericPopup::OnGenericPopupShow);
}

void UIGenericPopup::OnDestroy() {
    GameEvents::OnGenericPopupShow.Remove(this, &UIGenericPopup::OnGenericPopupShow);
    // A dialog that goes while open must not leave the game waiting for it to close.
    if (isActive) {
        GameConstants::isGenericPopupActive = false;
    }
}

void UIGenericPopup::OnGenericPopupShow(const std::vector<std::string>& values,
                                        const std::vector<GameEvents::Callback>& callbacks) {
    // isActive drops as soon as closing starts, so a request that arrives during the closing
    // animation is accepted and reopens the dialog.
    if (isActive) {
        return;
    }
    // The second label is entry 4. Four entries give 4 > 4, false, and one button; five give two
    // buttons and make values[4] a valid index.
    const bool twoButtons = values.size() > 4;
    // Hidden first because the same dialog is reused and the last request may have shown it.
    btnTwo->gameObject().SetActive(false);
    popupName = Entry(values, 0);
    txtTitle->SetText(Entry(values, 1));
    txtMsg->SetText(Entry(values, 2));
    txtBtnOne->SetText(Entry(values, 3));
    LogRequest(values);
    if (twoButtons) {
        txtBtnTwo->SetText(values[4]);
    }

    SetUpButton(*btnOne, Action(callbacks, 0));
    if (twoButtons) {
        btnTwo->gameObject().SetActive(true);
    }
    // Done even when the button is hidden, so no action of an earlier request stays attached to
    // it.
    SetUpButton(*btnTwo, Action(callbacks, 1));

    ShowHidePopup(true, showEaseEffect);

    GameEvents::TextParameters parameters;
    parameters.Set("popup_name", popupName);
    parameters.Set("coming_from", CurrentScreenId());
    GameEvents::LogAnalyticsEvent("popup_shown", parameters);
}

void UIGenericPopup::SetUpButton(engine::Button& button, GameEvents::Callback action) {
    button.SetInteractable(true);
    // Without this the actions of earlier requests would run along with the new one. Interaction
    // is switched back on above because the last press turned it off.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(Token(), [this, action = std::move(action)] { OnButtonPressed(action); });
}

void UIGenericPopup::OnButtonPressed(const GameEvents::Callback& action) {
    // Both at once, before the action: neither button may answer again while the dialog closes.
    btnOne->SetInteractable(false);
    btnTwo->SetInteractable(false);
    if (action) {
        // The dialog still counts as open here, so a popup request raised directly by the action
        // is dropped. It also means the listeners are not replaced while one of them is running.
        action();
    }
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    ShowHidePopup(false, hideEaseEffect);
}

void UIGenericPopup::ShowHidePopup(bool show, engine::Ease ease) {
    isActive = show;
    GameConstants::isGenericPopupActive = show;
    // Comes before the values are reset, so a closing animation cannot go on driving the same
    // objects once the dialog reopens.
    KillTweens();
    if (show) {
        SoundHandler::PlaySound(SoundType::POPUP_COMMON);
        canvas->SetEnabled(true);
        // Opening starts from fully clear and zero scale, even when it interrupts a close halfway.
        darkBG->SetAlpha(0.0f);
        content->SetLocalScale(hideScale);
        btnOne->transform().SetLocalScale(hideScale);
        btnTwo->transform().SetLocalScale(hideScale);
    }
    engine::Tween::Alpha(darkBG->gameObject(), show ? 1.0f : 0.0f, animationSeconds).SetLink(Token());
    // Dimming and body scale run side by side for 0.5 seconds. On opening, the buttons follow for
    // another 0.5, so the dialog is complete after about one second; closing takes 0.5.
    engine::Tween::Scale(content->gameObject(), show ? showScale : hideScale, animationSeconds)
        .SetEase(ease)
        .SetLink(Token())
        .OnComplete([this, show] { OnBodyScaled(show); });
}

void UIGenericPopup::OnBodyScaled(bool shown) {
    if (shown) {
        // The buttons wait at zero scale until the body has grown. The second is tweened too,
        // hidden or not, which spares a check here.
        for (engine::Button* button : {btnOne, btnTwo}) {
            engine::Tween::Scale(button->gameObject(), showScale, animationSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetLink(Token());
        }
        return;
    }
    // Disabled only after the body has shrunk, since doing it when closing starts would hide the
    // animation.
    canvas->SetEnabled(false);
    btnOne->transform().SetLocalScale(hideScale);
    btnTwo->transform().SetLocalScale(hideScale);
}

void UIGenericPopup::KillTweens() {
    engine::Tween::Kill(darkBG->gameObject());
    engine::Tween::Kill(content->gameObject());
    engine::Tween::Kill(btnOne->gameObject());
    engine::Tween::Kill(btnTwo->gameObject());
}

} // namespace PTQ
