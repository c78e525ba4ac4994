/*
 * Builds the support popup in code and opens a prefilled mail from it. MakeTemplate returns a
 * recipe that adds the component to a new root, lays out the panel and wires both buttons to that
 * one instance. A tap on the address runs OnEmailClick, which has MailBody read the build,
 * account, device, level and window size at that moment, so the mail shows the state at the tap
 * and not at the popup's opening.
 */
#include "game/menus/SupportPopup.h"
#include <cmath>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/Text.h"
#include "game/core/CommonUtils.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/menus/LevelNumbers.h"
#include "game/ui/PopupButtonAnim.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kMailGlyph = "\uE0BE";

} // namespace

engine::Template SupportPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is copied into the recipe, which may run after this function has returned; a
    // captured reference to the default argument would dangle by then.
    return engine::Template(std::string(PopupIDs::supportPopup), [tuning](engine::GameObject& root) {
        SupportPopup& popup = root.AddComponent<SupportPopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 900.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kMailGlyph);
        PopupLayout::Title(panel, "support_title");
        PopupLayout::Message(panel, "support_msg", 200.0f);
        // The address reads the same in every language, so its label is not localized.
        engine::UIBuilder holder = panel.Child("btn_email");
        holder.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 110.0f}).Size({700.0f, 150.0f});
        engine::Button& email = holder.AddButton(GameConstants::supportEmail(), "primaryButton");
        holder.Object().AddComponent<PopupButtonAnim>();
        // The callback holds a plain reference to the popup, so it is tied to the popup's token
        // and must not outlive it.
        email.onClick.AddListener(popup.Token(), [&popup] { popup.OnEmailClick(); });
        // Found by name: if the button has no child called "Label", txtEmail stays null and
        // OnShowing leaves the text as built.
        if (engine::GameObject* label = holder.Object().FindChild("Label")) {
            popup.txtEmail = label->GetComponent<engine::Text>();
        }
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
    });
}

void SupportPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    if (txtEmail != nullptr) {
        txtEmail->SetText(GameConstants::supportEmail());
    }
}

std::string SupportPopup::MailBody() {
    const std::string userId = Preferences::FirebaseUserID();
    const engine::Vec2 screen = engine::ScreenMetrics::WindowSize();
    std::string body = "\n\n\n\n\n-------------------\r\n";
    body += "DO NOT DELETE THE IMPORTANT INFORMATION BELOW.\n";
    // Version "1.4.0" with code 57 gives "App-Version:1.4.0-(57)".
    body += fmt::format("App-Version:{}\n", fmt::format("{0}-({1})", engine::Device::AppVersion(), CommonUtils::GetAppVersionCode()));
    // A player without an account id is sent as "guest-user", so the line is not left blank.
    body += fmt::format("User-ID:{}\n", userId.empty() ? "guest-user" : userId);
    body += fmt::format("OS:{}\n", engine::Device::OsName());
    body += fmt::format("Device-Model:{}\n", engine::Device::DeviceName());
    body += fmt::format("Level:{}\n", LevelNumbers::Next());
    // The size is in floats; rounding turns 1079.6 by 2340.0 into "Screen:1080x2340".
    body += fmt::format("Screen:{}x{}", std::lround(screen.x), std::lround(screen.y));
    return body;
}

void SupportPopup::OnEmailClick() {
    // The device escapes spaces as "%20": mail apps show a "+" as it is.
    engine::Device::OpenMail(GameConstants::supportEmail(), kSubject, MailBody());
}

} // namespace PTQ
