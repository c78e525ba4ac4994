/*
 * Builds the settings page and the sign-out popup in code. Page wraps Build in a template; Build
 * adds UISettingsScreen to the root, then the card, and passes them to the Add methods, which
 * create the widgets, store pointers to them in the screen and bind taps to its methods. The order
 * of the Add calls counts, since AddEntries reads a colour that AddSignIn stores. Rows sit at
 * fixed offsets from the card's top edge, so a change of height means moving the rows below it.
 * SignOutPopup stands apart and shares none of the page's widgets.
 */
#include "game/menus/SettingsScreenLayout.h"
#include <string>
#include <string_view>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/UISettingsScreen.h"
#include "game/ui/LayoutText.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToggleSlider.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using VAlign = engine::TextStyle::VerticalAlign;
using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr const char* kMusicIcon = "\uE405";
constexpr const char* kSoundIcon = "\uE050";
constexpr const char* kGamesServiceIcon = "\uE338";
constexpr const char* kOtherServiceIcon = "\uE7FD";
constexpr const char* kCheckIcon = "\uE86C";
constexpr const char* kLanguageIcon = "\uE894";
constexpr const char* kHelpIcon = "\uE887";
constexpr const char* kSupportIcon = "\uE0BE";
constexpr const char* kRestoreIcon = "\uE8B3";
constexpr const char* kDeleteIcon = "\uE872";
constexpr const char* kLogoutIcon = "\uE9BA";

// The HUD takes the top of the page; the card starts below it.
constexpr float kCardTop = -300.0f;
// The rows use up the height: the last entry starts at -1160 and is 120 high, so it ends at -1280
// and leaves 50 below it, the same margin as above the first row. Another row needs a taller card.
constexpr engine::Vec2 kCardSize{940.0f, 1330.0f};
constexpr float kRowWidth = 820.0f;
constexpr float kSwitchRowHeight = 120.0f;
constexpr engine::Vec2 kToggleSize{230.0f, 96.0f};
constexpr float kEntryHeight = 120.0f;
// 120 of button and 20 of gap.
constexpr float kEntryStep = 140.0f;
// Taken off both sides of the 820 wide row, which leaves 570 for the label.
constexpr float kEntryLabelInset = 125.0f;

void Localize(engine::Text& text, std::string key, FontType font = FontType::Bold) {
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), font, FontMaterialType::Normal);
}

// A row placed from the card's top edge.
engine::UIBuilder Row(const engine::UIBuilder& card, std::string name, float top, float height) {
    // Anchor and pivot are both at the top centre, so offsets are negative going down: top -350
    // with height 140 covers -350 to -490.
    const engine::UIBuilder row = card.Child(std::move(name));
    row.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, top}).Size({kRowWidth, height});
    return row;
}

// A pill button with an icon at its left and a localized label.
engine::Button& Entry(const engine::UIBuilder& card, std::string name, std::string key, const char* glyph, float top,
                      std::string_view gradient) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder row = Row(card, std::move(name), top, kEntryHeight);
    engine::Button& button = row.AddButton(key, gradient);
    if (engine::GameObject* label = row.Object().FindChild("Label")) {
        // Clear of the icon on both sides so the label stays centred; long translations shrink.
        engine::UIBuilder(*label).Stretch({kEntryLabelInset, kEntryLabelInset, 0.0f, 0.0f});
        if (engine::Text* text = label->GetComponent<engine::Text>()) {
            text->SetColor(theme.Palette("textOnPrimary"));
            // The text may shrink to 60 percent of its normal size, for example from 40 to 24, but
            // does not grow past it.
            text->SetBestFit(true, text->FontSize() * 0.6f, text->FontSize());
            Localize(*text, std::move(key));
        }
    }
    engine::Text& icon = LayoutText::Icon(row.Child("Icon").Anchor({0.0f, 0.5f}).At({70.0f, 0.0f}).Size({90.0f, 90.0f}), glyph, 64.0f);
    icon.SetColor(theme.Palette("textOnPrimary"));
    return button;
}

// Takes a pointer to a UISettingsScreen method, so a row can be bound in one line. The lambda
// holds the screen by reference, not a copy, so the screen must still exist when a tap arrives.
template <typename Handler>
void Bind(engine::Button& button, UISettingsScreen& screen, Handler handler) {
    button.onClick.AddListener(screen.Token(), [&screen, handler] { (screen.*handler)(); });
}

} // namespace

engine::Template SettingsScreenLayout::Page() {
    return engine::Template("settings", [](engine::GameObject& root) { Build(root); });
}

void SettingsScreenLayout::Build(engine::GameObject& root) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    // Added before the widgets, because the Add methods write their pointers into it and bind taps
    // to it.
    UISettingsScreen& screen = root.AddComponent<UISettingsScreen>();
    screen.id = "settings";
    screen.adjustForBannerAd = true;

    engine::Text& title = LayoutText::Label(page.Child("Title").Anchor({0.5f, 1.0f}).At({0.0f, -200.0f}).Size({640.0f, 120.0f}),
                                "txt_settings_title", "title", HAlign::Center);
    title.SetBestFit(true, title.FontSize() * 0.6f, title.FontSize());
    Localize(title, "txt_settings_title");

    const engine::UIBuilder card = page.Child("Card");
    card.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kCardTop}).Size(kCardSize);
    card.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));
    AddSwitches(card, screen);
    // Must run before AddEntries, which reads screen.colorSignOutText for the delete button.
    AddSignIn(card, screen);
    AddEntries(card, screen);
    AddLinks(page, screen);
