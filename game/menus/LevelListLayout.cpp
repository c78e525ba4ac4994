/*
 * Builds the scrolling level page and the prefab of its tiles entirely in code. Page and Tile each
 * wrap a private builder in a template, and the builder fills whatever root object it is later
 * given. The page builder makes the tile template from the same preview data and hands it to the
 * screen component along with the scroll and the grid container; it creates no tiles itself. The
 * tile builder makes the child objects and stores pointers to them in the LevelItemUI, which
 * switches and fills them later.
 */
#include "game/menus/LevelListLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/menus/LevelItemUI.h"
#include "game/menus/LevelPreviewText.h"
#include "game/menus/UILevelsScreen.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using VAlign = engine::TextStyle::VerticalAlign;

// Material Icons glyphs.
constexpr const char* kLockIcon = "\uE897";
constexpr const char* kDoneIcon = "\uE86C";

// Design units.
constexpr float kHudHeight = 170.0f;
// Three tiles of 280 and two gaps of 60 take 960 of the 1080 design units across, so a fourth
// column would not fit at this size.
constexpr int kColumns = 3;
// At 1.2 times its size a tile gains 28 units on each side and 32 above and below. Two neighbours
// need 56 and 64, just under the gaps, so a larger tile needs larger spacing too.
constexpr engine::Vec2 kTileSize{280.0f, 320.0f};
// Wide enough for a tile to pulse to 1.2 times its size without touching its neighbours.
constexpr engine::Vec2 kTileSpacing{60.0f, 70.0f};
constexpr float kTopMargin = 70.0f;
// A diameter. With the default preview, a radius of 72 plus half a 38-unit letter reaches 91 from
// the centre, inside the circle's 105.
constexpr float kCircleSide = 210.0f;

} // namespace

// The lambda captures the preview by value, because it runs after this call has returned.
engine::Template LevelListLayout::Page(LevelPreviewData preview) {
    return engine::Template(std::string(ScreenIDs::levelScreenID),
                            [preview](engine::GameObject& root) { Build(root, preview); });
}

engine::Template LevelListLayout::Tile(LevelPreviewData preview) {
    return engine::Template("LevelItem", [preview](engine::GameObject& root) { BuildTile(root, preview); });
}

void LevelListLayout::Build(engine::GameObject& root, const LevelPreviewData& preview) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);
    UILevelsScreen& screen = root.AddComponent<UILevelsScreen>();
    screen.id = std::string(ScreenIDs::levelScreenID);
    // The tile template takes its own copy of the preview, so the reference passed to this builder
    // need not outlive it.
    screen.levelItemUIPrefab = Tile(preview);

    const engine::UIBuilder view = page.Child("LevelScroll");
    // Leaves the top 170 units to the HUD, so the list scrolls below it.
    view.Stretch({0.0f, 0.0f, kHudHeight, 0.0f});
    engine::ScrollRect& scroll = view.AddScroll(true);
    // The grid goes on the scroll's content object, which is also the container handed to the
    // screen, so tiles must be added there to be laid out and scrolled.
    const engine::UIBuilder content(scroll.Content()->gameObject());
    engine::GridLayoutGroup& grid = content.AddGrid(kColumns, kTileSize, kTileSpacing);
    // The last side gets twice the top margin, 140 units.
    grid.padding = {0.0f, 0.0f, kTopMargin, kTopMargin * 2.0f};
    screen.scrollRect = &scroll;
    screen.levelListContainer = &content.Object();
}

