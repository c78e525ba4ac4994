/*
 * Builds a letter tile in code and switches its look between Blank, Hint, Found and Inactive.
 * MakeTemplate creates the children and stores pointers to them; Awake and OnEnable then wire the
 * click and record the base colour. SetState settles the whole look at once, covering background,
 * foreground, letter, font, coin and gift, and stops tweens that would disturb it. The board may
 * first set CurrentState and run its own tweens, then call SetState to finish. For that reason
 * SetState compares against previousState, which it updates last.
 */
#include "game/gameplay/WordBoardCell.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Debugger.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedFontLook.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/GiftBoxAnimation.h"

namespace PTQ {

using Tormelin::Localization::FontMaterialType;

namespace {

constexpr float kCoinShrinkSeconds = 0.5f;
constexpr float kPopInSeconds = 0.4f;
// The cell stays at zero scale for this long before it starts to grow.
constexpr float kPopInDelay = 1.0f;
// Applies to the background of an Inactive cell.
constexpr float kInactiveAlpha = 0.2f;
// Applies to the foreground and letter of a cell that was Found before it became Inactive.
constexpr float kAlreadyFoundAlpha = 0.5f;
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kGiftIcon = "\uE8F6";
constexpr const char* kOpenedGiftIcon = "\uE8B1";

engine::Color WithAlpha(engine::Color color, float alpha) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and 1.0 becomes 255. The alpha must
    // lie between 0 and 1, as nothing clamps it.
    color.a = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
    return color;
}

// Sparks scaled to the cell: they fly about a cell's width either way.
engine::ParticleSystem& AddBurst(const engine::UIBuilder& cell, const char* name, float cellSize, engine::Color from,
                                 engine::Color to, int count) {
    engine::ParticleSystem& burst = cell.Child(name).Size({0.0f, 0.0f}).Object().AddComponent<engine::ParticleSystem>();
    burst.duration = 0.1f;
    burst.burstCount = count;
    // For a cell of 100 the speeds are 90 to 210, so over lifetimes of 0.35 to 0.7 seconds an
    // unslowed spark covers about 32 to 147 units.
    burst.minSpeed = cellSize * 0.9f;
    burst.maxSpeed = cellSize * 2.1f;
    burst.minLifetime = 0.35f;
    burst.maxLifetime = 0.7f;
    burst.startSize = cellSize * 0.13f;
    burst.startColor = from;
    burst.endColor = to;
    // Sparks fly over the tile and must not take its taps.
    burst.SetRaycastTarget(false);
    return burst;
}

// The gift breathes while it waits, and springs open and fades when its letter is paid for.
void AddGiftClips(engine::Animator& animator) {
    engine::AnimationClip waiting("Reset", true);
    // Starts and ends at 1, so the clip can repeat without a jump.
    const engine::AnimationCurve breath{{0.0f, 1.0f}, {0.6f, 1.12f}, {1.2f, 1.0f}};
    waiting.AddTrack("", engine::AnimatedProperty::ScaleX, breath);
    waiting.AddTrack("", engine::AnimatedProperty::ScaleY, breath);
    // The track is constant but needed: the opening clip ends at alpha 0, and without this a
    // reused gift would stay invisible.
    waiting.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.2f, 1.0f));
    // Tells the picture the gift is shut again, as a reused cell's gift waits anew.
    waiting.AddEvent(0.0f, "Closed");
    engine::AnimationClip opening("Open");
    const engine::AnimationCurve burst = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 0.35f, 1.6f);
    opening.AddTrack("", engine::AnimatedProperty::ScaleX, burst);
    opening.AddTrack("", engine::AnimatedProperty::ScaleY, burst);
    opening.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 1.0f, 0.35f, 0.0f));
    // Fires as the fade ends. PlayLetterRevealFX listens for this name to switch the gift off, so
    // the two strings must match.
    opening.AddEvent(0.35f, "GiftShowComplete");
    animator.AddClip(std::move(waiting));
    animator.AddClip(std::move(opening));
    animator.MapTrigger("Reset", "Reset");
    animator.MapTrigger("Open", "Open");
    animator.SetDefaultClip("Reset");
}

} // namespace