#ifdef GLYPHSTEAD_DEVTOOLS
    AddCheatButton(page, screen);
#endif
}

void SettingsScreenLayout::AddSwitches(const engine::UIBuilder& card, UISettingsScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    // Builds one row of icon, label and slider; key is passed to the label first and moved into
    // Localize last. The label starts 110 in and is 440 wide, so it ends at 550; the 230 wide
    // slider begins at 820 - 230 = 590, which leaves 40 between them.
    const auto addSwitch = [&](std::string name, std::string key, const char* glyph, float top) -> ToggleSlider& {
        const engine::UIBuilder row = Row(card, std::move(name), top, kSwitchRowHeight);
        LayoutText::Icon(row.Child("Icon").Anchor({0.0f, 0.5f}).At({50.0f, 0.0f}).Size({90.0f, 90.0f}), glyph, 72.0f)
            .SetColor(theme.Palette("primary"));
        engine::Text& label =
            LayoutText::Label(row.Child("Label").Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({110.0f, 0.0f}).Size({440.0f, 100.0f}),
                  key, "body", HAlign::Left);
        label.SetColor(theme.Palette("text"));
        label.SetBestFit(true, label.FontSize() * 0.6f, label.FontSize());
        Localize(label, std::move(key));
        const engine::UIBuilder place = row.Child("Toggle");
        place.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).Size(kToggleSize);
        return ToggleSlider::Build(place);
    };
    screen.musicToggle = &addSwitch("MusicRow", "txt_settings_music", kMusicIcon, -50.0f);
    // -50 - 120 - 20 = -190: the second row starts 20 below the first and ends at -310, 40 above
    // the sign-in row.
    screen.soundToggle = &addSwitch("SoundRow", "txt_settings_sound", kSoundIcon, -50.0f - kSwitchRowHeight - 20.0f);
}

void SettingsScreenLayout::AddSignIn(const engine::UIBuilder& card, UISettingsScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder row = Row(card, "btn_signin", -350.0f, 140.0f);
    engine::Button& button = row.AddButton("", "primaryButton");
    screen.btnSignIn = &button;
    screen.imgSignIn = row.Object().GetComponent<engine::Image>();
    // The one button has two looks, so the screen is handed a sprite and a text colour for signing
    // in and for signing out. It is built here with the sign-in gradient.
    screen.signInSprite = theme.GradientOf("primaryButton");
    screen.signOutSprite = theme.GradientOf("secondaryButton");
    screen.colorSignInText = theme.Palette("textOnPrimary");
    screen.colorSignOutText = theme.Palette("textDark");
    if (engine::GameObject* label = row.Object().FindChild("Label")) {
        screen.txtSignInBtn = label->GetComponent<engine::Text>();
    }

    const engine::UIBuilder icons = row.Child("SignInIcons");
    icons.Anchor({0.0f, 0.5f}).At({80.0f, 0.0f}).Size({100.0f, 100.0f});
    // Both icons stretch over the same 100 by 100 box, so they lie on top of each other while both
    // are shown. The first takes its name from a constant of UISettingsScreen, so a change of the
    // name there carries over.
    LayoutText::Icon(icons.Child(UISettingsScreen::kSignInIconName).Stretch(), kGamesServiceIcon, 80.0f);
    LayoutText::Icon(icons.Child("GameCenterIcon").Stretch(), kOtherServiceIcon, 80.0f);
    screen.signInIconsContainer = &icons.Object();

    const engine::UIBuilder tick = row.Child("SignedInTick");
    tick.Anchor({1.0f, 0.5f}).At({-70.0f, 0.0f}).Size({80.0f, 80.0f});
    LayoutText::Icon(tick, kCheckIcon, 64.0f).SetColor(theme.Palette("text"));
    screen.goSocialCheckMark = &tick.Object();
    Bind(button, screen, &UISettingsScreen::OnSignInClicked);

    // A tap on the id puts it on the clipboard, for the support mail.
    const engine::UIBuilder idLine = Row(card, "txt_user_id", -500.0f, 60.0f);
    engine::Text& id = idLine.AddLabel("", "caption");
    id.SetAlignment(HAlign::Center, VAlign::Middle);
    id.SetColor(theme.Palette("textMuted"));
    id.SetBestFit(true, id.FontSize() * 0.6f, id.FontSize());
    screen.txtID = &id;
    // The button is added to the row object, which is 820 by 60, and not to a separate child
    // beside the id.
    Bind(idLine.Object().AddComponent<engine::Button>(), screen, &UISettingsScreen::CopyIDToClipboard);
}

