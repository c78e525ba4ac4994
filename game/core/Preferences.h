#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "game/core/ChallengeDBData.h"
#include "game/core/CoinsData.h"
#include "game/core/JsonRecordWriter.h"
#include "game/core/LanguageType.h"
#include "game/core/OfflineEventsCollection.h"
#include "game/core/PowerupCollectionData.h"
#include "game/core/UnlockState.h"

namespace PTQ {

// The one place that knows the keys of the settings store. Every read goes to the store and
// every write goes to it at once; nothing is cached here. Absent keys read their defaults, and
// so do values that cannot be parsed (logged), so no accessor ever throws.
class Preferences {
public:
    // Progress, tutorial and achievement counters.
    static constexpr std::string_view TUTORIAL_FINISHED_KEY = "TUTORIAL_FINISHED_KEY";
    static constexpr std::string_view GAME_PROGRESS = "GAME_PROGRESS";
    // Where an unreadable saved progress is kept aside ("_2", "_3" ... after the first).
    static constexpr std::string_view GAME_PROGRESS_BACKUP = "GAME_PROGRESS_BACKUP";
    static constexpr std::string_view MID_LEVEL_QUIT = "MID_LEVEL_QUIT";
    static constexpr std::string_view EXTRA_WORDS_LIST = "EXTRA_WORDS_LIST";
    static constexpr std::string_view FOUND_WORD_COUNTER = "FOUND_WORD_COUNTER";
    static constexpr std::string_view BONUS_WORDS_FOUND_COUNTER = "BONUS_WORDS_FOUND_COUNTER";
    static constexpr std::string_view POWERUPS_USE_COUNTER = "POWERUPS_USE_COUNTER";
    static constexpr std::string_view FIREWORKS_USE_COUNTER = "FIREWORKS_USE_COUNTER";
    static constexpr std::string_view CHAPTER_STREAK = "CHAPTER_STREAK";
    static constexpr std::string_view CHAPTER_POWERUP_STREAK = "CHAPTER_POWERUP_STREAK";
    static constexpr std::string_view MAX_STREAK_NUM = "MAX_STREAK_NUM";
    static constexpr std::string_view LEVEL_OF_MAX_STREAK = "LEVEL_OF_MAX_STREAK";
    // Powerups and the bonus-word aid.
    static constexpr std::string_view HINT_UNLOCK_KEY = "HINT_KEY";
    static constexpr std::string_view SHUFFLE_UNLOCK_KEY = "SHUFFLE_KEY";
    static constexpr std::string_view BULLSEYE_UNLOCK_KEY = "BULLSEYE_KEY";
    static constexpr std::string_view FIREWORKS_UNLOCK_KEY = "FIREWORKS_KEY";
    static constexpr std::string_view EXTRA_WORD_UNLOCK_KEY = "EXTRA_WORD_KEY";
    static constexpr std::string_view HINT_USED_KEY = "HINT_USED_KEY";
    static constexpr std::string_view HINT_PURCHASED_KEY = "HINT_PURCHASED_KEY";
    static constexpr std::string_view BULLSEYE_USED_KEY = "BULLSEYE_USED_KEY";
    static constexpr std::string_view BULLSEYE_PURCHASED_KEY = "BULLSEYE_PURCHASED_KEY";
    static constexpr std::string_view FIREWORKS_USED_KEY = "FIREWORKS_USED_KEY";
    static constexpr std::string_view FIREWORKS_PURCHASED_KEY = "FIREWORKS_PURCHASED_KEY";
    static constexpr std::string_view LETTER_REVEAL_UNLOCKED = "LETTER_REVEAL_UNLOCKED";
    static constexpr std::string_view POWERUP_DB_DATA = "POWERUP_DB_DATA";
    // Economy, purchases and ads.
    static constexpr std::string_view OTHER_COINS_DATA = "OTHER_COINS_DATA";
    static constexpr std::string_view PENDING_INSUFFICIENT_PURCHASE = "PENDING_INSUFFICIENT_PURCHASE";
    static constexpr std::string_view IAP_CREDITED_ORDERS = "IAP_CREDITED_ORDERS";
    static constexpr std::string_view AD_REMOVED = "AD_REMOVED";
    static constexpr std::string_view AD_CONSENT = "AD_CONSENT";
    static constexpr std::string_view SHOW_PERSONALIZED_AD = "SHOW_PERSONALIZED_AD";
    static constexpr std::string_view HAS_ACCEPTED_ATT = "HAS_ACCEPTED_ATT";
    static constexpr std::string_view INTERSTITIAL_UNLOCKED = "INTERSTITIAL_UNLOCKED";
    static constexpr std::string_view INTERSTITIAL_TIMER_START_TIME = "INTERSTITIAL_TIMER_START_TIME";
    static constexpr std::string_view REWARDED_TIMER_ACTIVE = "REWARDED_TIMER_ACTIVE";
    static constexpr std::string_view REWARDED_TIMER_START_TIME = "REWARDED_TIMER_START_TIME";
    static constexpr std::string_view REWARDED_WATCH_COUNTER = "REWARDED_WATCH_COUNTER";
    // Challenge.
    static constexpr std::string_view CHALLENGE_DB_DATA = "CHALLENGE_DB_DATA";
    static constexpr std::string_view HAS_CHALLENGE_FTUE_SHOWN = "HAS_CHALLENGE_FTUE_SHOWN";
    static constexpr std::string_view CHALLENGE_CLOSE_FTUE_SHOWN = "CHALLENGE_CLOSE_FTUE_SHOWN";
    // Daily reward and prompts.
    static constexpr std::string_view LAST_DAILY_REWARD_DATE = "DAILY_REWARD_DATE_KEY";
    static constexpr std::string_view LAST_DAILY_REWARD_COUNT = "LAST_DAILY_REWARD_COUNT";
    static constexpr std::string_view DAILY_REWARD_STREAK_NUM = "DAILY_REWARD_STREAK_NUM";
    static constexpr std::string_view DAILY_REWARD_TUTORIAL = "DAILY_REWARD_TUTORIAL";
    static constexpr std::string_view RATE_US_CONFIRMED = "RATE_US_CONFIRMED";
    static constexpr std::string_view RATE_US_PENDING = "RATE_US_PENDING";
    static constexpr std::string_view RATEUS_SHOWN_COUNTER = "RATEUS_SHOWN_COUNTER";
    static constexpr std::string_view PNS_POPUP_SHOWN = "PNS_POPUP_SHOWN";
    static constexpr std::string_view PNS_PERMISSION_DENIED = "PNS_POPUP_DENIED";
    static constexpr std::string_view PNS_PENDING = "PNS_PENDING";
    static constexpr std::string_view HAS_CLICKED_UPDATE_BUTTON = "HAS_CLICKED_UPDATE_BUTTON";
    static constexpr std::string_view LAST_SESSION_VERSION = "LAST_SESSION_VERSION";
    // Account, cloud, analytics and app state.
    static constexpr std::string_view FIREBASE_USER_ID = "FIREBASE_USER_ID";
    static constexpr std::string_view HAS_DATA_SYNCED = "HAS_DATA_SYNCED";
    static constexpr std::string_view HAS_AUTO_LOGIN_ENABLED = "HAS_AUTO_LOGIN_ENABLED";
    static constexpr std::string_view OFFLINE_EVENTS_COLLECTION = "OFFLINE_EVENTS_COLLECTION";
    static constexpr std::string_view IS_APP_OPENED_FIRST_TIME = "IS_APP_OPENED_FIRST_TIME";
    static constexpr std::string_view WAS_FOREGROUNDED_LAST_SESSION = "WAS_FOREGROUNDED_LAST_SESSION";
    static constexpr std::string_view FOREGROUNDED_FROM = "FOREGROUNDED_FROM";
    static constexpr std::string_view LAST_NOTIFICATION_INDEX = "LAST_NOTIFICATION_INDEX";
    // Sound and language.
    static constexpr std::string_view MUSIC_STATE = "MUSIC_STATE";
    static constexpr std::string_view SOUND_STATE = "SOUND_STATE";
    static constexpr std::string_view GAME_LANGUAGE = "GAME_LANGUAGE";
    static constexpr std::string_view DEFAULT_LANGUAGE_SAVED = "DEFAULT_LANGUAGE_SAVED";
    // Prefixes of the keyed families.
    static constexpr std::string_view ACHIEVMENT_UNLOCKED = "ACHIEVEMENT_UNLOCKED_";
    static constexpr std::string_view MYSTERY_GIFT_CLAIMED = "MYSTER_GIFT_CLAIMED_";
    static constexpr std::string_view NOTIFICATION_ID = "NOTIFICATION_ID_";
    static constexpr std::string_view REMOTE_CONFIG_KEY = "R_C_";