void LevelListLayout::BuildTile(engine::GameObject& root, const LevelPreviewData& preview) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder tile(root);
    tile.Size(kTileSize);
    // The button comes first but has nothing to tint until the background panel exists, so its
    // target graphic is set further down.
    root.AddComponent<engine::Button>();
    LevelItemUI& item = root.AddComponent<LevelItemUI>();
    item.spriteLocked = theme.GradientOf("lockedTile");
    item.spriteCompleted = theme.GradientOf("tileFound");
    item.spriteActive = theme.GradientOf("primaryButton");
    item.lockedLevelTxtColor = theme.Palette("textMuted");
    item.unlockedLevelTxtColor = theme.Palette("text");
    // Each tile holds its own copy of the settings and can look them up by letter count without
    // the preview data.
    item.letterPreviewSettings = preview.settings;

    const engine::UIBuilder background = tile.Child("Background");
    background.Stretch();
    item.bgImage = &background.AddPanel("panel", "large");
    root.GetComponent<engine::Button>()->SetTargetGraphic(item.bgImage);

    const engine::UIBuilder circle = tile.Child("LetterCircle");
    // The circle, the ring and the letters share the default yPos, which keeps them concentric;
    // move one and the others must follow.
    circle.At({0.0f, preview.defaults.yPos}).Size({kCircleSide, kCircleSide});
    engine::Image& disc = circle.AddCircle(theme.Palette("overlay"));
    // The decorations over the background take no raycasts, so a tap on them still reaches the
    // tile's button.
    disc.SetRaycastTarget(false);
    const engine::UIBuilder ring = tile.Child("ActiveRing");
    // The ring is 24 units wider than the circle, so its edge lies 12 units outside it all round.
    ring.At({0.0f, preview.defaults.yPos}).Size({kCircleSide + 24.0f, kCircleSide + 24.0f});
    // A clear fill leaves just the outline visible, so the circle inside shows through.
    engine::Image& glow = ring.AddCircle(engine::Color::Clear());
    glow.SetOutline(8.0f, theme.Palette("surface"));
    glow.SetRaycastTarget(false);
    item.activeObject = &ring.Object();

    const engine::UIBuilder letters = tile.Child("LevelPreview");
    letters.At({0.0f, preview.defaults.yPos}).Size({kTileSize.x, kCircleSide * 0.5f});
    // The letters' positions come from the radius and the object's pivot; the box above serves the
    // text's own layout, from which the glyph sizes are taken.
    LevelPreviewText& previewText = letters.Object().AddComponent<LevelPreviewText>();
    previewText.SetStyle(theme.TextStyleOf("tileLetter"));
    previewText.SetAlignment(HAlign::Center, VAlign::Middle);
    previewText.SetFontSize(static_cast<float>(preview.defaults.fontSize));
    previewText.SetRaycastTarget(false);
    previewText.radius = preview.defaults.radius;
    item.levelPreview = &previewText;

    const engine::UIBuilder number = tile.Child("LevelNumber");
    // Anchored along the tile's bottom edge and 12 units above it; the size delta then makes the
    // label 24 units narrower than the tile, 256 in all, and 64 high.
    number.Anchor({0.0f, 0.0f}, {1.0f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 12.0f});
    number.Object().transform().SetSizeDelta({-24.0f, 64.0f});
    item.txtLevelNum = &LayoutText::Label(number, "", "subtitle");
    // The upper limit is the size the label's style has just given it, so this must come after the
    // label is made.
    item.txtLevelNum->SetBestFit(true, 24.0f, item.txtLevelNum->FontSize());

    // Makes a glyph in the tile's top right corner and returns its object, so that the item can
    // switch it on and off with the level's state.
    const auto badge = [&tile, &theme](std::string name, const char* glyph, engine::Color color) {
        const engine::UIBuilder made = tile.Child(std::move(name));
        made.Anchor({1.0f, 1.0f}).At({-40.0f, -40.0f}).Size({64.0f, 64.0f});
        engine::Text& icon = LayoutText::Label(made, glyph, "icon");
        icon.SetFontSize(56.0f);
        icon.SetColor(color);
        icon.SetShadow(true, {0.0f, 3.0f}, theme.ShadowOf("text").color);
        return &made.Object();
    };
    item.lockedObject = badge("LockedBadge", kLockIcon, theme.Palette("textMuted"));
    item.completedObject = badge("CompletedBadge", kDoneIcon, theme.Palette("success"));
}

} // namespace PTQ
