/*
 * Builds two popup templates and registers them under their ids. Each template carries a function
 * that adds a Popup to the root object, frames it, applies the tuning and fills the panel. The
 * buttons then close the popup, whose Hide reports to the opener, or ask the popup manager to
 * quit.
 */
#include "game/ui/CommonPopups.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

constexpr const char* wifiOffGlyph = "\xEE\x99\x88";
constexpr const char* exitGlyph = "\xEE\xA1\xB9";

} // namespace

engine::Template CommonPopups::NoInternet(const PopupTuning& tuning) {
    // The tuning is captured by value because the builder can run after this call returns, when a
    // defaulted argument would already be gone.
    return engine::Template(std::string(PopupIDs::noInternetPopup), [tuning](engine::GameObject& root) {
        Popup& popup = root.AddComponent<Popup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 760.0f});
        // Applied after Frame, so the tuning wins over any value the frame gave the same popup
        // fields.
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, wifiOffGlyph);
        PopupLayout::Title(panel, "no_internet_title");
        PopupLayout::Message(panel, "no_internet_msg", 220.0f);
        // Acknowledging the message reports cancelled as false to the opener.
        PopupLayout::Button(panel, "no_internet_btn", "primaryButton", 70.0f, 150.0f)
            .onClick.AddListener(popup.Token(), [&popup] { popup.Hide(false); });
    });
}

engine::Template CommonPopups::Quit(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::quitPopup), [tuning](engine::GameObject& root) {
        Popup& popup = root.AddComponent<Popup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 920.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, exitGlyph);
        PopupLayout::Title(panel, "quit_popup_title");
        PopupLayout::Message(panel, "quit_popup_msg", 220.0f);
        // Declining counts as a cancel, the same result as the close button below.
        PopupLayout::Button(panel, "quit_popup_no", "primaryButton", 230.0f, 150.0f)
            .onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
        PopupLayout::Button(panel, "quit_popup_yes", "secondaryButton", 70.0f, 130.0f)
            .onClick.AddListener(popup.Token(), [] {
                // Without a live manager the tap does nothing; the popup is not hidden here either
                // way.
                if (PopupManager* manager = PopupManager::Instance()) {
                    manager->QuitApp();
                }
            });
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
    });
}

void CommonPopups::Register(const PopupTuning& tuning) {
    PopupManager::RegisterTemplate(std::string(PopupIDs::noInternetPopup), NoInternet(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::quitPopup), Quit(tuning));
}

} // namespace PTQ