    static bool IsTutorialCompleted();
    static void SetIsTutorialCompleted(bool value);
    static std::string GameProgress();
    static void SetGameProgress(std::string_view value);
    // Keeps the text under a free backup key (or the one already holding it), saves the store
    // at once so the copy is on disk before anything replaces the record, and yields the key.
    // The stored progress in its text form when it is stored as anything but text; nothing when
    // it is text or absent.
    static std::optional<std::string> GameProgressOfAnotherType();
    static std::string BackUpGameProgress(std::string_view text);
    // Keeps an unreadable record's text under "<key>_BACKUP" (then "_2", "_3" ...) and saves, so
    // nothing written later can lose it; answers the key used.
    static std::string BackUpRecord(std::string_view key, std::string_view text);
    static bool IsMidLevelQuit();
    static void SetIsMidLevelQuit(bool value);
    static std::string ExtraWordsList();
    static void SetExtraWordsList(std::string_view value);
    static int FoundWordsCounter();
    static void SetFoundWordsCounter(int value);
    static int BonusWordsFoundCounter();
    static void SetBonusWordsFoundCounter(int value);
    static int PowerupUseCounter();
    static void SetPowerupUseCounter(int value);
    static int FireworksUseCounter();
    static void SetFireworksUseCounter(int value);
    static bool IsChapterStreakRunning();
    static void SetIsChapterStreakRunning(bool value);
    static bool IsChapterPowerupStreakRunning();
    static void SetIsChapterPowerupStreakRunning(bool value);
    static int MaxStreakNumber();
    static void SetMaxStreakNumber(int value);
    static int LevelOfMaxStreak();
    static void SetLevelOfMaxStreak(int value);

