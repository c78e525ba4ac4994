/*
 * Builds and runs the popup that celebrates a paid ad. MakeTemplate lays out the parts and stores
 * pointers to them in the popup; OnShowing reads the three numbers, limits the HUD and hides the
 * close button; FlyCoins then sends the coins off and fades the button in. Until that fade ends,
 * neither the button nor the Android back key closes the popup. OnHiding gives the HUD back in the
 * state OnShowing took it from.
 */
#include "game/gameplay/RewardAdGrantedPopup.h"
#include <any>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/CoinController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

// redeem and monetization_on of the icon font.
constexpr const char* kGiftGlyph = "\uE8B1";
constexpr const char* kCoinGlyph = "\xEE\x89\xA3";
constexpr int kFlyingCoins = 5;

// A missing list, a short list or an entry of another type gives 0. The pointer form of any_cast
// returns null on a type mismatch instead of throwing, and it does not convert: a long is not read
// as an int.
int IntAt(const UIData& data, std::size_t index) {
    if (!data || data->size() <= index) {
        return 0;
    }
    const int* value = std::any_cast<int>(&(*data)[index]);
    return value != nullptr ? *value : 0;
}

} // namespace

engine::Template RewardAdGrantedPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is captured by value because the builder can run after the caller's reference has
    // ended.
    return engine::Template(std::string(PopupIDs::rewardedAdGranted), [tuning](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        RewardAdGrantedPopup& popup = root.AddComponent<RewardAdGrantedPopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 860.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kGiftGlyph);

        const engine::UIBuilder coin = panel.Child("Coin");
        coin.Anchor({0.5f, 1.0f}).At({0.0f, -260.0f}).Size({180.0f, 180.0f});
        engine::Text& coinIcon = coin.AddLabel(kCoinGlyph, "icon");
        coinIcon.SetFontSize(170.0f);
        coinIcon.SetColor(theme.Palette("coin"));
        coinIcon.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        popup.coinMarker = &coin.Object().transform();

        const engine::UIBuilder earned = panel.Child("Earned");
        earned.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -390.0f}).Size({740.0f, 140.0f});
        popup.coinsRewardedText = &earned.AddLabel("", "title");
        popup.coinsRewardedText->SetAlignment(engine::TextStyle::HorizontalAlign::Center,
                                              engine::TextStyle::VerticalAlign::Middle);
        // A long translation shrinks to fit, down to half the style's size: a 60 point title may
        // go as low as 30.
        popup.coinsRewardedText->SetBestFit(true, popup.coinsRewardedText->FontSize() * 0.5f,
                                            popup.coinsRewardedText->FontSize());

        const engine::UIBuilder confetti = panel.Child("Confetti");
        confetti.At({0.0f, 120.0f}).Size({10.0f, 10.0f});
        popup.confettiParticle = &ConfettiBurst::Add(confetti);

        engine::Button& okay = PopupLayout::Button(panel, "btn_okay", "primaryButton", 70.0f, 150.0f);
        okay.gameObject().SetName("btn_okay");
        popup.btnOkayCG = &okay.gameObject().AddComponent<engine::CanvasGroup>();
        // Goes through ClosePopup rather than Hide, so a tap on the still invisible button is
        // ignored.
        okay.onClick.AddListener(popup.Token(), [&popup] { popup.ClosePopup(); });
    });
}

void RewardAdGrantedPopup::OnShowing(const UIData& inputData) {
    if (confettiParticle != nullptr) {
        confettiParticle->Play();
    }
    // Each of these three HUD changes has its opposite in OnHiding; a change added here needs one
    // there too.
    GameEvents::ChangeHudSortingOrder(true);
    GameEvents::DisableHudButtons({HudKeys::kBack}, false);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
    canAndroidBackClosePopup = false;
    if (btnOkayCG != nullptr) {
        // Ends a fade left from an earlier showing, which would otherwise unlock the button too
        // early.
        engine::Tween::Kill(btnOkayCG->gameObject());
        btnOkayCG->SetAlpha(0.0f);
        btnOkayCG->SetInteractable(false);
    }
    Popup::OnShowing(inputData);
    coinsRewarded = IntAt(inputData, 0);
    animateFromCoins = IntAt(inputData, 1);
    animateToCoins = IntAt(inputData, 2);
    if (coinsRewardedText != nullptr) {
        // The format text comes from the localization at run time, so fmt checks it only here: a
        // translation with a malformed placeholder throws.
        coinsRewardedText->SetText(fmt::format(
            fmt::runtime(Tormelin::Localization::LocalizationHandler::GetLocalizedString("txt_you_earned_coins")),
            coinsRewarded));
    }
    StopRoutine(flying);
    flying = StartRoutine(FlyCoins());
}

// The button starts to fade in after 0.5 s and can be tapped after about 1 s.
engine::Routine RewardAdGrantedPopup::FlyCoins() {
    co_await engine::WaitForSeconds(0.5f);
    SoundHandler::PlaySound(SoundType::REWARDS);
    if (CoinController* coins = CoinController::Instance(); coins != nullptr && coinMarker != nullptr) {
        // The same marker is passed five times, so five coins leave from one point.
        coins->AnimateCoins(animateFromCoins, animateToCoins,
                            std::vector<engine::RectTransform*>(kFlyingCoins, coinMarker), nullptr, false);
    }
    // Kept apart from the coin flight, so the popup can be closed even when no coins could be
    // flown.
    if (btnOkayCG != nullptr) {
        engine::Tween::Alpha(btnOkayCG->gameObject(), 1.0f, 0.5f).OnComplete([this] {
            btnOkayCG->SetInteractable(true);
            canAndroidBackClosePopup = true;
        });
    }
}

void RewardAdGrantedPopup::ClosePopup() {
    // The interactable flag doubles as the sign that the fade has ended.
    if (btnOkayCG != nullptr && btnOkayCG->Interactable()) {
        Hide(true);
    }
}

void RewardAdGrantedPopup::OnHiding() {
    Popup::OnHiding();
    // Hiding during the first half second must not launch the coins afterwards.
    StopRoutine(flying);
    GameEvents::ChangeHudSortingOrder(false);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, true);
    GameEvents::DisableHudButtons({HudKeys::kBack}, true);
}

} // namespace PTQ
