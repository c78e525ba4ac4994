/*
 * Builds the account deletion popup from code and runs it. MakeTemplate lays out the parts and
 * stores pointers to them in the popup, which Show, OnToggleChanged and SetButtonStates later use,
 * each checked for null first. Show puts the parts back to their starting state; from then on a
 * change of the toggle swaps the box images, wakes or blocks the confirm button and repaints it.
 * Confirming hides the popup and starts the deletion, and hiding refreshes the id on the settings
 * page found by Show.
 */
#include "game/online/DeleteAccountPopup.h"
#include <string_view>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/UISettingsScreen.h"
#include "game/online/AccountDeletionHandler.h"
#include "game/online/FirebaseUserData.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using VAlign = engine::TextStyle::VerticalAlign;
using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr std::string_view kDeleteGlyph = "\uE872";
constexpr std::string_view kCheckGlyph = "\uE5CA";

// Tops are measured down from the panel's top edge, hence negative. The terms run from -290 to
// -290 - 660 = -950, the agreement row from -990 to -1130, which leaves 1580 - 1130 = 450 units
// below it for the confirm button and the id. Changing one height means moving what lies under it.
constexpr engine::Vec2 kPanelSize{940.0f, 1580.0f};
constexpr float kTermsTop = -290.0f;
constexpr float kTermsHeight = 660.0f;
constexpr float kAgreeTop = -990.0f;
constexpr float kAgreeHeight = 140.0f;
constexpr float kBoxSize = 96.0f;

void Localize(engine::Text& text, std::string key, FontType font) {
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), font, FontMaterialType::Normal);
}

// The terms in a dark box that scrolls when they are longer than it.
engine::RectTransform& AddTerms(const engine::UIBuilder& panel) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder box = panel.Child("Terms");
    // Anchor and pivot are both top centre, so the position is the gap between the two top edges.
    // The width of 940 - 120 = 820 leaves 60 units on each side.
    box.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kTermsTop}).Size({kPanelSize.x - 120.0f, kTermsHeight});
    box.AddImage(theme.Palette("backgroundDeep")).SetCornerRadius(theme.Radius("medium"));
    const engine::UIBuilder view = box.Child("Scroll");
    view.Stretch({30.0f, 30.0f, 24.0f, 24.0f});
    engine::ScrollRect& scroll = view.AddScroll(true);
    scroll.movementType = engine::ScrollRect::Movement::Clamped;
    engine::RectTransform& content = *scroll.Content();
    engine::UIBuilder(content.gameObject()).AddColumn(0.0f, {0.0f, 0.0f, 10.0f, 10.0f});
    engine::Text& terms = engine::UIBuilder(content.gameObject()).Child("txt_terms").AddLabel("delete_account_terms", "caption");
    terms.SetWrap(true);
    terms.SetColor(theme.Palette("text"));
    terms.SetAlignment(HAlign::Left, VAlign::Top);
    Localize(terms, "delete_account_terms", FontType::Regular);
    // The moving content is returned, not the box, because Show scrolls back to the top by
    // resetting its position.
    return content;
}

