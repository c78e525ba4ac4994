/*
 * Draws the rewarded-ad offer that doubles a challenge's winnings and picks what its badge
 * promises. Build lays out the face once, with the name on top and the video icon and "x2" badge
 * below; it puts the coin and star kinds on the same spot and keeps a pointer to each.
 * SetupPowerplay then shows one of the two, so Build has to have run before it.
 */
#include "game/challenge/ChallengePowerplayRewardButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kStarIcon = "\uE838";
constexpr float kRowHeight = 64.0f;
constexpr float kRowBottom = 16.0f;

// The doubled kind: its icon and "x2".
engine::GameObject& KindBadge(const engine::UIBuilder& badge, const char* name, const char* glyph, engine::Color color) {
    // Each kind fills the whole badge, so coin and star lie on top of each other and one of them
    // has to be off.
    const engine::UIBuilder kind = badge.Child(name);
    kind.Stretch();
    LayoutText::Icon(kind.Child("Icon").Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({10.0f, 0.0f}).Size({kRowHeight, kRowHeight}),
                     glyph, kRowHeight - 6.0f, color);
    engine::Text& times = LayoutText::Label(
        kind.Child("Times").Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-12.0f, -2.0f}).Size({64.0f, kRowHeight}), "x2", "button");
    times.SetFontSize(44.0f);
    times.SetColor(engine::Theme::Active().Palette("text"));
    return kind.Object();
}

} // namespace

// Asks GameController which kind is allowed; without a controller the star shows. With no power
// play the kinds stay as they were, since the whole button is off.
void ChallengePowerplayRewardButton::SetupPowerplay(bool hasPowerplay) {
    gameObject().SetActive(hasPowerplay);
    if (!hasPowerplay) {
        return;
    }
    const GameController* controller = GameController::Instance();
    const bool coins = controller != nullptr && controller->IsCoinsPowerplayAllowed();
    coinObject->SetActive(coins);
    expObject->SetActive(!coins);
}

// The name on top; under it the video icon and the doubled kind.
ChallengePowerplayRewardButton& ChallengePowerplayRewardButton::Build(const engine::UIBuilder& holder) {
    const engine::Theme& theme = engine::Theme::Active();
    auto& button = holder.Object().AddComponent<ChallengePowerplayRewardButton>();
    engine::Text& label = BuildFace(holder, button, "txt_challenge_powerplay");
    // The bottom inset is 16 + 64 = 80, which keeps the name clear of the row below it.
    engine::UIBuilder(label.gameObject()).Stretch({24.0f, 24.0f, 12.0f, kRowBottom + kRowHeight});
    label.SetFontSize(48.0f);
    label.SetBestFit(true, 30.0f, 48.0f);
    label.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>(
        "txt_challenge_powerplay", Tormelin::Localization::FontType::Bold);
    if (engine::GameObject* video = holder.Object().FindChild("Icon")) {
        // The icon ends 40 left of the middle and the badge starts 24 left of it, which leaves a
        // gap of 16.
        engine::UIBuilder(*video).Anchor({0.5f, 0.0f}).Pivot({1.0f, 0.0f}).At({-40.0f, kRowBottom}).Size({kRowHeight, kRowHeight});
        video->GetComponent<engine::Text>()->SetFontSize(kRowHeight - 6.0f);
    }

    const engine::UIBuilder badge = holder.Child("Kind");
    badge.Anchor({0.5f, 0.0f}).Pivot({0.0f, 0.0f}).At({-24.0f, kRowBottom}).Size({150.0f, kRowHeight});
    engine::Image& pill = badge.AddImage(theme.Palette("backgroundDeep"));
    pill.SetCornerRadius(kRowHeight / 2.0f);
    pill.SetRaycastTarget(false);
    button.coinObject = &KindBadge(badge, "Coin", kCoinIcon, theme.Palette("coin"));
    button.expObject = &KindBadge(badge, "Exp", kStarIcon, theme.Palette("primary"));
    return button;
}

} // namespace PTQ
