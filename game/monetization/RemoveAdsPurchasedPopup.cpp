#include "game/monetization/RemoveAdsPurchasedPopup.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

// block of the icon font.
constexpr const char* kNoAdsGlyph = "\xEE\x85\x8B";

} // namespace

engine::Template RemoveAdsPurchasedPopup::MakeTemplate(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::removeAdsPurchasedPopupID), [tuning](engine::GameObject& root) {
        Popup& popup = root.AddComponent<Popup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 760.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kNoAdsGlyph);
        PopupLayout::Title(panel, "txt_removeads_purchased_title");
        PopupLayout::Message(panel, "txt_removeads_purchased_msg", 220.0f);
        PopupLayout::Button(panel, "btn_okay", "primaryButton", 70.0f, 150.0f)
            .onClick.AddListener(popup.Token(), [&popup] { popup.Hide(false); });
    });
}

} // namespace PTQ
