/*
 * Shows the word under the finger on a strip that grows with it, then plays one of four endings.
 * SetSelectedLetters runs for each change of the word and first undoes what the last ending left
 * behind: moved, faded or transparent parts. A correct or bonus word leaves as a separate text
 * copy, which is reused, while the strip's own text is hidden at once; a wrong or repeated word
 * fades together with the strip.
 */
#include "game/gameplay/SelectedLetters.h"
#include <algorithm>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/text/TextCase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/LevelCatalogue.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {

constexpr float stripHeight = 130.0f;
constexpr float stripPadding = 56.0f;
// Equal to the height, so with a corner radius of 65 the narrowest strip is a full circle.
constexpr float stripMinWidth = 130.0f;

// Changes the alpha alone, on a scale of 0 to 255, so the theme's colour survives being hidden and
// shown.
engine::Color Opaque(engine::Color color) {
    color.a = 255;
    return color;
}

engine::Color Transparent(engine::Color color) {
    color.a = 0;
    return color;
}

} // namespace

SelectedLetters& SelectedLetters::Create(engine::GameObject& parent) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder display = engine::UIBuilder(parent).Child("SelectedLetters");
    display.Size({1000, stripHeight});
    const engine::UIBuilder strip = display.Child("Container");
    strip.Stretch();
    engine::CanvasGroup& group = strip.AddGroup();
    group.SetAlpha(0.0f);
    // The strip is display only and must not take touches meant for what lies beneath.
    group.SetBlocksRaycasts(false);
    engine::Image& background = strip.Child("Background").Size({stripMinWidth, stripHeight}).AddImage(theme.Palette("panel"));
    background.SetCornerRadius(stripHeight / 2.0f);
    background.SetShadow({0, 8}, theme.ShadowOf("panel").color);
    engine::Text& word = strip.Child("Letters").Stretch().AddLabel("", "title");
    word.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);

    SelectedLetters& letters = display.Object().AddComponent<SelectedLetters>();
    letters.container = &strip.Object();
    letters.backgroundImage = &background;
    letters.selectedLettersText = &word;
    return letters;
}

void SelectedLetters::Awake() { ContainerGroup(); }

engine::CanvasGroup* SelectedLetters::ContainerGroup() {
    // The references may be set after the component is made, so the group is found on first need.
    if (containerCG == nullptr && container != nullptr) {
        containerCG = container->GetComponent<engine::CanvasGroup>();
        if (containerCG == nullptr) {
            containerCG = &container->AddComponent<engine::CanvasGroup>();
        }
    }
    return containerCG;
}

// Without a container there is nothing to fade, so the strip counts as fully visible.
float SelectedLetters::StripAlpha() {
    const engine::CanvasGroup* group = ContainerGroup();
    return group != nullptr ? group->Alpha() : 1.0f;
}

void SelectedLetters::SetSelectedLetters(std::string_view text) {
    if (text.empty()) {
        FadeContainer();
        return;
    }
    // Running effects must end first, or a fade in progress would overwrite the alpha set below.
    StopEffects();
    if (engine::CanvasGroup* group = ContainerGroup()) {
        group->SetAlpha(1.0f);
    }
    if (container != nullptr) {
        container->SetActive(true);
    }
    if (selectedLettersText != nullptr) {
        // HideWordText may have left the text transparent after the last verdict.
        selectedLettersText->SetColor(Opaque(selectedLettersText->GetColor()));
        const auto language = LevelCatalogue::LanguageCode(Tormelin::Localization::LocalizationHandler::GetLanguageType());
        // The language matters for the capitals: Turkish, for one, has its own capital for i.
        selectedLettersText->SetText(engine::TextCase::Upper(text, language));
    }
    if (backgroundImage != nullptr) {
        backgroundImage->SetColor(Opaque(backgroundImage->GetColor()));
    }
    // Measures the text, so it must follow SetText.
    FitBackground();
}

void SelectedLetters::StopEffects() {
    // The routine goes first, since a shake still alive would start a new move after the
    // animations are destroyed.
    StopRoutine(shakeRoutine);
    if (backgroundImage != nullptr) {
        UIAnimation::DestroyAllAnimations(backgroundImage->gameObject());
    }
    if (container != nullptr) {
        // A shake or fade cut short must not leave the strip off centre or fading.
        UIAnimation::DestroyAllAnimations(*container);
        engine::RectTransform& strip = container->transform();
        strip.SetAnchoredPosition({0.0f, strip.AnchoredPosition().y});
    }
}