    static UnlockState HintUnlockState();
    static void SetHintUnlockState(UnlockState value);
    static UnlockState ShuffleUnlockState();
    static void SetShuffleUnlockState(UnlockState value);
    static UnlockState BullsEyeUnlockState();
    static void SetBullsEyeUnlockState(UnlockState value);
    static UnlockState FireworksUnlockState();
    static void SetFireworksUnlockState(UnlockState value);
    // Compared and written as text: "Lock", then "Unlocked", then "Normal".
    static std::string ExtraWordUnlockState();
    static void SetExtraWordUnlockState(std::string_view value);
    static int HintUsedCount();
    static void SetHintUsedCount(int value);
    static int HintPurchasedCount();
    static void SetHintPurchasedCount(int value);
    static int BullseyeUsedCount();
    static void SetBullseyeUsedCount(int value);
    static int BullseyePurchasedCount();
    static void SetBullseyePurchasedCount(int value);
    static int FireworksUsedCount();
    static void SetFireworksUsedCount(int value);
    static int FireworksPurchasedCount();
    static void SetFireworksPurchasedCount(int value);
    static bool LetterRevealUnlocked();
    static void SetLetterRevealUnlocked(bool value);
    static PowerupCollectionData PowerupDBData();
    static void SetPowerupDBData(const PowerupCollectionData& value);

    static CoinsData OtherCoinsData();
    static void SetOtherCoinsData(const CoinsData& value);
    static bool PendingInsufficientPurchase();
    static void SetPendingInsufficientPurchase(bool value);
    // The transaction ids of the paid orders whose content was granted; unreadable text reads empty.
    static std::set<std::string> CreditedOrders();
    static void SetCreditedOrders(const std::set<std::string>& value);
    static bool HasAdsRemoved();
    static void SetHasAdsRemoved(bool value);
    static bool HasAdConsentGiven();
    static void SetHasAdConsentGiven(bool value);
    static bool ShouldShowPersonalizedAd();
    static void SetShouldShowPersonalizedAd(bool value);
    static bool HasAcceptedATT();
    static void SetHasAcceptedATT(bool value);
    static bool HasInterstitialUnlocked();
    static void SetHasInterstitialUnlocked(bool value);
    // Date texts are written and read with engine::DateText ("yyyy-MM-dd HH:mm:ss", local).
    static std::string InterstitialTimerStartTime();
    static void SetInterstitialTimerStartTime(std::string_view value);
    static bool RewardedTimerActive();
    static void SetRewardedTimerActive(bool value);
    static std::string RewardedTimerStartTime();
    static void SetRewardedTimerStartTime(std::string_view value);
    static int RewardedWatchCounter();
    static void SetRewardedWatchCounter(int value);

    // Each change reads the record, changes it and writes it back at once. A stored record that
    // cannot be read is kept under "CHALLENGE_DB_DATA_BACKUP" and a new one is read.
    static ChallengeDBData GetChallengeDBData();
    static void SetChallengeDBData(const ChallengeDBData& value);
    static bool HasChallengeFTUEShown();
    static void SetHasChallengeFTUEShown(bool value);
    static bool HasChallengeCloseFTUEShown();
    static void SetHasChallengeCloseFTUEShown(bool value);