void SettingsScreenLayout::AddEntries(const engine::UIBuilder& card, UISettingsScreen& screen) {
    float top = -600.0f;
    // Returns the current offset, then steps down by 140, so the entries come at -600, -740, -880,
    // -1020 and -1160. The order of the statements below is the order on the card, and next() has
    // to be called once per entry.
    const auto next = [&top] {
        const float at = top;
        top -= kEntryStep;
        return at;
    };
    Bind(Entry(card, "btn_language", "btn_settings_language", kLanguageIcon, next(), "primaryButton"), screen,
         &UISettingsScreen::OnLanguageBtnClicked);
    Bind(Entry(card, "btn_howtoplay", "btn_settings_howtoplay", kHelpIcon, next(), "primaryButton"), screen,
         &UISettingsScreen::OnHowToPlayBtnClicked);
    Bind(Entry(card, "btn_support", "btn_settings_support", kSupportIcon, next(), "primaryButton"), screen,
         &UISettingsScreen::OnSupportBtnClicked);
    Bind(Entry(card, "btn_restore", "btn_settings_restore", kRestoreIcon, next(), "primaryButton"), screen,
         &UISettingsScreen::RestoreBtnClicked);
    engine::Button& deleteAccount =
        Entry(card, "btn_delete_account", "btn_settings_delete_account", kDeleteIcon, next(), "secondaryButton");
    Bind(deleteAccount, screen, &UISettingsScreen::OnDeleteAccountClicked);
    screen.btnDeleteAccount = &deleteAccount;
    // Shown only while signed in, in the look of the sign-out button above it.
    for (const char* part : {"Label", "Icon"}) {
        // Entry coloured both parts for the primary gradient, but this button has the secondary
        // one, so they are repainted. The names must match those of the button's children; a part
        // that is not found keeps the old colour without notice.
        if (engine::GameObject* found = deleteAccount.gameObject().FindChild(part)) {
            found->GetComponent<engine::Text>()->SetColor(screen.colorSignOutText);
        }
    }
}

void SettingsScreenLayout::AddLinks(const engine::UIBuilder& page, UISettingsScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    // One above the other, as on the consent popup: side by side a long translation shrank
    // beside a short one.
    const auto link = [&](std::string name, std::string key, float y) -> engine::Button& {
        const engine::UIBuilder place = page.Child(std::move(name));
        place.Anchor({0.5f, 0.0f}).At({0.0f, y}).Size({900.0f, 64.0f});
        engine::Text& text = LayoutText::Label(place, key, "caption", HAlign::Center);
        // The text itself is the tap target here, with no button image behind it, so it has to
        // take part in hit testing.
        text.SetRaycastTarget(true);
        text.SetColor(theme.Palette("text"));
        text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
        Localize(text, std::move(key), FontType::Regular);
        return place.Object().AddComponent<engine::Button>();
    };
    Bind(link("btn_privacy_policy", "btn_settings_privacy", 240.0f), screen, &UISettingsScreen::OnPrivacyPolicyClicked);
    Bind(link("btn_terms", "btn_settings_terms", 170.0f), screen, &UISettingsScreen::OnTermsOfServicesClicked);
}

#ifdef GLYPHSTEAD_DEVTOOLS
// Developer builds only: beside the title, clear of the card.
void SettingsScreenLayout::AddCheatButton(const engine::UIBuilder& page, UISettingsScreen& screen) {
    const engine::UIBuilder place = page.Child("btn_cheat_console");
    place.Anchor({1.0f, 1.0f}).Pivot({1.0f, 0.5f}).At({-50.0f, -200.0f}).Size({200.0f, 96.0f});
    engine::Button& button = place.AddButton("Cheats", "secondaryButton", "caption");
    if (engine::GameObject* label = place.Object().FindChild("Label")) {
        label->GetComponent<engine::Text>()->SetColor(engine::Theme::Active().Palette("textOnPrimary"));
    }
    Bind(button, screen, &UISettingsScreen::OnCheatBtnClicked);
    // A second listener beside the one from Bind: the screen's own handler is called, and the
    // cheat screen is shown as well if there is a ScreenManager.
    button.onClick.AddListener(screen.Token(), [] {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Show(ScreenIDs::cheatScreenID);
        }
    });
}
#endif

// The answer travels in the argument of Hide: confirm passes false, while cancel and the close
// button pass true. Nothing is signed out here, so the code that shows the popup has to read false
// as the confirmation.
engine::Template SettingsScreenLayout::SignOutPopup(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::signOutPopup), [tuning](engine::GameObject& root) {
        Popup& popup = root.AddComponent<Popup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 920.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kLogoutIcon);
        PopupLayout::Title(panel, "signout_popup_title");
        PopupLayout::Message(panel, "signout_popup_msg", 220.0f);
        engine::Button& confirm = PopupLayout::Button(panel, "signout_popup_confirm", "secondaryButton", 230.0f, 150.0f);
        confirm.gameObject().SetName("btn_confirm");
        confirm.onClick.AddListener(popup.Token(), [&popup] { popup.Hide(false); });
        engine::Button& cancel = PopupLayout::Button(panel, "signout_popup_cancel", "primaryButton", 70.0f, 130.0f);
        cancel.gameObject().SetName("btn_cancel");
        cancel.onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
    });
}

} // namespace PTQ
