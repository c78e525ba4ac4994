/*
 * Gives the popups compile-time string ids, which PopupManager compares character for character
 * with the id a popup was registered under. The same text is sent to analytics as popup_name, so
 * editing a value changes both the lookup and the reported name. An id that no popup is registered
 * under opens nothing: Show logs an error and returns.
 */
#pragma once
#include <string_view>

namespace PTQ {

// The ids of the popups the popup manager opens.
struct PopupIDs {
    static constexpr std::string_view rewardAdFetching = "reward_ad_fetching";
    static constexpr std::string_view noInternetPopup = "no_internet";
    static constexpr std::string_view restorePurchasePopup = "restore_purchase";
    // The constant's name and its text can differ, as here; the text is what the lookup and the
    // reports use.
    static constexpr std::string_view notEnoughPopup = "not_enough_coins";
    static constexpr std::string_view supportPopup = "support_popup";
    static constexpr std::string_view consentPopup = "consent_popup";
    static constexpr std::string_view cheatPopup = "cheat_popup";
    static constexpr std::string_view attPopup = "att_popup";
    static constexpr std::string_view quitPopup = "quit_popup";
    static constexpr std::string_view assetProgressPopup = "asset_download";
    static constexpr std::string_view rewardedAdGranted = "reward_ad_granted";
    static constexpr std::string_view howtoplayPopupID = "howtoplay";
    static constexpr std::string_view rateusPopupID = "rate_us";
    // The spelling follows no single pattern (no underscore here, camel case in appUpdatePopup),
    // so a template has to be registered with the constant's exact text.
    static constexpr std::string_view purchaseSuccessPopupID = "purchasesuccess";
    static constexpr std::string_view removeAdsPurchasedPopupID = "removeAds_purchased_popup";
    static constexpr std::string_view pnsPopup = "pns_popup";
    static constexpr std::string_view dailyReward = "daily_reward";
    static constexpr std::string_view appUpdatePopup = "appUpdatePopup";
    static constexpr std::string_view signOutPopup = "signOutPopup";
    static constexpr std::string_view challengeContinuePopup = "challenge_continue";
    static constexpr std::string_view challengeTriggerPopup = "challenge_trigger_popup";
    static constexpr std::string_view challengeQuitPopup = "challenge_quit_popup";
    static constexpr std::string_view languageSelectPopup = "language_select_popup";
    static constexpr std::string_view languageLoadingPopup = "language_loading_popup";
    // These three ids share a prefix but match separately, since the lookup compares whole
    // strings; each needs its own registered popup.
    static constexpr std::string_view deleteAccountPopup = "delete_account_popup";
    static constexpr std::string_view deleteAccountSuccessPopup = "delete_account_success_popup";
    static constexpr std::string_view deleteAccountFailedPopup = "delete_account_failed_popup";
};

} // namespace PTQ
