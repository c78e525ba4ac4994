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
constexpr float kBadgeWidth = 150.0f;
constexpr float kBadgeIconSize = 76.0f;

// The doubled kind at the button's right end: its icon over "x2".
engine::GameObject& KindBadge(const engine::UIBuilder& badge, const char* name, const char* glyph, engine::Color color) {
    const engine::UIBuilder kind = badge.Child(name);
    kind.Stretch();
    LayoutText::Icon(kind.Child("Icon").Anchor({0.5f, 0.5f}).At({-22.0f, 0.0f}).Size({kBadgeIconSize, kBadgeIconSize}),
                     glyph, kBadgeIconSize, color);
    engine::Text& times = LayoutText::Label(kind.Child("Times").Anchor({0.5f, 0.5f}).At({34.0f, -4.0f}).Size({70.0f, 70.0f}),
                                            "x2", "button");
    times.SetFontSize(44.0f);
    times.SetColor(engine::Theme::Active().Palette("text"));
    return kind.Object();
}

} // namespace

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

ChallengePowerplayRewardButton& ChallengePowerplayRewardButton::Build(const engine::UIBuilder& holder) {
    const engine::Theme& theme = engine::Theme::Active();
    auto& button = holder.Object().AddComponent<ChallengePowerplayRewardButton>();
    engine::Text& label = BuildFace(holder, button, "txt_challenge_powerplay");
    const float height = holder.Object().transform().Size().y;
    engine::UIBuilder(label.gameObject()).Stretch({height - 30.0f, kBadgeWidth, 8.0f, 8.0f});
    label.SetBestFit(true, label.FontSize() * 0.55f, label.FontSize());
    label.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>(
        "txt_challenge_powerplay", Tormelin::Localization::FontType::Bold);

    const engine::UIBuilder badge = holder.Child("Kind");
    badge.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-12.0f, 0.0f}).Size({kBadgeWidth, height - 36.0f});
    engine::Image& disc = badge.AddImage(theme.Palette("backgroundDeep"));
    disc.SetCornerRadius((height - 36.0f) / 2.0f);
    disc.SetRaycastTarget(false);
    button.coinObject = &KindBadge(badge, "Coin", kCoinIcon, theme.Palette("coin"));
    button.expObject = &KindBadge(badge, "Exp", kStarIcon, theme.Palette("primary"));
    return button;
}

} // namespace PTQ
