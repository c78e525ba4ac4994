/*
 * Builds the restore-progress page as a tree of UI objects and hands the parts to the components
 * that drive them. Page pairs the screen's id with Build, which adds the screen component first,
 * so that the helpers have somewhere to store their pointers. AddTexts, AddCard and AddContinue
 * then make the parts, and the cards' taps are wired to the screen's SelectItem. Nothing is hidden
 * or animated here; the screen and its cards do that when the page is shown.
 */
#include "game/online/RestoreProgressLayout.h"
#include <string_view>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/online/RestoreProgressItem.h"
#include "game/online/UIRestoreProgressScreen.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr const char* kDeviceIcon = "\uE32C";
constexpr const char* kCloudIcon = "\uE2BD";
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kStarIcon = "\uE838";
constexpr const char* kHintIcon = "\uE0F0";
constexpr const char* kBullseyeIcon = "\uE39E";
constexpr const char* kFireworksIcon = "\uEA65";
constexpr const char* kAdsOffIcon = "\uE14B";
constexpr const char* kTickIcon = "\uE5CA";

// Design units. The HUD takes the top of the page; everything is placed from the middle.
constexpr float kBannerY = 630.0f;
constexpr engine::Vec2 kBannerSize{900.0f, 150.0f};
constexpr float kTopTextY = 470.0f;
constexpr engine::Vec2 kTextSize{940.0f, 140.0f};
constexpr float kCardY = -60.0f;
// The cards stand at -245 and 245, so 490 apart, and are 460 wide, which leaves a gap of 30
// between them. A wider card needs a larger offset here.
constexpr float kCardX = 245.0f;
constexpr engine::Vec2 kCardSize{460.0f, 840.0f};
// Tops of the rows below the card's top edge. With a step of 76 the five stats start at -350,
// -426, -502, -578 and -654, and the no-ads row takes the sixth place at -730. A further row would
// not fit in the card's height of 840.
constexpr float kStatTop = -350.0f;
constexpr float kStatStep = 76.0f;
constexpr float kMarkSize = 110.0f;
constexpr float kBottomTextY = -570.0f;
constexpr float kContinueY = -720.0f;
constexpr engine::Vec2 kContinueSize{560.0f, 150.0f};

// Attaches the component that carries the text key, which is why the labels passed here are built
// with an empty string.
void Localize(engine::Text& text, std::string key, FontType font) {
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), font, FontMaterialType::Normal);
}

// A line placed from the card's top edge.
engine::UIBuilder Line(const engine::UIBuilder& card, std::string name, float top, float height) {
    const engine::UIBuilder line = card.Child(std::move(name));
    // Anchor and pivot are both on the top edge, so top is a negative distance down from the
    // card's top and the height extends below it. The width is 460 - 60 = 400, a margin of 30 on
    // either side.
    line.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, top}).Size({kCardSize.x - 60.0f, height});
    return line;
}

} // namespace

engine::Template RestoreProgressLayout::Page() {
    // Build is passed as a function, to be run on the root object of a page made from the
    // template.
    return engine::Template(std::string(ScreenIDs::restoreProgressScreen), Build);
}

void RestoreProgressLayout::Build(engine::GameObject& root) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    // Added before the parts, because AddTexts and AddContinue write their pointers into it.
    UIRestoreProgressScreen& screen = root.AddComponent<UIRestoreProgressScreen>();
    screen.id = std::string(ScreenIDs::restoreProgressScreen);
    AddTexts(page, screen);
    screen.localProgressItem = &AddCard(page, "LocalProgress", -kCardX, kDeviceIcon, "txt_restore_progress_local");
    screen.cloudProgressItem = &AddCard(page, "CloudProgress", kCardX, kCloudIcon, "txt_restore_progress_cloud");
    // Relies on AddCard having set the card's button. The lambda's reference is to the screen
    // component itself and not to a local of Build, so it stays good after Build returns, as long
    // as the component lives.
    screen.localProgressItem->button->onClick.AddListener(
        screen.Token(), [&screen] { screen.SelectItem(UIRestoreProgressScreen::kLocalItem); });
    screen.cloudProgressItem->button->onClick.AddListener(
        screen.Token(), [&screen] { screen.SelectItem(UIRestoreProgressScreen::kCloudItem); });
    AddContinue(page, screen);
}

