/*
 * Builds the sheet from a shade, a panel at the bottom edge, its texts and two buttons, and
 * reports the player's choice through a callback. Open stores both callbacks on the sheet
 * component; either button leads to Close, which takes one callback, drops the other, destroys the
 * sheet and then runs the one it took.
 */
#include "platform/store/StoreSheet.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "platform/common/SystemPage.h"

namespace platform {

namespace {

constexpr auto& Label = SystemPage::Label;

constexpr engine::Color kShadeColor{0, 0, 0, 150};
constexpr engine::Color kSheetColor{246, 246, 248, 255};
constexpr engine::Color kTextColor{28, 28, 34, 255};
constexpr engine::Color kMutedColor{110, 110, 120, 255};
// shopping_cart of the icon font.
constexpr const char* kStoreGlyph = "\xEE\xA3\x8C";

} // namespace

StoreSheet& StoreSheet::Open(const std::string& title, const std::string& price, std::function<void()> confirmed,
                             std::function<void()> cancelled) {
    engine::UIBuilder root = SystemPage::Root("StoreSheet");
    // The shade takes every touch, so nothing under the sheet is tapped while it is open.
    root.AddImage(kShadeColor);
    StoreSheet& sheet = root.Object().AddComponent<StoreSheet>();
    sheet.confirmed = std::move(confirmed);
    sheet.cancelled = std::move(cancelled);

    engine::UIBuilder panel = root.Child("Sheet");
    panel.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 0.0f}).Size({1080.0f, 760.0f});
    panel.AddImage(kSheetColor).SetCornerRadius(48.0f);

    Label(panel.Child("Store").Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({60.0f, -40.0f}).Size({100.0f, 100.0f}),
          kStoreGlyph, "icon", kMutedColor);
    Label(panel.Child("StoreName").Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({170.0f, -40.0f}).Size({600.0f, 100.0f}),
          "Local Store", "caption", kMutedColor)
        .SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);
    sheet.txtTitle = &Label(panel.Child("Title").Anchor({0.5f, 1.0f}).At({0.0f, -230.0f}).Size({960.0f, 110.0f}),
                            title, "title", kTextColor);
    sheet.txtPrice = &Label(panel.Child("Price").Anchor({0.5f, 1.0f}).At({0.0f, -340.0f}).Size({960.0f, 90.0f}),
                            price, "subtitle", kTextColor);

    // Offsets of -230 and 230 with a width of 400 put the buttons at -430 to -30 and 30 to 430
    // from the panel's centre, leaving 60 between them.
    engine::UIBuilder cancel = panel.Child("btn_cancel");
    cancel.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({-230.0f, 90.0f}).Size({400.0f, 140.0f});
    sheet.btnCancel = &cancel.AddButton("Cancel", "secondaryButton");
    // The sheet's own token ties the listener to the component that the lambda holds by reference.
    sheet.btnCancel->onClick.AddListener(sheet.Token(), [&sheet] { sheet.Cancel(); });

    engine::UIBuilder confirm = panel.Child("btn_confirm");
    confirm.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({230.0f, 90.0f}).Size({400.0f, 140.0f});
    sheet.btnConfirm = &confirm.AddButton("Confirm");
    sheet.btnConfirm->onClick.AddListener(sheet.Token(), [&sheet] { sheet.Confirm(); });
    return sheet;
}

void StoreSheet::Close(bool confirm) {
    // Both empty means a choice was already made, so a second tap changes nothing.
    if (!confirmed && !cancelled) {
        return;
    }
    // Moved into a local because the members go with the sheet. A moved-from std::function has no
    // specified content, so both are then set to null for the check above.
    const std::function<void()> done = confirm ? std::move(confirmed) : std::move(cancelled);
    confirmed = nullptr;
    cancelled = nullptr;
    engine::GameObject::Destroy(gameObject());
    // Called last, with no member used after it, as the sheet may be gone by then.
    if (done) {
        done();
    }
}

} // namespace platform
