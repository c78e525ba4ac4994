/*
 * Builds the rating popup and logs how the player answers it. MakeTemplate wires the two buttons
 * to OnRateClicked and OnNotNowClicked; both log, then hide the popup. Initialize hooks a resume
 * listener onto the parent object, and rateClicked joins the two halves: it is set when the store
 * link is opened, then read and cleared by OnAppResumed.
 */
#include "game/menus/RateUsPopup.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/menus/AppResumeRelay.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kStarGlyph = "\uE838";

} // namespace

engine::Template RateUsPopup::MakeTemplate() {
    return engine::Template(std::string(PopupIDs::rateusPopupID), [](engine::GameObject& root) {
        RateUsPopup& popup = root.AddComponent<RateUsPopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 1000.0f});
        PopupLayout::PopInAndOut(popup);
        PopupLayout::Badge(panel, kStarGlyph);
        PopupLayout::Title(panel, "rateus_title");
        PopupLayout::Message(panel, "rateus_msg", 260.0f);
        engine::Button& rate = PopupLayout::Button(panel, "rateus_rate", "primaryButton", 240.0f, 150.0f);
        rate.gameObject().SetName("btn_rate");
        rate.onClick.AddListener(popup.Token(), [&popup] { popup.OnRateClicked(); });
        engine::Button& later = PopupLayout::Button(panel, "rateus_later", "secondaryButton", 80.0f, 130.0f);
        later.gameObject().SetName("btn_later");
        later.onClick.AddListener(popup.Token(), [&popup] { popup.OnNotNowClicked(); });
    });
}

void RateUsPopup::Initialize() {
    Popup::Initialize();
    // The player comes back from the store after the popup has been put away.
    engine::GameObject* keeper = gameObject().Parent();
    if (keeper == nullptr) {
        Debugger::LogWarning("[RateUs] no parent object to hear the app resume on");
        return;
    }
    keeper->AddComponent<AppResumeRelay>().Watch(Token(), [this] { OnAppResumed(); });
}

void RateUsPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    GameConstants::hasRateUsShown = true;
    // Counted on showing, before any answer, so a player who leaves the popup with the back key is
    // counted too.
    Preferences::SetRateUsShownCounter(Preferences::RateUsShownCounter() + 1);
    GameEvents::LogAnalyticsEvent("rateus_popup_shown");
}

void RateUsPopup::OnRateClicked() {
    // A second tap that arrives when the popup is no longer showing must not log again or open the
    // store page twice.
    if (!IsShowing()) {
        return;
    }
    GameEvents::LogAnalyticsEvent("rateus_rate_now_clicked");
    // Recorded on the tap itself; nothing here can tell whether a rating was really given.
    Preferences::SetHasRateUsConfirmed(true);
    engine::Device::OpenUrl(GameConstants::GetRateUsURL());
    rateClicked = true;
    Hide(true);
}

void RateUsPopup::OnNotNowClicked() {
    if (!IsShowing()) {
        return;
    }
    GameEvents::LogAnalyticsEvent("rateus_rate_now_cancelled");
    Hide(true);
}

void RateUsPopup::OnAppResumed() {
    // The app also resumes after the player left it for other reasons; without a rate tap before
    // it, a resume is not logged.
    if (!rateClicked) {
        return;
    }
    GameEvents::LogAnalyticsEvent("rateus_rate_now_resumed");
    rateClicked = false;
}

} // namespace PTQ