    // Absent: the current local date and time.
    static std::string LastDailyRewardDate();
    static void SetLastDailyRewardDate(std::string_view value);
    static int LastDailyRewardCount();
    static void SetLastDailyRewardCount(int value);
    static int DailyRewardStreakNum();
    static void SetDailyRewardStreakNum(int value);
    static bool IsDailyRewardTutorialShown();
    static void SetIsDailyRewardTutorialShown(bool value);
    static bool HasRateUsConfirmed();
    static void SetHasRateUsConfirmed(bool value);
    static bool HasRateUsPending();
    static void SetHasRateUsPending(bool value);
    static int RateUsShownCounter();
    static void SetRateUsShownCounter(int value);
    static bool HasPNSPopupShown();
    static void SetHasPNSPopupShown(bool value);
    static bool HasPNSPermissionDenied();
    static void SetHasPNSPermissionDenied(bool value);
    static bool HasPNSPending();
    static void SetHasPNSPending(bool value);
    static bool HasClickedUpdateButton();
    static void SetHasClickedUpdateButton(bool value);
    static int LastSessionVersion();
    static void SetLastSessionVersion(int value);

    static std::string FirebaseUserID();
    static void SetFirebaseUserID(std::string_view value);
    static bool HasDataSynced();
    static void SetHasDataSynced(bool value);
    static bool HasAutoLoginEnabled();
    // Saved at once, so the choice survives the app being killed right after.
    static void SetHasAutoLoginEnabled(bool value);
    static bool IsAppOpenedFirstTime();
    static void SetIsAppOpenedFirstTime(bool value);
    static bool WasForegroundedLastSession();
    static void SetWasForegroundedLastSession(bool value);
    static std::string ForegroundedFromScreen();
    static void SetForegroundedFromScreen(std::string_view value);
    static int GetLastNotificationIndex();
    static void SetLastNotificationIndex(int value);

    static bool IsMusicOn();
    static void SetIsMusicOn(bool value);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool value);
    static Tormelin::Localization::LanguageType GameLanguage();
    static void SetGameLanguage(Tormelin::Localization::LanguageType value);
    static bool HasLanguageSelected();
    static void SetHasLanguageSelected(bool value);

    // The analytics events not sent yet. An unreadable stored queue is kept aside under its
    // backup key (logged) and reads empty.
    static OfflineEventsCollection OfflineEvents();
    // Written and saved at once, so a kill right after neither loses nor repeats an event.
    static void SetOfflineEvents(const OfflineEventsCollection& value);

    // Records of other subsystems go through
    // these with their key constant: T reads with from_json and writes with to_json.
    template <typename T>
    static T GetRecord(std::string_view key);
    template <typename T>
    static void SetRecord(std::string_view key, const T& record);

    static void UnlockAchievment(std::string_view id);
    static bool IsAchievementUnlocked(std::string_view id);
    static void ClaimMysteryGift(int levelNumber);
    static bool HasMysteryGiftClaimed(int levelNumber);
    static void ResetMysteryGift(int levelNumber);
    static int GetNotificationId(int index);
    static void SetNotificationId(int index, int value);
    // The cached text of a remote key, or `defaultText` when nothing is cached.
    static std::string GetDefaultConfigValue(std::string_view key, std::string_view defaultText);
    static void SetDefaultConfigValue(std::string_view key, std::string_view value);
    // "R_C_", an underscore and the remote key.
    static std::string RemoteConfigCacheKey(std::string_view key);

    // Whether the tutorial flag, and whether a saved progress, was ever stored.
    static bool HasPrefs();
    static bool HavePreferences();

    // Deletes the progress-related keys that signing out must clear, and only those.
    static void DeleteAll();
    static void DeleteKey(std::string_view key);

private:
    // The stored record parsed, or nothing when absent or unparseable (logged).
    static std::optional<nlohmann::json> ReadRecordNode(std::string_view key);
    static void WriteRecordText(std::string_view key, const std::string& text);
    static void ReportUnreadableRecord(std::string_view key, std::string_view what);
};

template <typename T>
T Preferences::GetRecord(std::string_view key) {
    T record{};
    const std::optional<nlohmann::json> node = ReadRecordNode(key);
    if (!node) {
        return record;
    }
    try {
        from_json(*node, record);
    } catch (const nlohmann::json::exception& error) {
        ReportUnreadableRecord(key, error.what());
        return T{};
    }
    return record;
}

template <typename T>
void Preferences::SetRecord(std::string_view key, const T& record) {
    // Records that write through the ordered form keep their declaration order.
    if constexpr (requires(nlohmann::ordered_json& json) { to_json(json, record); }) {
        nlohmann::ordered_json json;
        to_json(json, record);
        WriteRecordText(key, JsonRecordWriter::ConvertToJsonString(json));
    } else {
        nlohmann::json json;
        to_json(json, record);
        WriteRecordText(key, JsonRecordWriter::ConvertToJsonString(json));
    }
}

} // namespace PTQ
