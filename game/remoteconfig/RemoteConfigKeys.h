/*
 * Pairs the key strings of remote configuration with the kind of value each default must have.
 * RemoteConfigData walks Table to turn the authored defaults into text, and that text seeds the
 * table in which RemoteConfigInitialize looks keys up. A constant without a row in Table gets no
 * default, and looking it up logs an error unless a fetch has brought that key. The kind governs
 * the authored defaults only: fetched text is stored unchecked and parsed when read.
 */
#pragma once
#include <array>
#include <string_view>

namespace PTQ {

// The keys of remote configuration, one constant per key.
class RemoteConfigKeys {
public:
    // Decides which JSON type a default may have and what replaces a bad one: a whole number or
    // "0", a boolean or "False", an object or array or "{}". A new kind needs a case in both
    // switches of RemoteConfigData.cpp; without one, its defaults would all be refused and become
    // "{}".
    enum class Kind { Integer, Flag, Json };
    // One row of Table, whose size is written out by hand. A 48th row does not compile until the
    // size is raised, while a size above the number of rows leaves rows with an empty key and
    // Kind::Integer.
    struct Entry {
        std::string_view key;
        Kind kind;
    };

    // These texts must match the members of the defaults file and the backend's keys exactly.
    // Changing one also cuts the key off from the value cached under the old text.
    static constexpr std::string_view WelcomeBonusKey = "welcome_bonus_coins";
    static constexpr std::string_view ExtraWordAwardKey = "extra_word_coins";
    static constexpr std::string_view CoinsPerLevelKey = "coins_per_level";
    static constexpr std::string_view BullseyeUnlockLevelKey = "bullseye_unlock_level";
    static constexpr std::string_view BullseyeUseCoinKey = "bullseye_use_coins";
    static constexpr std::string_view FireworksUnlockLevelKey = "fireworks_unlock_level";
    static constexpr std::string_view FireworksUseCoinKey = "fireworks_use_coins";
    static constexpr std::string_view HintUnlockLevelKey = "hint_unlock_level";
    static constexpr std::string_view HintUseCoinKey = "hint_use_coins";
    // The first of the Json keys. GetRemoteDataClassValue reads such a key into a struct and goes
    // back to the authored default when the current text is unusable.
    static constexpr std::string_view InsufficientDataKey = "insufficient_coins_data";
    static constexpr std::string_view StoreDatakey = "store_data";
    static constexpr std::string_view DailyRewardDataKey = "daily_reward_data";
    static constexpr std::string_view RateUsGameplayNumKey = "rate_us_gameplay_num";
    static constexpr std::string_view RateUsSessionLimitKey = "rate_us_session_limit";
    static constexpr std::string_view InterstitialUnlockLevelKey = "interstitial_unlock_level";
    // Whole numbers only, as for each Integer key: an authored 2.5 is refused and becomes "0", and
    // a fetched "2.5" is read as 0.
    static constexpr std::string_view InterstitialTimerKey = "interstitial_timer";
    static constexpr std::string_view RewardedTimerKey = "rewarded_timer";
    static constexpr std::string_view RewardedWatchLimitKey = "rewarded_watch_limit";
    static constexpr std::string_view GameplayRewardedAdCoinsKey = "gameplay_rewarded_ad_coins";
    // The capital letter here and in the two onUnlock keys below is part of the key; an
    // all-lowercase spelling is a different key.
    static constexpr std::string_view RewardedNotLoadedWaitTimeKey = "rewarded_not_loaded_waitTime";
    static constexpr std::string_view BullseyeRewardOnUnlockKey = "bullseye_reward_onUnlock";
    static constexpr std::string_view FireworksRewardOnUnlockKey = "fireworks_reward_onUnlock";
    static constexpr std::string_view NotificationDataKey = "notification_data";
    static constexpr std::string_view NotificationGameplayNumKey = "notification_gameplay_num";
    static constexpr std::string_view DynamicBackgroundTimeIntervalKey = "dynamic_background_time_interval";
    // An array passes as an authored default, but GetRemoteDataClassValue accepts objects only. A
    // default written as a bare array has to be read with GetRemoteStringValue and parsed by the
    // caller.
    static constexpr std::string_view DynamicBackgroundTimeArray = "dynamic_background_time_array";
    static constexpr std::string_view ScratchCardRewardsRangeKey = "scratch_card_rewards_range";
    static constexpr std::string_view FireworksRevealLettersCount = "fireworks_reveal_letters_count";
    // A Flag, so the authored default must be a JSON true or false; 1 or the string "true" is
    // refused and becomes "False". Fetched text is read more loosely, in any letter case.
    static constexpr std::string_view AllowWithoutInternet = "allow_without_internet";
    static constexpr std::string_view AllowWithoutInternetFromLevelKey = "allow_without_internet_from_level";
    static constexpr std::string_view BannerAdsUnlockLevelKey = "banner_ad_unlock_level";
    static constexpr std::string_view AssetDownloadingTimeoutKey = "asset_downloading_timeout";
    // Json despite its name: a bare number or string as the default is refused and becomes "{}".
    static constexpr std::string_view LatestAppVersionKey = "latest_app_version";
    static constexpr std::string_view HintIdleTimerKey = "hint_idle_timer";
    static constexpr std::string_view ScratchCardIdleTimerKey = "scratch_card_idle_timer";
    // The text here and in the next key differs from the constant's wording, so search the
    // defaults file by the string and not by the name.
    static constexpr std::string_view CrossPromotionDataKey = "cross_promo_data";
    static constexpr std::string_view SocialMediaDataKey = "social_promo_data";
    static constexpr std::string_view LevelDiffTagData = "level_diff_tag_data";
    static constexpr std::string_view ChallengeTriggerLevels = "challenge_trigger_levels";
    static constexpr std::string_view RegularRewardMultiplierData = "regular_reward_multiplier_data";
    static constexpr std::string_view MysteryGiftData = "mystery_gift_data";
    static constexpr std::string_view LetterRevealFeature = "letter_reveal_feature";
    static constexpr std::string_view InterstitialPlacementData = "interstitial_placement_data";
    // The four experiment keys are Flags, which IsExperimentActive can read without a debug line.
    // Nothing in the table ties them to the Json keys with similar names: turning
    // mystery_gift_experiment off leaves mystery_gift_data readable, so the calling code has to
    // check the flag itself.
    static constexpr std::string_view LevelDiffTagExperiment = "level_diff_tag_experiment";
    static constexpr std::string_view ChallengeLevelExperiment = "challenge_level_experiment";
    static constexpr std::string_view MysteryGiftExperiment = "mystery_gift_experiment";
    static constexpr std::string_view LetterRevealExperiment = "letter_reveal_experiment";
    // Has no default and no reader; not part of the table.
    static constexpr std::string_view NoInternetRestrictionKey = "no_internet_restriction";