void RestoreProgressLayout::AddTexts(const engine::UIBuilder& page, UIRestoreProgressScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder banner = page.Child("TopBanner");
    banner.At({0.0f, kBannerY}).Size(kBannerSize);
    engine::Image& ribbon = banner.AddPanel("secondaryButton", "large");
    ribbon.SetOutline(6.0f, theme.Palette("outline"));
    // The ribbon is decoration and must not catch taps.
    ribbon.SetRaycastTarget(false);
    engine::Text& title =
        LayoutText::Label(banner.Child("Title").Stretch({40.0f, 40.0f, 10.0f, 10.0f}), "", "title", HAlign::Center);
    // Lets a long translation shrink to half the theme's size but never grow past it: a size of 60
    // would give a range of 30 to 60.
    title.SetBestFit(true, title.FontSize() * 0.5f, title.FontSize());
    Localize(title, "txt_restore_progress_title", FontType::Bold);
    screen.bannerTopRect = &banner.Object();

    // Builds one text block and returns its canvas group, which the screen fades. The group sits
    // on the outer object and the text on a stretched child, so the fade acts on the whole block.
    const auto paragraph = [&page](std::string name, float y, std::string key, engine::Color color) {
        const engine::UIBuilder place = page.Child(std::move(name));
        place.At({0.0f, y}).Size(kTextSize);
        engine::CanvasGroup& group = place.AddGroup();
        engine::Text& text = LayoutText::Label(place.Child("Text").Stretch(), "", "body", HAlign::Center);
        text.SetWrap(true);
        text.SetColor(color);
        text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
        Localize(text, std::move(key), FontType::Regular);
        return &group;
    };
    screen.txtTopCG = paragraph("TopText", kTopTextY, "txt_restore_progress_message", theme.Palette("text"));
    screen.txtBottomCG =
        paragraph("BottomText", kBottomTextY, "txt_restore_progress_warning", theme.Palette("textMuted"));
}

// The card's own object scales and takes the tap; its panel is the background that changes.
RestoreProgressItem& RestoreProgressLayout::AddCard(const engine::UIBuilder& page, std::string name, float x,
                                                    const char* glyph, std::string titleKey) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder card = page.Child(std::move(name));
    card.At({x, kCardY}).Size(kCardSize);
    RestoreProgressItem& item = card.Object().AddComponent<RestoreProgressItem>();
    // Both looks are stored on the item, which swaps them when the selection changes. The
    // unselected one is the gradient of the \"panel\" style that the card is built with.
    item.selectedBGSprite = theme.GradientOf("secondaryButton");
    item.nonSelectedBGSprite = theme.GradientOf("panel");
    item.imgBG = &card.AddPanel("panel", "large");
    item.imgBG->SetOutline(6.0f, theme.Palette("outline"));
    engine::Button& button = card.Object().AddComponent<engine::Button>();
    // A pressed scale would fight the card's own tweens.
    button.transition = engine::Button::Transition::None;
    // The card's background is the button's graphic, so the card as a whole is the tap area.
    button.SetTargetGraphic(item.imgBG);
    item.button = &button;

    LayoutText::Icon(Line(card, "Icon", -35.0f, 120.0f), glyph, 110.0f, theme.Palette("text"));
    engine::Text& title = LayoutText::Label(Line(card, "Title", -160.0f, 90.0f), "", "subtitle", HAlign::Center);
    title.SetBestFit(true, title.FontSize() * 0.5f, title.FontSize());
    Localize(title, std::move(titleKey), FontType::Bold);
    engine::Text& level = LayoutText::Label(Line(card, "Level", -255.0f, 80.0f), "", "body", HAlign::Center);
    level.SetBestFit(true, level.FontSize() * 0.5f, level.FontSize());
    // Gets no text key, unlike the title: the item's Setup writes this line with the level number
    // filled in.
    item.txtLevel = &level;

    float top = kStatTop;
    // Hands out the top of the next row and moves down one step: the first call returns -350 and
    // leaves -426 for the second. The order of the calls below is therefore the order of the rows
    // on the card.
    const auto next = [&top] {
        const float at = top;
        top -= kStatStep;
        return at;
    };
    // The last argument is a reference to the item's pointer, which AddStat sets to the new number
    // text.
    AddStat(card, "Coins", next(), kCoinIcon, theme.Palette("coin"), item.txtCoins);
    AddStat(card, "Points", next(), kStarIcon, theme.Palette("primary"), item.txtIntelligence);
    AddStat(card, "Hints", next(), kHintIcon, theme.Palette("text"), item.txtHint);
    AddStat(card, "Bullseyes", next(), kBullseyeIcon, theme.Palette("text"), item.txtBullseye);
    AddStat(card, "Fireworks", next(), kFireworksIcon, theme.Palette("text"), item.txtFireworks);

    // The sixth row starts at -730 - 5 = -735 and is 70 high, so it ends at -805, inside the
    // card's 840.
    const engine::UIBuilder noAds = Line(card, "NoAds", next() - 5.0f, 70.0f);
    LayoutText::Icon(noAds.Child("Icon").Anchor({0.0f, 0.5f}).At({60.0f, 0.0f}).Size({70.0f, 70.0f}), kAdsOffIcon, 60.0f,
                     theme.Palette("accent"));
    engine::Text& noAdsLabel = LayoutText::Label(noAds.Child("Label").Stretch({110.0f, 0.0f, 0.0f, 0.0f}), "", "body",
                                                 HAlign::Left);
    noAdsLabel.SetBestFit(true, noAdsLabel.FontSize() * 0.5f, noAdsLabel.FontSize());
    Localize(noAdsLabel, "txt_restore_progress_no_ads", FontType::Bold);
    // The whole row is kept, so switching it off hides the icon and the label together.
    item.noAdsItem = &noAds.Object();

    // A round mark on the card's corner, ticked on the picked card.
    const engine::UIBuilder mark = card.Child("SelectedMark");
    mark.Anchor({1.0f, 1.0f}).At({-30.0f, -30.0f}).Size({kMarkSize, kMarkSize});
    item.selectedBtnSprite = theme.GradientOf("primaryButton");
    item.nonSelectedBtnSprite = theme.GradientOf("lockedTile");
    // White is just the starting fill. The item puts one of the two gradients above on it when
    // AnimateIn, Select or Deselect runs.
    item.btnSelected = &mark.AddCircle(engine::Color::White());
    item.btnSelected->SetOutline(6.0f, theme.Palette("outline"));
    // The mark lies over the card's corner, and a tap there has to reach the card's button
    // beneath.
    item.btnSelected->SetRaycastTarget(false);
    engine::Text& tick = LayoutText::Icon(mark.Child("Tick").Stretch(), kTickIcon, 84.0f, theme.Palette("textOnPrimary"));
    item.tick = &tick.gameObject();
    return item;
}