// A box and its label in one tappable row: clear when off, filled with a tick when on.
void AddAgreement(const engine::UIBuilder& panel, DeleteAccountPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder row = panel.Child("agree_toggle");
    row.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kAgreeTop}).Size({kPanelSize.x - 120.0f, kAgreeHeight});
    // The row takes the tap, the label's part included.
    row.AddImage(engine::Color::Clear());
    // The toggle sits on the same object as the clear image, which is what gives the whole row its
    // tap area.
    popup.agreeToggle = &row.Object().AddComponent<engine::Toggle>();

    // Both states are built at the same place and size, one over the other. Show and
    // OnToggleChanged keep one of them active at a time.
    const auto box = [&](std::string name) {
        const engine::UIBuilder place = row.Child(std::move(name));
        place.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({10.0f, 0.0f}).Size({kBoxSize, kBoxSize});
        return place;
    };
    const engine::UIBuilder off = box("ToggleOff");
    popup.agreeToggleOffBG = &off.AddImage(theme.Palette("surface"));
    popup.agreeToggleOffBG->SetCornerRadius(theme.Radius("small"));
    popup.agreeToggleOffBG->SetOutline(6.0f, theme.Palette("outline"));
    const engine::UIBuilder on = box("ToggleOn");
    popup.agreeToggleOnBG = &on.AddImage(theme.Palette("secondary"));
    popup.agreeToggleOnBG->SetCornerRadius(theme.Radius("small"));
    popup.agreeToggleOnBG->SetOutline(6.0f, theme.Palette("outline"));
    // A child of the filled box, so the tick appears and goes with it and needs no switching of
    // its own.
    LayoutText::Icon(on.Child("Tick").Stretch(), kCheckGlyph, 76.0f, theme.Palette("surface"));

    const engine::UIBuilder labelPlace = row.Child("Label");
    // The box ends at 10 + 96 = 106 and the label begins at 96 + 40 = 136, a gap of 30 units.
    labelPlace.Stretch({kBoxSize + 40.0f, 0.0f, 0.0f, 0.0f});
    engine::Text& label = LayoutText::Label(labelPlace, "delete_account_agree", "body", HAlign::Left);
    label.SetWrap(true);
    label.SetColor(theme.Palette("text"));
    label.SetAlignment(HAlign::Left, VAlign::Middle);
    // A long translation may shrink to 60 percent of the style's size: a size of 40 could go down
    // to 24. The size is read after the label got its style, so the limits follow the theme.
    label.SetBestFit(true, label.FontSize() * 0.6f, label.FontSize());
    Localize(label, "delete_account_agree", FontType::Regular);
}

void AddConfirm(const engine::UIBuilder& panel, DeleteAccountPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::Button& confirm = PopupLayout::Button(panel, "delete_account_confirm", "primaryButton", 190.0f, 150.0f);
    confirm.gameObject().SetName("btn_confirm");
    confirm.onClick.AddListener(popup.Token(), [&popup] { popup.OnDeleteConfirmButton(); });
    popup.btnConfirm = &confirm;
    // Found by its name. If the button has no such child, the pointer stays null and
    // SetButtonStates leaves the text colour alone.
    if (engine::GameObject* label = confirm.gameObject().FindChild("Label")) {
        popup.labelAgreeBtn = label->GetComponent<engine::Text>();
    }
    // Both looks are read from the theme once, here, so that SetButtonStates can switch between
    // them without asking the theme again.
    popup.enabledBtnGradient = theme.GradientOf("primaryButton");
    popup.disabledBtnColor = theme.Palette("disabled");
    popup.disabledBtnTxtColor = theme.Palette("surfaceMuted");
    popup.enabledBtnTxtColor = theme.Palette("textOnPrimary");
}

// A tap on the id copies it, for a mail to support.
void AddUserId(const engine::UIBuilder& panel, DeleteAccountPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder line = panel.Child("txt_user_id");
    line.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 80.0f}).Size({kPanelSize.x - 140.0f, 70.0f});
    // Left empty at build time, since the id belongs to whoever is signed in when the popup opens;
    // Show fills it in.
    engine::Text& id = line.AddLabel("", "caption");
    id.SetAlignment(HAlign::Center, VAlign::Middle);
    id.SetColor(theme.Palette("textMuted"));
    id.SetBestFit(true, id.FontSize() * 0.6f, id.FontSize());
    // The line has no image to catch the tap, so the text itself must, or the button added below
    // would get none.
    id.SetRaycastTarget(true);
    popup.txtUserID = &id;
    line.Object().AddComponent<engine::Button>().onClick.AddListener(popup.Token(), [&popup] { popup.CopyIDToClipboard(); });
}

} // namespace

engine::Template DeleteAccountPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is captured by copy because the builder can run long after this call, when the
    // caller's object, or the default temporary, is gone.
    return engine::Template(std::string(PopupIDs::deleteAccountPopup), [tuning](engine::GameObject& root) {
        DeleteAccountPopup& popup = root.AddComponent<DeleteAccountPopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, kPanelSize);
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kDeleteGlyph);
        PopupLayout::Title(panel, "delete_account_title");
        popup.scrollContentRect = &AddTerms(panel);
        AddAgreement(panel, popup);
        AddConfirm(panel, popup);
        AddUserId(panel, popup);
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
    });
}