    // Every key of the table with the kind of its default, in the order the table is built.
    static constexpr std::array<Entry, 47> Table{{
        {WelcomeBonusKey, Kind::Integer},
        {ExtraWordAwardKey, Kind::Integer},
        {CoinsPerLevelKey, Kind::Integer},
        {BullseyeUnlockLevelKey, Kind::Integer},
        {BullseyeUseCoinKey, Kind::Integer},
        {FireworksUnlockLevelKey, Kind::Integer},
        {FireworksUseCoinKey, Kind::Integer},
        {HintUnlockLevelKey, Kind::Integer},
        {HintUseCoinKey, Kind::Integer},
        {InsufficientDataKey, Kind::Json},
        {StoreDatakey, Kind::Json},
        {DailyRewardDataKey, Kind::Json},
        {RateUsGameplayNumKey, Kind::Integer},
        {RateUsSessionLimitKey, Kind::Integer},
        {InterstitialUnlockLevelKey, Kind::Integer},
        {InterstitialTimerKey, Kind::Integer},
        {RewardedTimerKey, Kind::Integer},
        {RewardedWatchLimitKey, Kind::Integer},
        {GameplayRewardedAdCoinsKey, Kind::Integer},
        {RewardedNotLoadedWaitTimeKey, Kind::Integer},
        {BullseyeRewardOnUnlockKey, Kind::Integer},
        {FireworksRewardOnUnlockKey, Kind::Integer},
        {NotificationDataKey, Kind::Json},
        {NotificationGameplayNumKey, Kind::Integer},
        {DynamicBackgroundTimeIntervalKey, Kind::Integer},
        {DynamicBackgroundTimeArray, Kind::Json},
        {ScratchCardRewardsRangeKey, Kind::Json},
        {FireworksRevealLettersCount, Kind::Integer},
        {AllowWithoutInternet, Kind::Flag},
        {AllowWithoutInternetFromLevelKey, Kind::Integer},
        {BannerAdsUnlockLevelKey, Kind::Integer},
        {AssetDownloadingTimeoutKey, Kind::Integer},
        {LatestAppVersionKey, Kind::Json},
        {HintIdleTimerKey, Kind::Integer},
        {ScratchCardIdleTimerKey, Kind::Integer},
        {CrossPromotionDataKey, Kind::Json},
        {SocialMediaDataKey, Kind::Json},
        {LevelDiffTagData, Kind::Json},
        {ChallengeTriggerLevels, Kind::Json},
        {RegularRewardMultiplierData, Kind::Json},
        {MysteryGiftData, Kind::Json},
        {LetterRevealFeature, Kind::Json},
        {InterstitialPlacementData, Kind::Json},
        {LevelDiffTagExperiment, Kind::Flag},
        {ChallengeLevelExperiment, Kind::Flag},
        {MysteryGiftExperiment, Kind::Flag},
        {LetterRevealExperiment, Kind::Flag},
    }};
};

} // namespace PTQ
