#include "game/monetization/BaseRewardedAdButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/monetization/AdMediationHandler.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[RewardedAdButton] ";
// ondemand_video of the icon font.
constexpr const char* kVideoGlyph = "\xEE\x98\xBA";
constexpr float kIconMargin = 24.0f;

} // namespace

void BaseRewardedAdButton::OnWatchVideoClicked() {
    if (!GameConstants::HasInternet()) {
        GameConstants::ChallengeRewardedVideoStarted = false;
        return;
    }
    if (waitingForAd) {
        return;
    }
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Warning(std::string(kTag) + "no ad service for \"" + btnSourceName + "\"");
        RewardFailedCallback();
        return;
    }
    ads->LogRewardedClickEvents(btnSourceName, false);
    waitingForAd = true;
    const engine::LifetimeToken alive = Token();
    const bool showing = ads->ShowRewardAd(
        [this, alive] {
            if (alive.Alive()) {
                waitingForAd = false;
                RewardFailedCallback();
            }
        },
        [this, alive] {
            if (alive.Alive()) {
                waitingForAd = false;
                RewardGrantedCallback();
            }
        },
        btnSourceName);
    if (!showing) {
        waitingForAd = false;
        RewardFailedCallback();
    }
}

void BaseRewardedAdButton::RewardGrantedCallback() {
    if (OnRewardGranted) {
        OnRewardGranted();
    }
}

void BaseRewardedAdButton::RewardFailedCallback() {
    if (OnRewardFailed) {
        OnRewardFailed();
    }
}

engine::Text& BaseRewardedAdButton::BuildFace(const engine::UIBuilder& holder, BaseRewardedAdButton& button,
                                              std::string text) {
    engine::Button& tap = holder.AddButton(std::move(text), "secondaryButton");
    tap.onClick.AddListener(button.Token(), [&button] { button.OnWatchVideoClicked(); });
    const float height = holder.Object().transform().Size().y;
    holder.Child("Icon")
        .Anchor({0.0f, 0.5f})
        .Pivot({0.0f, 0.5f})
        .At({kIconMargin, 0.0f})
        .Size({height - 2.0f * kIconMargin, height - 2.0f * kIconMargin})
        .AddLabel(kVideoGlyph, "icon")
        .SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    engine::GameObject& label = *holder.Object().FindChild("Label");
    engine::UIBuilder(label).Stretch({height, kIconMargin, 8.0f, 8.0f});
    return *label.GetComponent<engine::Text>();
}

} // namespace PTQ