void SelectedLetters::FitBackground() {
    if (backgroundImage == nullptr || selectedLettersText == nullptr) {
        return;
    }
    // A word 300 wide gives 300 + 112 = 412; one 10 wide gives 122 and is raised to the minimum of
    // 130.
    const float width = selectedLettersText->Layout().bounds.width + 2.0f * stripPadding;
    engine::RectTransform& background = backgroundImage->transform();
    background.SetSizeDelta({std::max(width, stripMinWidth), background.SizeDelta().y});
}

void SelectedLetters::FadeBackground() {
    if (backgroundImage == nullptr) {
        return;
    }
    UIAnimation::Color(*backgroundImage, Transparent(backgroundImage->GetColor()), FadeAnimDuration).Play();
}

void SelectedLetters::HideWordText() {
    if (selectedLettersText != nullptr) {
        selectedLettersText->SetColor(Transparent(selectedLettersText->GetColor()));
    }
}

// The caller must have checked selectedLettersText. The copy is made once and then reset on each
// use, because the last flight left it moved, transparent and perhaps shrunk.
engine::Text& SelectedLetters::PrepareSpawnedText() {
    if (spawnedLetterText == nullptr) {
        // Placed under this object and not under the strip, so the strip's alpha and shake do not
        // touch it.
        engine::Text& copy = engine::UIBuilder(gameObject()).Child("SpawnedLetters").Object().AddComponent<engine::Text>();
        copy.SetStyle(selectedLettersText->Style());
        copy.SetRaycastTarget(false);
        spawnedLetterText = &copy;
    }
    engine::Text& copy = *spawnedLetterText;
    // A flight still running from the previous word would pull the copy away from its new start.
    engine::Tween::Kill(copy.gameObject());
    copy.SetText(selectedLettersText->GetText());
    copy.SetColor(Opaque(selectedLettersText->GetColor()));
    engine::RectTransform& place = copy.transform();
    // Sized to the word, as a content-sized label would be.
    const engine::Rect& bounds = selectedLettersText->Layout().bounds;
    place.SetSizeDelta({bounds.width + 8.0f, std::max(bounds.height, stripHeight)});
    // The text and the copy have different parents, so the position is converted into this
    // object's space. If that fails, the copy keeps its former place.
    if (const auto at = selectedLettersText->transform().SwitchToRectTransform(transform())) {
        place.SetAnchoredPosition(*at);
    }
    // A bonus word ends at a scale of 0.2, which must not carry over to the next word.
    place.SetLocalScale({1.0f, 1.0f});
    return copy;
}

// The word leaves the strip as a fading copy that each verdict sends its own way.
engine::Text& SelectedLetters::SpawnFadingCopy() {
    // Fades the background alone; the letters vanish from the strip at once, and the copy takes
    // their place in the same spot.
    FadeBackground();
    engine::Text& copy = PrepareSpawnedText();
    HideWordText();
    engine::Tween::Alpha(copy, 0.0f, FadeAnimDuration);
    return copy;
}

void SelectedLetters::SetCorrect() {
    if (selectedLettersText == nullptr) {
        return;
    }
    engine::Text& copy = SpawnFadingCopy();
    // The climb and the fade both last 0.25 s, so the copy is gone when it reaches the top.
    engine::Tween::AnchoredPositionY(copy.gameObject(), copy.transform().AnchoredPosition().y + floatUpDistance, FadeAnimDuration)
        .SetEase(engine::Ease::OutSine);
}

void SelectedLetters::SetExtraWord(const engine::RectTransform& target) {
    if (selectedLettersText == nullptr) {
        return;
    }
    engine::Text& copy = SpawnFadingCopy();
    // If the target cannot be converted into this object's space, the word shrinks and fades where
    // it stands.
    if (const auto to = target.SwitchToRectTransform(transform())) {
        engine::Tween::AnchoredPosition(copy.gameObject(), *to, FadeAnimDuration).SetEase(engine::Ease::OutSine);
    }
    engine::Tween::Scale(copy.gameObject(), extraWordScale, FadeAnimDuration).SetEase(engine::Ease::InBack);
}

void SelectedLetters::SetWrong() {
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(Shake());
}

engine::Routine SelectedLetters::Shake() {
    if (container == nullptr) {
        co_return;
    }
    engine::RectTransform& strip = container->transform();
    for (const float x : {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0.0f}) {
        UIAnimation::PositionX(strip, x, ShakeAnimDuration).Play();
        co_await engine::WaitForSeconds(ShakeAnimDuration);
    }
    FadeContainer();
}

void SelectedLetters::SetAlreadyFound() { FadeContainer(); }

// Lowers the alpha but leaves the object active; SetSelectedLetters brings it back to full.
void SelectedLetters::FadeContainer() {
    if (container != nullptr) {
        UIAnimation::Alpha(*container, 0.0f, FadeAnimDuration).Play();
    }
}

} // namespace PTQ
