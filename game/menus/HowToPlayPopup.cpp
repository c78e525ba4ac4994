/*
 * Builds a tutorial popup whose letter boxes are laid out once and refilled on each showing. The
 * template's lambda creates the panel, pager, pages and dots, and stores the labels in the popup's
 * vectors in the order the texts fill them. OnShowing writes the localized texts into those labels
 * and starts a routine that returns the pager to its first page. Page changes come back through
 * the pager's event and switch the dots. The number of boxes is fixed, so a text of another length
 * leaves blanks or is cut short, with a warning in the log.
 */
#include "game/menus/HowToPlayPopup.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <fmt/format.h>
#include "engine/core/EndOfFrame.h"
#include "engine/core/GameObject.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/Debugger.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[HowToPlay]";
constexpr const char* kHelpGlyph = "\uE887";
constexpr const char* kHintGlyph = "\uE0F0";
constexpr const char* kShuffleGlyph = "\uE043";
constexpr engine::Vec2 kPanelSize{960.0f, 1480.0f};
constexpr engine::Vec2 kPageSize{860.0f, 1000.0f};
constexpr float kArtHeight = 620.0f;
constexpr float kBoxSize = 120.0f;
constexpr float kBoxGap = 14.0f;

using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizationHandler;
using Tormelin::Localization::LocalizedTextScript;

// The position is measured from the parent's centre. The label starts empty and is returned so
// that FillBoxes can write to it later.
engine::Text& Letter(const engine::UIBuilder& parent, engine::Vec2 at, engine::Vec2 size) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::UIBuilder tile = parent.Child("Box");
    tile.Anchor({0.5f, 0.5f}).At(at).Size(size);
    engine::Image& face = tile.AddImage(engine::Color::White());
    face.SetCornerRadius(theme.Radius("medium"));
    face.SetGradient(theme.GradientOf("tileFound"));
    engine::Text& text = tile.Child("Letter").Stretch().AddLabel("", "subtitle");
    text.SetColor(theme.Palette("textOnPrimary"));
    text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // Best fit may shrink the text to half its normal size, which gives longer words room in the
    // same box.
    text.SetBestFit(true, text.FontSize() * 0.5f, text.FontSize());
    return text;
}

// A row of count boxes centred on y.
std::vector<engine::Text*> Row(const engine::UIBuilder& art, std::size_t count, float y) {
    std::vector<engine::Text*> boxes;
    const float step = kBoxSize + kBoxGap;
    // Places the first box so that the row is centred on x = 0: five boxes at a step of 120 + 14 =
    // 134 run from -268 to 268.
    const float first = -step * static_cast<float>(count - 1) / 2.0f;
    for (std::size_t i = 0; i < count; ++i) {
        boxes.push_back(&Letter(art, {first + step * static_cast<float>(i), y}, {kBoxSize, kBoxSize}));
    }
    return boxes;
}

// Returns the art area, not the page, so callers place their boxes straight into it. The message
// below gets 1000 - 620 - 40 = 340 of height, which leaves 20 under it and 20 between it and the
// art.
engine::UIBuilder Page(const engine::UIBuilder& content, std::size_t number, std::string messageKey) {
    engine::UIBuilder page = content.Child(fmt::format("Page{}", number));
    // The row controls its children's width, so the page gets its width from here; matching the
    // pager's own width makes one page fill the view when it snaps.
    page.Object().AddComponent<engine::LayoutElement>().preferredWidth = kPageSize.x;
    engine::UIBuilder message = page.Child("Message");
    message.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 20.0f}).Size({kPageSize.x - 60.0f, kPageSize.y - kArtHeight - 40.0f});
    engine::Text& text = message.AddLabel(messageKey, "body");
    text.SetColor(engine::Theme::Active().Palette("textMuted"));
    text.SetWrap(true);
    text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    text.SetBestFit(true, text.FontSize() * 0.7f, text.FontSize());
    // The label has already read the key by now. This line moves it away, so messageKey must not
    // be used afterwards.
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(messageKey), FontType::Regular, FontMaterialType::Normal);
    engine::UIBuilder art = page.Child("Art");
    art.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, 0.0f}).Size({kPageSize.x, kArtHeight});
    return art;
}

void Glyph(const engine::UIBuilder& art, const char* glyph, engine::Vec2 at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::UIBuilder badge = art.Child("Icon");
    badge.Anchor({0.5f, 0.5f}).At(at).Size({220.0f, 220.0f});
    engine::Image& disc = badge.AddCircle(engine::Color::White());
    disc.SetGradient(theme.GradientOf("primaryButton"));
    disc.SetOutline(6.0f, theme.Palette("outline"));
    engine::Text& icon = badge.Child("Glyph").Stretch().AddLabel(glyph, "icon");
    icon.SetFontSize(130.0f);
    icon.SetColor(theme.Palette("textOnPrimary"));
    icon.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
}

