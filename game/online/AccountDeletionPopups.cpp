/*
 * Registers the three deletion popups as templates under their ids. Two are made by their own
 * classes; the failure popup is put together here from PopupLayout's shared parts, with two
 * buttons that both hide it.
 */
#include "game/online/AccountDeletionPopups.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/online/DeleteAccountPopup.h"
#include "game/online/DeleteAccountSuccessPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

// A private-use code point: it shows as an icon only in a font that defines a glyph for it.
constexpr const char* kErrorGlyph = "\uE000";

} // namespace

void AccountDeletionPopups::Register(const PopupTuning& tuning) {
    PopupManager::RegisterTemplate(std::string(PopupIDs::deleteAccountPopup), DeleteAccountPopup::MakeTemplate(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::deleteAccountSuccessPopup),
                                   DeleteAccountSuccessPopup::MakeTemplate(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::deleteAccountFailedPopup), FailedPopup(tuning));
}

engine::Template AccountDeletionPopups::FailedPopup(const PopupTuning& tuning) {
    // The tuning is captured by copy because the builder can run after Register has returned, when
    // a reference to its default argument would dangle.
    return engine::Template(std::string(PopupIDs::deleteAccountFailedPopup), [tuning](engine::GameObject& root) {
        Popup& popup = root.AddComponent<Popup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 820.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kErrorGlyph);
        PopupLayout::Title(panel, "delete_account_failed_title");
        PopupLayout::Message(panel, "delete_account_failed_msg", 230.0f);
        engine::Button& okay = PopupLayout::Button(panel, "btn_okay", "primaryButton", 80.0f, 150.0f);
        okay.gameObject().SetName("btn_okay");
        // Bound to the popup's own token, since the lambda keeps a plain reference to the popup.
        // The close button differs only in passing true to Hide.
        okay.onClick.AddListener(popup.Token(), [&popup] { popup.Hide(false); });
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });
    });
}

} // namespace PTQ