// An icon and its number, side by side in the middle of the card.
void RestoreProgressLayout::AddStat(const engine::UIBuilder& card, std::string name, float top, const char* glyph,
                                    engine::Color color, engine::Text*& number) {
    // The row is 76 - 8 = 68 high, which keeps 8 units clear before the next one.
    const engine::UIBuilder line = Line(card, std::move(name), top, kStatStep - 8.0f);
    LayoutText::Icon(line.Child("Icon").Anchor({0.0f, 0.5f}).At({110.0f, 0.0f}).Size({70.0f, 70.0f}), glyph, 64.0f, color);
    // The \"0\" stands until the item's Setup writes the real number. The left inset of 170 keeps
    // the text clear of the icon.
    engine::Text& text = LayoutText::Label(line.Child("Number").Stretch({170.0f, 20.0f, 0.0f, 0.0f}), "0", "subtitle",
                                           HAlign::Left);
    text.SetBestFit(true, text.FontSize() * 0.5f, text.FontSize());
    number = &text;
}

void RestoreProgressLayout::AddContinue(const engine::UIBuilder& page, UIRestoreProgressScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder place = page.Child("btn_continue");
    place.At({0.0f, kContinueY}).Size(kContinueSize);
    engine::Button& button = place.AddButton("", "primaryButton");
    // The button makes its own label, which is looked up by name to restyle it. If there is no
    // such child or it has no text, the button still works but stays without a caption.
    if (engine::GameObject* label = place.Object().FindChild("Label")) {
        if (engine::Text* text = label->GetComponent<engine::Text>()) {
            text->SetColor(theme.Palette("textOnPrimary"));
            text->SetBestFit(true, text->FontSize() * 0.6f, text->FontSize());
            Localize(*text, "btn_continue", FontType::Bold);
        }
    }
    // No click listener is added here; the screen adds its own when it is shown and takes it off
    // when it hides.
    screen.btnContinue = &button;
}

} // namespace PTQ
