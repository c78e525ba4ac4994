/*
 * Builds and fills one icon-and-count row. The template's lambda creates two empty labels and
 * hands them, with the icon table, to the component; SetupData then writes an item into them, so a
 * fresh row has no text until that call.
 */
#include "game/menus/CountPanelItem.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

namespace {

constexpr engine::Vec2 kRowSize{260.0f, 56.0f};
constexpr float kIconSize = 52.0f;

} // namespace

engine::Template CountPanelItem::MakeTemplate(std::shared_ptr<const IconsData> icons) {
    // The lambda holds its own share of the icon table, so the table lives at least as long as the
    // template, and each row built takes a further share.
    return engine::Template("CountPanelItem", [icons](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder row(root);
        row.Size(kRowSize);
        // Rows stack in a column that sizes them by what they ask for.
        engine::LayoutElement& size = root.AddComponent<engine::LayoutElement>();
        size.preferredWidth = kRowSize.x;
        size.preferredHeight = kRowSize.y;
        const engine::UIBuilder glyph = row.Child("Icon");
        glyph.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).Size({kIconSize, kIconSize});
        engine::Text& iconText = glyph.AddLabel("", "icon");
        iconText.SetFontSize(kIconSize * 0.85f);
        iconText.SetColor(theme.Palette("coin"));
        iconText.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        const engine::UIBuilder count = row.Child("Count");
        // The inset of 52 + 12 = 64 keeps the count clear of the icon.
        count.Stretch({kIconSize + 12.0f, 0.0f, 0.0f, 0.0f});
        engine::Text& countText = count.AddLabel("", "subtitle");
        countText.SetFontSize(kRowSize.y * 0.8f);
        countText.SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);

        CountPanelItem& item = root.AddComponent<CountPanelItem>();
        item.txtCount = &countText;
        item.icon = &iconText;
        item.iconsData = icons;
    });
}

void CountPanelItem::SetupData(const ItemCountData& item) {
    if (txtCount != nullptr) {
        txtCount->SetText(fmt::format("x{0}", item.count));
    }
    // The count is already written here, so a row without an icon label or a table still shows its
    // number.
    if (icon == nullptr || iconsData == nullptr) {
        return;
    }
    const SpriteData* entry = iconsData->GetSpriteData(item.id);
    icon->SetText(entry != nullptr ? entry->icon : iconsData->defaultIcon);
}

void CountPanelItem::Enable(bool enable) {
    gameObject().SetActive(enable);
}

} // namespace PTQ