// Sizes are fractions of the given size, so a cell keeps its proportions at any scale. The size is
// captured by value because the builder can run after this call returns, and the theme is looked
// up when it runs.
engine::Template WordBoardCell::MakeTemplate(float size) {
    return engine::Template("WordBoardCell", [size](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder cell(root);
        cell.Size({size, size});
        // SetLetterRevealButton uses this canvas to lift a highlighted cell above its
        // surroundings.
        engine::Canvas& canvas = cell.AddCanvas("Default", 0, false);
        const float radius = size * 0.18f;
        const engine::Theme::Shadow shadow = theme.ShadowOf("button");
        // The tile sits a little inside the cell, so neighbours read apart even on a shrunk list.
        const float inset = size * 0.03f;
        const engine::Padding tile{inset, inset, inset, inset};

        engine::Image& background = cell.Child("Background").Stretch(tile).AddImage(theme.Palette("tile"));
        background.SetCornerRadius(radius);
        background.SetShadow({0.0f, size * 0.03f}, shadow.color);

        engine::Image& foreground = cell.Child("Foreground").Stretch(tile).AddImage(engine::Color::White());
        foreground.SetCornerRadius(radius);
        foreground.SetGradient(theme.GradientOf("tileFound"));
        // The background is the button's target, so the graphics lying over it let taps through.
        foreground.SetRaycastTarget(false);

        engine::Text& letter = cell.Child("Letter").Stretch().AddLabel("", "tileLetter");
        letter.SetFontSize(size * 0.62f);
        letter.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        letter.SetRaycastTarget(false);

        const engine::UIBuilder coin = cell.Child("Coin");
        coin.Size({size * 0.8f, size * 0.8f});
        engine::Text& coinIcon = coin.AddLabel(kCoinIcon, "icon");
        coinIcon.SetFontSize(size * 0.72f);
        coinIcon.SetColor(theme.Palette("coin"));
        coinIcon.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        coinIcon.SetShadow(true, {0.0f, size * 0.02f}, shadow.color);
        coinIcon.SetRaycastTarget(false);

        engine::ParticleSystem& hint = AddBurst(cell, "HintFX", size, theme.Palette("primary"), {255, 255, 255, 0}, 18);
        engine::ParticleSystem& bullseye = AddBurst(cell, "BullseyeFX", size, theme.Palette("accent"), {255, 210, 63, 0}, 28);

        const engine::UIBuilder gift = cell.Child("Gift");
        gift.Anchor({1.0f, 1.0f}).At({-size * 0.12f, -size * 0.12f})
            .Size({size * 0.6f, size * 0.6f});
        engine::Text& giftIcon = gift.AddLabel(kGiftIcon, "icon");
        giftIcon.SetFontSize(size * 0.55f);
        giftIcon.SetColor(theme.Palette("accent"));
        giftIcon.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        giftIcon.SetShadow(true, {0.0f, size * 0.02f}, shadow.color);
        giftIcon.SetRaycastTarget(false);
        engine::Animator& giftAnimator = gift.Object().AddComponent<engine::Animator>();
        AddGiftClips(giftAnimator);
        AnimationCallback& giftRelay = gift.Object().AddComponent<AnimationCallback>();
        GiftBoxAnimation& giftPicture = gift.Object().AddComponent<GiftBoxAnimation>();
        // The picture component swaps the glyph of this same label between the closed and the
        // opened gift.
        giftPicture.giftImage = &giftIcon;
        giftPicture.closedSprite = kGiftIcon;
        giftPicture.openedSprite = kOpenedGiftIcon;

        engine::Button& button = root.AddComponent<engine::Button>();
        // SetState controls the background's colour, so the button must not tint it as well.
        button.transition = engine::Button::Transition::None;
        button.SetTargetGraphic(&background);
        // Tapping stays off until SetLetterRevealButton offers the gift.
        button.SetInteractable(false);

        // Awake and OnEnable skip null members, so these pointers must be in place before they
        // run, or the click would never be wired.
        WordBoardCell& self = root.AddComponent<WordBoardCell>();
        self.letterText = &letter;
        self.letterForeground = &foreground;
        self.cellBackground = &background;
        self.coinObject = &coin.Object();
        self.btn = &button;
        self.hintFX = &hint;
        self.bullseyeFX = &bullseye;
        self.letterRevealGiftAnim = &giftAnimator;
        self.letterRevealAnimCallback = &giftRelay;
        self.rewardButton = &gift.Object();
        self.cellCanvas = &canvas;
        self.normalTextColor = theme.Palette("textDark");
        self.foundTextColor = theme.Palette("text");
    });
}

void WordBoardCell::Awake() {
    if (btn != nullptr) {
        btn->onClick.AddListener(Token(), [this] { OnClick(); });
    }
}