// Box i takes letter i; a text that does not match its boxes is an authoring slip: the boxes
// it cannot fill stay blank.
void FillLetters(const std::vector<engine::Text*>& boxes, const std::vector<std::string>& letters, std::string_view what) {
    // Surplus letters are dropped. With five boxes and three letters, boxes 3 and 4 get an empty
    // string, which also clears whatever an earlier showing left there.
    const std::size_t filled = std::min(boxes.size(), letters.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->SetText(i < filled ? letters[i] : std::string());
    }
    if (letters.size() != boxes.size()) {
        Debugger::LogWarning(fmt::format("{} {}: {} letters for {} boxes", kTag, what, letters.size(), boxes.size()));
    }
}

// Splitting by code point rather than by byte lets a letter of several UTF-8 bytes take a single
// box.
void FillLetters(const std::vector<engine::Text*>& boxes, std::string_view text, std::string_view what) {
    FillLetters(boxes, engine::CodePoints::Split(text), what);
}

} // namespace

// The parts are views into text, so the caller's string must outlive them; FillBoxes keeps each
// text in a named local while it uses them. Empty parts are kept: "A,,B" gives three parts, and an
// empty text gives one empty part.
std::vector<std::string_view> HowToPlayPopup::Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        // After a trailing comma, start equals the text's length, which substr accepts, so "A,"
        // ends with an empty part.
        start = comma + 1;
    }
}

engine::Template HowToPlayPopup::MakeTemplate(const PopupTuning& tuning) {
    // tuning is captured by value because the lambda can run after MakeTemplate's argument is
    // gone.
    return engine::Template(std::string(PopupIDs::howtoplayPopupID), [tuning](engine::GameObject& root) {
        HowToPlayPopup& popup = root.AddComponent<HowToPlayPopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, kPanelSize);
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kHelpGlyph);
        PopupLayout::Title(panel, "htp_title");
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.Hide(true); });

        engine::UIBuilder view = panel.Child("Pager");
        view.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -290.0f}).Size(kPageSize);
        engine::ScrollRect& pager = view.AddScroll(false);
        pager.snapToPages = true;
        pager.movementType = engine::ScrollRect::Movement::Clamped;
        popup.scrollView = &pager;
        const engine::UIBuilder content(pager.Content()->gameObject());
        content.AddRow(0.0f).controlChildWidth = true;

        const engine::UIBuilder page1 = Page(content, 1, "htp_p1_msg");
        popup.htpPage1Texts = Row(page1, kPage1Boxes, 0.0f);

        const engine::UIBuilder page2 = Page(content, 2, "htp_p2_msg");
        // Rows are 160 apart, so boxes 120 high leave 40 between them. Pages 3 and 5 space their
        // rows by the same step.
        const float rowStep = kBoxSize + 40.0f;
        popup.htpPage2Texts1 = Row(page2, kPage2Boxes, rowStep);
        popup.htpPage2Texts2 = Row(page2, kPage2Boxes, 0.0f);
        popup.htpPage2Texts3 = Row(page2, kPage2Boxes, -rowStep);

        // The wheel on the left, the bonus words it made on the right.
        const engine::UIBuilder page3 = Page(content, 3, "htp_p3_msg");
        const engine::Vec2 wheelCentre{-190.0f, 0.0f};
        constexpr float kWheelRadius = 155.0f;
        engine::UIBuilder wheel = page3.Child("Wheel");
        // The disc is 2 * 155 + 120 + 10 = 440 across, so its edge lies 220 from the centre, 5
        // beyond the outer edge of the top box.
        wheel.Anchor({0.5f, 0.5f}).At(wheelCentre).Size({2 * kWheelRadius + kBoxSize + 10.0f, 2 * kWheelRadius + kBoxSize + 10.0f});
        wheel.AddCircle(engine::Theme::Active().Palette("surfaceMuted"));
        for (std::size_t i = 0; i < kPage3CircleBoxes; ++i) {
            // Box 0 sits at the top and the rest follow clockwise, 72 degrees apart: 90, 18, -54
            // and so on. The circle text fills them in this order.
            const float angle = 3.14159265f / 2.0f - 2.0f * 3.14159265f * static_cast<float>(i) / kPage3CircleBoxes;
            // The letters are children of the page, not of the wheel, so the wheel's centre has to
            // be added.
            const engine::Vec2 at{wheelCentre.x + kWheelRadius * std::cos(angle), wheelCentre.y + kWheelRadius * std::sin(angle)};
            popup.htpPage3CircleTexts.push_back(&Letter(page3, at, {kBoxSize, kBoxSize}));
        }
        for (std::size_t k = 0; k < kPage3WordBoxes; ++k) {
            // y takes the values 160, 0 and -160, so the first word of the text lands in the top
            // box.
            const float y = rowStep - rowStep * static_cast<float>(k);
            popup.htpPage3SelectedTexts.push_back(&Letter(page3, {230.0f, y}, {340.0f, kBoxSize}));
        }

        const engine::UIBuilder page4 = Page(content, 4, "txt_hintshuffle_unlock_msg");
        // Centres 340 apart and badges 220 wide leave a gap of 120 between the two.
        Glyph(page4, kHintGlyph, {-170.0f, 0.0f});
        Glyph(page4, kShuffleGlyph, {170.0f, 0.0f});

        const engine::UIBuilder page5 = Page(content, 5, "htp_p5_msg");
        popup.htpPage5Texts1 = Row(page5, kPage5Boxes1, rowStep / 2.0f);
        popup.htpPage5Texts2 = Row(page5, kPage5Boxes2, -rowStep / 2.0f);

        // One dot per page; the current one is lit.
        engine::UIBuilder dots = panel.Child("Dots");
        dots.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 90.0f}).Size({kPageCount * 60.0f, 40.0f});
        for (std::size_t i = 0; i < kPageCount; ++i) {
            engine::UIBuilder dot = dots.Child(fmt::format("Dot{}", i));
            // The centres fall at 30, 90, 150, 210 and 270 in a strip 300 wide, which keeps the
            // dots even about its middle.
            dot.Anchor({0.0f, 0.5f}).At({30.0f + 60.0f * static_cast<float>(i), 0.0f}).Size({28.0f, 28.0f});
            dot.AddCircle(engine::Theme::Active().Palette("surfaceMuted"));
            engine::UIBuilder lit = dot.Child("Lit");
            lit.Stretch().AddCircle(engine::Theme::Active().Palette("primary"));
            // Only the lit overlay is stored and toggled; the muted dot beneath it stays as it is.
            popup.pageDots.push_back(&lit.Object());
        }
        pager.onPageChanged.AddListener(popup.Token(), [&popup](int page) { popup.OnPageChanged(page); });
        // Sets the overlays for the first page, since the pager has not reported a page yet.
        popup.OnPageChanged(0);
    });
}

