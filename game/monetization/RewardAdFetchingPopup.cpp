#include "game/monetization/RewardAdFetchingPopup.h"
#include <any>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/GameConstants.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LocalizationHandler;

constexpr const char* kTag = "[RewardAdFetchingPopup] ";
// hourglass_top of the icon font.
constexpr const char* kHourglassGlyph = "\xEE\xA9\x9B";

// The texts of this popup change with its panel, so they are set by key as it switches.
void Unlocalize(engine::Text& text) {
    if (auto* script = text.gameObject().GetComponent<Tormelin::Localization::LocalizedTextScript>()) {
        engine::GameObject::Destroy(*script);
    }
}

void SetKey(engine::Text* text, std::string_view key) {
    if (text != nullptr) {
        text->SetText(LocalizationHandler::GetLocalizedString(key));
    }
}

void SetShown(engine::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject().SetActive(shown);
    }
}

engine::Text* LabelOf(engine::Button& button) {
    engine::GameObject* label = button.gameObject().FindChild("Label");
    engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    if (text != nullptr) {
        Unlocalize(*text);
    }
    return text;
}

template <typename T>
T Item(const UIData& data, std::size_t index) {
    if (!data || data->size() <= index) {
        return T{};
    }
    const T* item = std::any_cast<T>(&(*data)[index]);
    return item != nullptr ? *item : T{};
}

} // namespace

engine::Template RewardAdFetchingPopup::MakeTemplate(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::rewardAdFetching), [tuning](engine::GameObject& root) {
        RewardAdFetchingPopup& popup = root.AddComponent<RewardAdFetchingPopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 980.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kHourglassGlyph);
        popup.txtTitle = &PopupLayout::Title(panel, "txt_rewardfetching_title");
        popup.txtSubtitle = &PopupLayout::Message(panel, "txt_rewardfetching_msg", 200.0f);
        const engine::UIBuilder timer = panel.Child("Timer");
        timer.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -530.0f}).Size({740.0f, 110.0f});
        popup.txtTimer = &timer.AddLabel("00:00", "title");
        popup.txtTimer->SetAlignment(engine::TextStyle::HorizontalAlign::Center,
                                     engine::TextStyle::VerticalAlign::Middle);
        popup.txtTimer->SetWrap(true);
        popup.txtTimer->SetBestFit(true, popup.txtTimer->FontSize() * 0.4f, popup.txtTimer->FontSize());
        popup.btnOne = &PopupLayout::Button(panel, "btn_no", "secondaryButton", 230.0f, 130.0f);
        popup.btnOne->gameObject().SetName("btn_one");
        popup.btnTwo = &PopupLayout::Button(panel, "btn_yes", "primaryButton", 70.0f, 150.0f);
        popup.btnTwo->gameObject().SetName("btn_two");
        popup.txtBtnOne = LabelOf(*popup.btnOne);
        popup.txtBtnTwo = LabelOf(*popup.btnTwo);
        Unlocalize(*popup.txtTitle);
        Unlocalize(*popup.txtSubtitle);
    });
}

void RewardAdFetchingPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    AppSleepHandler::ShouldNotSleep();
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    rewardNotLoadedTimer = config != nullptr ? config->GetRemoteValue(RemoteConfigKeys::RewardedNotLoadedWaitTimeKey) : 0;
    callbackRewardGranted = Item<std::function<void()>>(inputData, 0);
    callbackRewardFailed = Item<std::function<void()>>(inputData, 1);
    if (inputData && inputData->size() > 2) {
        sourceBtnName = Item<std::string>(inputData, 2);
    }
    ShowFetchingPanel();
}

void RewardAdFetchingPopup::ShowFetchingPanel() {
    engine::Log::Info(std::string(kTag) + "Showing fetching panel");
    SetShown(btnOne, false);
    SetShown(btnTwo, true);
    SetKey(txtBtnTwo, "btn_later");
    SetKey(txtTitle, "txt_rewardfetching_title");
    SetKey(txtSubtitle, "txt_rewardfetching_msg");
    if (btnTwo != nullptr) {
        btnTwo->onClick.RemoveAllListeners();
        btnTwo->onClick.AddListener(Token(), [this] { OnLaterClicked(); });
    }
    if (isRewardTimerActive) {
        return;
    }
    isRewardTimerActive = true;
    rewardedTimer = std::make_unique<Tools::Timer>(rewardNotLoadedTimer, [this] { OnWaitOver(); }, nullptr,
                                                   "RewardNotLoaded");
    rewardedTimer->OnTimeUpdated.Add(this, &RewardAdFetchingPopup::OnTimerTick);
    rewardedTimer->StartTimer();
}

void RewardAdFetchingPopup::OnTimerTick(int) {
    if (txtTimer != nullptr && rewardedTimer != nullptr) {
        txtTimer->SetText(rewardedTimer->GetRemainingTimeString());
    }
    if (!isRewardTimerActive) {
        return;
    }
    if (!GameConstants::HasInternet()) {
        OnLaterClicked();
        return;
    }
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads != nullptr && ads->rewardedVideoState == RewardedVideoLoadState::Loaded) {
        ads->TryShowRewardedAd(callbackRewardFailed, callbackRewardGranted, false, sourceBtnName);
        OnLaterClicked();
    }
}

void RewardAdFetchingPopup::OnWaitOver() {
    isRewardTimerActive = false;
    if (!IsShowing()) {
        return;
    }
    if (!GameConstants::HasInternet()) {
        OnLaterClicked();
        return;
    }
    ShowFailedPanel();
}

void RewardAdFetchingPopup::ShowFailedPanel() {
    if (rewardedTimer != nullptr) {
        rewardedTimer->StopTimerSilently();
    }
    SetShown(btnOne, true);
    SetShown(btnTwo, true);
    SetKey(txtBtnOne, "btn_no");
    SetKey(txtBtnTwo, "btn_yes");
    SetKey(txtTitle, "txt_rewardfetchingfailed_title");
    SetKey(txtSubtitle, "txt_rewardfetchingfailed_msg");
    SetKey(txtTimer, "txt_rewardfetchingfailed_msg2");
    engine::Log::Info(std::string(kTag) + "Showing fetching failed panel");
    if (btnOne != nullptr) {
        btnOne->onClick.RemoveAllListeners();
        btnOne->onClick.AddListener(Token(), [this] { OnNoClicked(); });
    }
    if (btnTwo != nullptr) {
        btnTwo->onClick.RemoveAllListeners();
        btnTwo->onClick.AddListener(Token(), [this] { OnYesClicked(); });
    }
}

void RewardAdFetchingPopup::OnLaterClicked() {
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    isRewardTimerActive = false;
    if (rewardedTimer != nullptr) {
        rewardedTimer->StopTimerSilently();
    }
    Hide(true);
}

void RewardAdFetchingPopup::OnNoClicked() {
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    Hide(true);
}

void RewardAdFetchingPopup::OnYesClicked() {
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->LoadRewardAd();
    }
    ShowFetchingPanel();
}

void RewardAdFetchingPopup::OnHiding() {
    Popup::OnHiding();
    // Back, no or a lost connection close it too: nothing may count on behind it.
    isRewardTimerActive = false;
    if (rewardedTimer != nullptr) {
        rewardedTimer->StopTimerSilently();
    }
    if (!GameConstants::isChallengeModeActive) {
        AppSleepHandler::ShouldSleep();
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->ResumeChallengeTimer();
    }
}

} // namespace PTQ