// The alpha is forced to 1 because a cell switched off while Inactive still has a faint
// background. Taking that colour as it is would make every later state faint.
void WordBoardCell::OnEnable() {
    if (cellBackground != nullptr) {
        defaultCellColor = WithAlpha(cellBackground->GetColor(), 1.0f);
    }
    ApplyFont(FontMaterialType::Normal);
    if (rewardButton != nullptr) {
        rewardButton->SetActive(false);
    }
}

bool WordBoardCell::IsRevealLetterActive() const {
    // Also false when the cell or a parent is switched off, even if the gift itself is on.
    return rewardButton != nullptr && rewardButton->ActiveInHierarchy();
}

// The order matters: the tutorial flag is worked out first because the looks below depend on it,
// and previousState is written last because both the flag and the pop-in need the old value.
void WordBoardCell::SetState(State state) {
    if (Preferences::IsTutorialCompleted()) {
        isAlreadyFound = false;
    } else if (previousState == State::Found && state == State::Inactive) {
        // During the tutorial a Found cell that turns Inactive is remembered. It then shows
        // foreground and letter at alpha 0.5, and on turning Blank shows them at 1.0 in the found
        // colour, though its state is Blank.
        isAlreadyFound = true;
    } else if (previousState == State::Inactive && state == State::Found && letterForeground != nullptr) {
        letterForeground->SetColor(engine::Color::White());
    }
    CurrentState = state;
    if (cellBackground != nullptr) {
        cellBackground->SetColor(state == State::Inactive ? WithAlpha(defaultCellColor, kInactiveAlpha) : defaultCellColor);
    }
    switch (state) {
    case State::Blank:
        ShowForeground(isAlreadyFound, 1.0f);
        // An ordinary Blank cell keeps its letter in place at alpha 0.
        SetLetterLook(isAlreadyFound ? foundTextColor : normalTextColor, isAlreadyFound ? 1.0f : 0.0f);
        break;
    case State::Hint:
        ShowForeground(false, 1.0f);
        SetLetterLook(normalTextColor, 1.0f);
        break;
    case State::Found:
        ShowForeground(true, 1.0f);
        SetLetterLook(foundTextColor, 1.0f);
        break;
    case State::Inactive:
        ShowForeground(isAlreadyFound, kAlreadyFoundAlpha);
        SetLetterLook(normalTextColor, isAlreadyFound ? kAlreadyFoundAlpha : 0.0f);
        break;
    }
    ChangeMaterial(state);
    DisableCoin(state);
    if (state != State::Blank) {
        // Leaving Blank withdraws the gift, which also makes IsRevealLetterActive false.
        SetLetterRevealButton(false, false);
    } else if (previousState != State::Inactive) {
        PopIn();
    }
    previousState = state;
}

void WordBoardCell::ShowForeground(bool shown, float alpha) {
    if (letterForeground == nullptr) {
        return;
    }
    // A reveal tween still running would overwrite the scale set below. The alpha is left alone
    // when the foreground is hidden.
    engine::Tween::Kill(letterForeground->gameObject());
    letterForeground->gameObject().SetActive(shown);
    letterForeground->transform().SetLocalScale({1.0f, 1.0f});
    if (shown) {
        letterForeground->SetAlpha(alpha);
    }
}

void WordBoardCell::SetLetterLook(engine::Color color, float alpha) {
    if (letterText == nullptr) {
        return;
    }
    // Stops the letter's growth first, so that it rests at full scale. The colour's own alpha is
    // replaced by the given one.
    engine::Tween::Kill(letterText->gameObject());
    letterText->transform().SetLocalScale({1.0f, 1.0f});
    letterText->SetColor(WithAlpha(color, alpha));
}

void WordBoardCell::PopIn() {
    engine::Tween::Kill(gameObject());
    transform().SetLocalScale({0.0f, 0.0f});
    // The x scale serves both axes, so the cell ends up evenly scaled at the size stored for it,
    // not at 1. With the delay it reaches that size after 1.4 seconds.
    engine::Tween::Scale(gameObject(), engine::Vec2{scale.x, scale.x}, kPopInSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kPopInDelay);
}