void DeleteAccountPopup::Show(const UIData& inputData, PopupClosed closeCallback) {
    Popup::Show(inputData, std::move(closeCallback));
    if (const ScreenManager* screens = ScreenManager::Instance()) {
        // The cast gives null when there is no such screen or it is of another type, and OnHiding
        // then skips the refresh.
        screenSettings = dynamic_cast<UISettingsScreen*>(screens->FindScreen(ScreenIDs::settingsScreenID));
    }
    if (scrollContentRect != nullptr) {
        // Movement left from the last scroll is stopped first, or it could carry the text away
        // from the top again. Only the vertical position is reset; the horizontal one is kept.
        if (auto* scroll = scrollContentRect->gameObject().GetComponentInParent<engine::ScrollRect>()) {
            scroll->StopMovement();
        }
        scrollContentRect->SetAnchoredPosition({scrollContentRect->AnchoredPosition().x, 0.0f});
    }
    if (agreeToggle != nullptr) {
        // Cleared without notifying, so OnToggleChanged does not run here and the images and the
        // button are set by hand below.
        agreeToggle->SetIsOnWithoutNotify(false);
        // Show runs on every opening of the same popup. Without the removal, a second opening
        // would leave two listeners and each tap would be handled twice.
        agreeToggle->onValueChanged.RemoveAllListeners();
        agreeToggle->onValueChanged.AddListener(Token(), [this](bool isOn) { OnToggleChanged(isOn); });
    }
    if (agreeToggleOffBG != nullptr) {
        agreeToggleOffBG->gameObject().SetActive(true);
    }
    if (agreeToggleOnBG != nullptr) {
        agreeToggleOnBG->gameObject().SetActive(false);
    }
    if (btnConfirm != nullptr) {
        btnConfirm->SetInteractable(false);
    }
    // Comes after the toggle is cleared, because the look is worked out from the toggle and not
    // from the button.
    SetButtonStates();
    if (txtUserID != nullptr) {
        txtUserID->SetText(GameplayTexts::Fill("options_user_id", FirebaseUserData::userID.value_or("")));
    }
}

void DeleteAccountPopup::OnToggleChanged(bool isOn) {
    if (agreeToggleOnBG != nullptr) {
        agreeToggleOnBG->gameObject().SetActive(isOn);
    }
    if (agreeToggleOffBG != nullptr) {
        agreeToggleOffBG->gameObject().SetActive(!isOn);
    }
    // This is what lets the tap through or blocks it; SetButtonStates changes colours and nothing
    // else.
    if (btnConfirm != nullptr) {
        btnConfirm->SetInteractable(isOn);
    }
    SetButtonStates();
}

void DeleteAccountPopup::SetButtonStates() {
    // A missing toggle counts as not agreed, so the button gets its disabled look.
    const bool agreed = agreeToggle != nullptr && agreeToggle->IsOn();
    if (btnConfirm != nullptr) {
        if (engine::Image* face = btnConfirm->GetComponent<engine::Image>()) {
            face->SetColor(agreed ? engine::Color::White() : disabledBtnColor);
            // The empty gradient takes the awake one off, so the flat disabled colour set above
            // shows.
            face->SetGradient(agreed ? enabledBtnGradient : engine::Gradient{});
        }
    }
    if (labelAgreeBtn != nullptr) {
        labelAgreeBtn->SetColor(agreed ? enabledBtnTxtColor : disabledBtnTxtColor);
    }
}

// Offline the no-internet popup is up and this one stays.
void DeleteAccountPopup::OnDeleteConfirmButton() {
    // Checked before hiding, so a player without a connection can confirm again with the box still
    // ticked.
    if (!GameConstants::HasInternet()) {
        return;
    }
    // Hidden before the deletion handler is looked up: if there is none, the popup is gone all the
    // same and the log alone tells of it.
    Hide(false);
    if (AccountDeletionHandler* deletion = AccountDeletionHandler::Instance()) {
        deletion->StartAccountDeleteProcess();
    } else {
        Debugger::LogError("[DeleteAccountPopup] there is no account deletion to start");
    }
}

void DeleteAccountPopup::CopyIDToClipboard() {
    // Without an id the clipboard keeps what it held, rather than being overwritten with an empty
    // text.
    if (FirebaseUserData::userID) {
        engine::Device::SetClipboard(*FirebaseUserData::userID);
    }
}

void DeleteAccountPopup::OnHiding() {
    Popup::OnHiding();
    if (screenSettings != nullptr) {
        screenSettings->OnShowUserID();
    }
}

} // namespace PTQ