// Refilling on each showing picks up a language changed since the last one. The return to the
// first page is only started here and completes after the frame ends.
void HowToPlayPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    StartRoutine(OpenOnFirstPage());
    FillBoxes();
}

// The pager's layout is only resolved by the end of the frame.
engine::Routine HowToPlayPopup::OpenOnFirstPage() {
    co_await engine::EndOfFrame{};
    if (scrollView != nullptr) {
        scrollView->GoToPage(0, false);
    }
    // Called directly so that the dots are right even if the pager was already on page 0 and has
    // no change to report.
    OnPageChanged(0);
}

void HowToPlayPopup::FillBoxes() {
    const std::string page1 = LocalizationHandler::GetHTPLocalizedString("htp_p1_content");
    FillLetters(htpPage1Texts, page1, "htp_p1_content");

    const std::string page2 = LocalizationHandler::GetHTPLocalizedString("htp_p2_content");
    const std::vector<std::string_view> words2 = Parts(page2);
    const std::vector<engine::Text*>* rows2[] = {&htpPage2Texts1, &htpPage2Texts2, &htpPage2Texts3};
    for (std::size_t row = 0; row < std::size(rows2); ++row) {
        // A missing word becomes an empty view, which blanks its row and logs a warning that names
        // the word's index.
        FillLetters(*rows2[row], row < words2.size() ? words2[row] : std::string_view(), fmt::format("htp_p2_content word {}", row));
    }

    const std::string circle = LocalizationHandler::GetHTPLocalizedString("htp_p3_content_circle");
    std::vector<std::string> circleLetters;
    // Each part is split again into letters, so "A,B,C" and "ABC" fill the wheel alike.
    for (const std::string_view part : Parts(circle)) {
        for (std::string& letter : engine::CodePoints::Split(part)) {
            circleLetters.push_back(std::move(letter));
        }
    }
    FillLetters(htpPage3CircleTexts, circleLetters, "htp_p3_content_circle");
    const std::string words3 = LocalizationHandler::GetHTPLocalizedString("htp_p3_content_words");
    std::vector<std::string> wholeWords;
    for (const std::string_view word : Parts(words3)) {
        // Here a part stays whole, because each of these boxes holds a word rather than a letter.
        wholeWords.emplace_back(word);
    }
    FillLetters(htpPage3SelectedTexts, wholeWords, "htp_p3_content_words");

    const std::string page5 = LocalizationHandler::GetHTPLocalizedString("htp_p5_content");
    const std::vector<std::string_view> words5 = Parts(page5);
    // The two rows differ in length, five boxes and then four, so the order of the words in the
    // text matters.
    FillLetters(htpPage5Texts1, !words5.empty() ? words5[0] : std::string_view(), "htp_p5_content word 0");
    FillLetters(htpPage5Texts2, words5.size() > 1 ? words5[1] : std::string_view(), "htp_p5_content word 1");
}

void HowToPlayPopup::OnPageChanged(int page) {
    // Exactly one overlay stays lit for a page from 0 to 4; an index outside that range turns them
    // all off.
    for (std::size_t i = 0; i < pageDots.size(); ++i) {
        pageDots[i]->SetActive(static_cast<int>(i) == page);
    }
}

} // namespace PTQ