// Blank brings the coin back to full size, Hint and Found shrink it, and Inactive leaves it as it
// is. An animated reveal comes here twice, from the board and from SetState; the second tween
// heads for the same zero scale.
void WordBoardCell::DisableCoin(State state) {
    if (!HasCoin || coinObject == nullptr) {
        return;
    }
    switch (state) {
    case State::Blank:
        engine::Tween::Kill(*coinObject);
        coinObject->transform().SetLocalScale({1.0f, 1.0f});
        break;
    case State::Hint:
    case State::Found:
        engine::Tween::Scale(*coinObject, 0.0f, kCoinShrinkSeconds).SetEase(engine::Ease::InBack);
        break;
    case State::Inactive:
        break;
    }
}

void WordBoardCell::ChangeMaterial(State state) {
    // Found letters alone get the drop shadow.
    ApplyFont(state == State::Found ? FontMaterialType::DropShadow : FontMaterialType::Normal);
}

void WordBoardCell::ApplyFont(FontMaterialType material) {
    if (letterText == nullptr) {
        return;
    }
    const auto& shared = Tormelin::Localization::LocalizationHandler::SharedCollection();
    // The cell's own tables take precedence over the shared ones.
    const auto* collection = localizationFile ? localizationFile.get() : shared.get();
    if (collection != nullptr) {
        Tormelin::Localization::LocalizedFontLook::Apply(*letterText, *collection,
                                                         Tormelin::Localization::FontType::Black, material);
        return;
    }
    // Without tables the letter keeps its template face and takes the theme's text shadow.
    const engine::Theme::Shadow shadow = engine::Theme::Active().ShadowOf("text");
    letterText->SetShadow(material == FontMaterialType::DropShadow, shadow.offset, shadow.color);
}

// Switches tapping and the gift together.
void WordBoardCell::SetLetterRevealButton(bool enable, bool highlight) {
    if (btn != nullptr) {
        btn->SetInteractable(enable);
    }
    if (rewardButton != nullptr) {
        rewardButton->SetActive(enable);
    }
    if (letterRevealGiftAnim != nullptr) {
        // Sent after the gift is switched on, so that it begins with its waiting clip and not
        // where an earlier opening stopped.
        letterRevealGiftAnim->SetTrigger("Reset");
    }
    Debugger::Log("SetLetterRevealButton:" + Debugger::ToText(enable));
    if (cellCanvas == nullptr) {
        return;
    }
    // A highlight counts only for an enabled gift; the cell is then drawn at order 2 on its own
    // layer setting, otherwise at 0.
    const bool lifted = enable && highlight;
    cellCanvas->SetOverrideSorting(lifted);
    if (lifted) {
        cellCanvas->SetSortingLayer("Screens");
    }
    cellCanvas->SetSortingOrder(lifted ? 2 : 0);
}

// Lowers a lifted cell again without touching the gift or its button, so the offer stays open.
void WordBoardCell::SetLetterRevealCanvas() {
    if (cellCanvas == nullptr) {
        return;
    }
    cellCanvas->SetOverrideSorting(false);
    cellCanvas->SetSortingOrder(0);
}

void WordBoardCell::PlayBullseyeFX() {
    if (bullseyeFX != nullptr) {
        bullseyeFX->Play();
    }
}

void WordBoardCell::PlayHintFX() {
    if (hintFX != nullptr) {
        hintFX->Play();
    }
}

void WordBoardCell::PlayLetterRevealFX() {
    if (letterRevealAnimCallback != nullptr) {
        // Set before the trigger so that the end of the clip finds its listener. The token covers
        // an event that arrives after the cell is gone.
        letterRevealAnimCallback->onEventCallback = [this, life = Token()](std::string_view eventName) {
            if (life.Alive() && eventName == "GiftShowComplete" && rewardButton != nullptr) {
                rewardButton->SetActive(false);
            }
        };
    }
    if (letterRevealGiftAnim != nullptr) {
        letterRevealGiftAnim->SetTrigger("Open");
    }
}

// Resets what SetState may leave behind when the cell is used for another level. The coin is
// restored here whether or not HasCoin is set, whereas DisableCoin would skip a cell without one.
void WordBoardCell::ClearData() {
    if (letterForeground != nullptr) {
        letterForeground->SetColor(engine::Color::White());
    }
    isAlreadyFound = false;
    if (coinObject != nullptr) {
        engine::Tween::Kill(*coinObject);
        coinObject->transform().SetLocalScale({1.0f, 1.0f});
    }
}

void WordBoardCell::OnClick() {
    // Row and Col are read at the time of the tap, so a reused cell reports its present place.
    // Without a handler the tap is ignored.
    if (OnCellClicked) {
        OnCellClicked(Row, Col);
    }
}

} // namespace PTQ
