/*
 * Assembles the tagged button's object tree and hands its parts to a ButtonWithTag, which switches
 * between them later. Build makes two stacked backgrounds, a label, a tag text and sparks, leaving
 * both texts empty. The end page variant builds on it and adds a script that fills the label.
 */
#include "game/menus/ButtonWithTagLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/ButtonWithTag.h"
#include "game/ui/ButtonSparkles.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

// The label sits lower on a tagged button, under the tag's text.
constexpr float kLabelNormalY = 0.0f;
constexpr float kLabelTagY = -24.0f;
// With the label lowered to -24 the two positions are 76 units apart, against 52 if it stayed at
// 0.
constexpr float kTagTextY = 52.0f;

} // namespace

ButtonWithTagLayout::Parts ButtonWithTagLayout::Build(const engine::UIBuilder& at, engine::Color sparkFrom,
                                                      engine::Color sparkTo) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    const engine::UIBuilder plain = at.Child("ButtonBackground");
    plain.Stretch();
    engine::Image& face = plain.AddPanel("primaryButton", "pill");
    face.SetShadow(shadow.offset, shadow.color);
    const engine::UIBuilder tagged = at.Child("TagBackground");
    tagged.Stretch();
    engine::Image& tagFace = tagged.AddPanel("tagHard", "pill");
    tagFace.SetShadow(shadow.offset, shadow.color);
    // The tagged background and the tag text start hidden, so the button looks plain until Setup
    // is given a tag.
    tagged.Object().SetActive(false);

    // Read once, so the size must be set before Build. A 600 wide button gets a 540 wide label and
    // a 480 wide tag text, and neither width is worked out again if the button is resized.
    const engine::Vec2 size = at.Object().transform().Size();
    const engine::UIBuilder label = at.Child("Label");
    label.At({0.0f, kLabelNormalY}).Size({size.x - 60.0f, 120.0f});
    engine::Text& text = LayoutText::Label(label, "", "button");
    text.SetFontSize(72.0f);
    // A long translation can shrink to half the normal size, 36, before it no longer fits.
    text.SetBestFit(true, 36.0f, 72.0f);
    const engine::UIBuilder tagText = at.Child("TagText");
    tagText.At({0.0f, kTagTextY}).Size({size.x - 120.0f, 60.0f});
    engine::Text& tagLabel = LayoutText::Label(tagText, "", "caption");
    tagLabel.SetColor(theme.Palette("text"));
    tagText.Object().SetActive(false);

    engine::UIBuilder sparks = at.Child("TagFX");
    sparks.Stretch();
    engine::ParticleSystem& tagFX = ButtonSparkles::Add(sparks, sparkFrom, sparkTo);

    engine::Button& button = at.Object().AddComponent<engine::Button>();
    // A pressed scale would fight the page's own scale tweens on the button.
    button.transition = engine::Button::Transition::ColorTint;
    button.SetTargetGraphic(&face);

    // The fields are filled after the component is added. Its OnEnable uses none of them, but
    // Setup skips null parts, so it should be called only once they are all set.
    ButtonWithTag& withTag = at.Object().AddComponent<ButtonWithTag>();
    withTag.imgTagBG = &tagFace;
    withTag.txtTag = &tagLabel;
    withTag.btnBGObj = &plain.Object();
    withTag.spriteHardTag = theme.GradientOf("tagHard");
    withTag.spriteSuperHardTag = theme.GradientOf("tagSuperHard");
    withTag.labelRect = &label.Object().transform();
    withTag.normalYPos = kLabelNormalY;
    withTag.tagYPos = kLabelTagY;
    withTag.tagFX = &tagFX;
    return {withTag, button, text};
}

// Build's label text is empty; the added script supplies the words.
ButtonWithTagLayout::Parts ButtonWithTagLayout::BuildEndPageButton(const engine::UIBuilder& at, std::string labelKey) {
    const Parts parts = Build(at, engine::Theme::Active().Palette("coin"), {255, 255, 255, 0});
    // Has to go on the label's own object, because the script looks for the Text there in Awake.
    // With its default arguments it uses the regular font and normal look, which replace the face
    // and shadow of the "button" style.
    parts.label.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>(std::move(labelKey));
    return parts;
}

} // namespace PTQ
