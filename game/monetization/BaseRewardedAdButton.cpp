/*
 * Takes a rewarded ad from the button's tap to its outcome. OnWatchVideoClicked checks the
 * connection, the ad service and, on a watch-limited button, the cooldown, then hands the service
 * the two callbacks built in the constructor. These lead to the virtual granted and failed
 * methods, which run the owner's action and log the result. A granted ad on a limited button also
 * raises a counter kept in Preferences, and reaching the remote limit resets it and starts the
 * cooldown.
 */
#include "game/monetization/BaseRewardedAdButton.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[RewardedAdButton] ";
// ondemand_video of the icon font.
constexpr const char* kVideoGlyph = "\xEE\x98\xBA";
constexpr float kIconMargin = 24.0f;
constexpr float kPulseScale = 1.15f;

} // namespace

BaseRewardedAdButton::BaseRewardedAdButton(std::string placement, bool watchLimited)
    : btnSourceName(std::move(placement)), isWatchLimited(watchLimited) {
    // The overrides run when called, so a subclass's own reward is what these reach.
    callbackRewardGranted = [this, alive = Token()] {
        // The lambda owns its copy of the token, so this test can run before the captured this is
        // touched.
        if (alive.Alive()) {
            RewardGrantedCallback();
        }
    };
    callbackRewardClosed = [this, alive = Token()] {
        if (alive.Alive()) {
            RewardFailedCallback();
        }
    };
}

void BaseRewardedAdButton::OnEnable() {
    if (autoPlayIdleAnim) {
        // Stopping the old routine first keeps a single pulse per button; two at once would set
        // competing scale tweens on the same object.
        StopRoutine(E_PlayIdleAnimation);
        E_PlayIdleAnimation = StartRoutine(PlayIdleAnimation());
    }
}

void BaseRewardedAdButton::OnDisable() {
    StopRoutine(E_PlayIdleAnimation);
}

engine::Routine BaseRewardedAdButton::PlayIdleAnimation() {
    // An owner that pops the button in first gets to finish before the pulse starts.
    co_await engine::WaitWhile([this] { return transform().LocalScale().x < 1.0f; });
    co_await engine::WaitForSeconds(0.5f);
    while (gameObject().ActiveInHierarchy()) {
        engine::Tween::Scale(gameObject(), kPulseScale, 1.0f).SetEase(engine::Ease::InOutSine);
        co_await engine::WaitForSeconds(1.0f);
        engine::Tween::Scale(gameObject(), 1.0f, 1.0f).SetEase(engine::Ease::InOutSine);
        // The shrinking takes the first second of this wait and leaves 1.5 s at rest, so a whole
        // cycle lasts 1 + 2.5 = 3.5 s.
        co_await engine::WaitForSeconds(2.5f);
    }
}

void BaseRewardedAdButton::OnWatchVideoClicked() {
    if (!GameConstants::HasInternet()) {
        GameConstants::ChallengeRewardedVideoStarted = false;
        return;
    }
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Warning(std::string(kTag) + "no ad service for \"" + btnSourceName + "\"");
        RewardFailedCallback();
        return;
    }
    // The click is logged before the cooldown test, so a tap that the cooldown refuses is still
    // counted as a click. That refusal runs neither outcome callback.
    ads->LogRewardedClickEvents(btnSourceName, isWatchLimited);
    if (isWatchLimited && ads->RewardedTimerRunning(true)) {
        return;
    }
    // The closed callback goes first and the granted one second. Both have the same type, so
    // swapping them would still compile and would pay for unfinished ads.
    ads->OfferRewardedAd(callbackRewardClosed, callbackRewardGranted, !isWatchLimited, btnSourceName);
}

void BaseRewardedAdButton::RewardGrantedCallback() {
    if (OnRewardGranted) {
        OnRewardGranted();
    }
    engine::Log::Info(std::string(kTag) + "isWatchLimited:" + (isWatchLimited ? "True" : "False"));
    LogOutcome("reward_ad_success");
    if (!isWatchLimited) {
        return;
    }
    // With a limit of 3 and a stored count of 2, this ad makes 3, which meets the limit: the count
    // returns to 0 and the cooldown starts.
    const int watched = Preferences::RewardedWatchCounter() + 1;
    Preferences::SetRewardedWatchCounter(watched);
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    // Without a remote config the limit is 0, so a single granted ad is enough to start the
    // cooldown.
    const int limit = config != nullptr ? config->GetRemoteValue(RemoteConfigKeys::RewardedWatchLimitKey) : 0;
    if (Preferences::RewardedWatchCounter() >= limit) {
        engine::Log::Info(std::string(kTag) + "Starting timer");
        Preferences::SetRewardedWatchCounter(0);
        GameEvents::StartRewardedTimer();
    }
}

void BaseRewardedAdButton::RewardFailedCallback() {
    LogOutcome("reward_ad_failed");
    if (OnRewardFailed) {
        OnRewardFailed();
    }
}

void BaseRewardedAdButton::LogOutcome(const std::string& eventName) const {
    const AdMediationHandler* ads = AdMediationHandler::Instance();
    // The level reported is the one after the last completed: 11 completed gives "12", and without
    // an ad service it is "1".
    const int lastCompleted = ads != nullptr ? ads->LastCompletedLevel() : 0;
    GameEvents::TextParameters parameters;
    parameters.Set("coming_from", btnSourceName);
    parameters.Set("level_num", std::to_string(lastCompleted + 1));
    GameEvents::LogAnalyticsEvent(eventName, parameters);
}

engine::Text& BaseRewardedAdButton::BuildFace(const engine::UIBuilder& holder, BaseRewardedAdButton& button,
                                              std::string text) {
    engine::Button& tap = holder.AddButton(std::move(text), "secondaryButton");
    // The call is virtual, so a subclass that overrides the tap handler receives this tap too.
    tap.onClick.AddListener(button.Token(), [&button] { button.OnWatchVideoClicked(); });
    const float height = holder.Object().transform().Size().y;
    holder.Child("Icon")
        .Anchor({0.0f, 0.5f})
        .Pivot({0.0f, 0.5f})
        .At({kIconMargin, 0.0f})
        .Size({height - 2.0f * kIconMargin, height - 2.0f * kIconMargin})
        .AddLabel(kVideoGlyph, "icon")
        .SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // The text is looked up by the child name "Label", which AddButton has to give it.
    engine::GameObject& label = *holder.Object().FindChild("Label");
    // The first inset equals the height because the icon column is that wide. At a height of 150
    // the icon is 150 - 48 = 102 across and, with 24 on either side, fills 24 + 102 + 24 = 150.
    engine::UIBuilder(label).Stretch({height, kIconMargin, 8.0f, 8.0f});
    return *label.GetComponent<engine::Text>();
}

} // namespace PTQ
