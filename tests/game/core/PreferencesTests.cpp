/*
 * Pins down how each setting is stored: its key text, its default when absent, and the form its
 * value takes in the settings store. Families of similar settings are listed in tables of keys
 * with their readers and writers, and one loop runs the same checks over each table. The calls
 * under test are static and work on the current store, so the fixture supplies a temporary one and
 * the tests look into it directly. Texts and keys matter here because values already saved on a
 * device are found by them.
 */
#include "game/core/Preferences.h"
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/LogCapture.h"
#include "game/core/InterstitialData.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

// One on/off setting, with its reader and writer held as functions so that a single loop can test
// them all.
struct FlagCase {
    std::string_view key;
    std::function<bool()> read;
    std::function<void(bool)> write;
    // True when the setting is stored the other way round: 0 means true and 1 means false. An
    // absent key reads as 0, so such a setting starts out true.
    bool inverted = false;
};

// Builds the setter's name by putting Set before the getter's name, so a setting fits the table
// only if its pair follows that pattern.
#define FLAG(key, name) FlagCase{Preferences::key, &Preferences::name, &Preferences::Set##name, false}
#define INVERTED(key, name) FlagCase{Preferences::key, &Preferences::name, &Preferences::Set##name, true}

// A new flag is covered by the default and storage checks once it has a row here. The last three
// rows are inverted, so for example sound is on until the player turns it off.
std::vector<FlagCase> FlagCases() {
    return {
        FLAG(TUTORIAL_FINISHED_KEY, IsTutorialCompleted), FLAG(MID_LEVEL_QUIT, IsMidLevelQuit),
        FLAG(CHAPTER_STREAK, IsChapterStreakRunning), FLAG(CHAPTER_POWERUP_STREAK, IsChapterPowerupStreakRunning),
        FLAG(LETTER_REVEAL_UNLOCKED, LetterRevealUnlocked),
        FLAG(PENDING_INSUFFICIENT_PURCHASE, PendingInsufficientPurchase), FLAG(AD_REMOVED, HasAdsRemoved),
        FLAG(AD_CONSENT, HasAdConsentGiven), FLAG(SHOW_PERSONALIZED_AD, ShouldShowPersonalizedAd),
        FLAG(HAS_ACCEPTED_ATT, HasAcceptedATT), FLAG(INTERSTITIAL_UNLOCKED, HasInterstitialUnlocked),
        FLAG(REWARDED_TIMER_ACTIVE, RewardedTimerActive), FLAG(HAS_CHALLENGE_FTUE_SHOWN, HasChallengeFTUEShown),
        FLAG(CHALLENGE_CLOSE_FTUE_SHOWN, HasChallengeCloseFTUEShown),
        FLAG(DAILY_REWARD_TUTORIAL, IsDailyRewardTutorialShown), FLAG(RATE_US_CONFIRMED, HasRateUsConfirmed),
        FLAG(RATE_US_PENDING, HasRateUsPending), FLAG(PNS_POPUP_SHOWN, HasPNSPopupShown),
        FLAG(PNS_PERMISSION_DENIED, HasPNSPermissionDenied), FLAG(PNS_PENDING, HasPNSPending),
        FLAG(HAS_CLICKED_UPDATE_BUTTON, HasClickedUpdateButton), FLAG(HAS_DATA_SYNCED, HasDataSynced),
        FLAG(HAS_AUTO_LOGIN_ENABLED, HasAutoLoginEnabled),
        FLAG(WAS_FOREGROUNDED_LAST_SESSION, WasForegroundedLastSession),
        FLAG(DEFAULT_LANGUAGE_SAVED, HasLanguageSelected),
        INVERTED(IS_APP_OPENED_FIRST_TIME, IsAppOpenedFirstTime), INVERTED(MUSIC_STATE, IsMusicOn),
        INVERTED(SOUND_STATE, IsSoundOn),
    };
}

struct CounterCase {
    std::string_view key;
    std::function<int()> read;
    std::function<void(int)> write;
};

// Relies on the same getter and setter naming as the flag macros.
#define COUNTER(key, name) CounterCase{Preferences::key, &Preferences::name, &Preferences::Set##name}

std::vector<CounterCase> CounterCases() {
    // The last entry is written out in full because its getter starts with Get, which the macro's
    // pattern cannot produce.
    return {
        COUNTER(FOUND_WORD_COUNTER, FoundWordsCounter), COUNTER(BONUS_WORDS_FOUND_COUNTER, BonusWordsFoundCounter),
        COUNTER(POWERUPS_USE_COUNTER, PowerupUseCounter), COUNTER(FIREWORKS_USE_COUNTER, FireworksUseCounter),
        COUNTER(MAX_STREAK_NUM, MaxStreakNumber), COUNTER(LEVEL_OF_MAX_STREAK, LevelOfMaxStreak),
        COUNTER(HINT_USED_KEY, HintUsedCount), COUNTER(HINT_PURCHASED_KEY, HintPurchasedCount),
        COUNTER(BULLSEYE_USED_KEY, BullseyeUsedCount), COUNTER(BULLSEYE_PURCHASED_KEY, BullseyePurchasedCount),
        COUNTER(FIREWORKS_USED_KEY, FireworksUsedCount), COUNTER(FIREWORKS_PURCHASED_KEY, FireworksPurchasedCount),
        COUNTER(LAST_DAILY_REWARD_COUNT, LastDailyRewardCount), COUNTER(DAILY_REWARD_STREAK_NUM, DailyRewardStreakNum),
        COUNTER(RATEUS_SHOWN_COUNTER, RateUsShownCounter), COUNTER(LAST_SESSION_VERSION, LastSessionVersion),
        COUNTER(REWARDED_WATCH_COUNTER, RewardedWatchCounter),
        CounterCase{Preferences::LAST_NOTIFICATION_INDEX, &Preferences::GetLastNotificationIndex,
                    &Preferences::SetLastNotificationIndex},
    };
}

struct TextCase {
    std::string_view key;
    std::function<std::string()> read;
    std::function<void(std::string_view)> write;
    // What the getter gives when nothing is stored. It is not empty for every setting: the extra
    // word state reads "Lock".
    std::string_view absent;
};

#define TEXT(key, name, absent) TextCase{Preferences::key, &Preferences::name, &Preferences::Set##name, absent}

std::vector<TextCase> TextCases() {
    return {
        TEXT(GAME_PROGRESS, GameProgress, ""), TEXT(EXTRA_WORDS_LIST, ExtraWordsList, ""),
        TEXT(EXTRA_WORD_UNLOCK_KEY, ExtraWordUnlockState, "Lock"),
        TEXT(INTERSTITIAL_TIMER_START_TIME, InterstitialTimerStartTime, ""),
        TEXT(REWARDED_TIMER_START_TIME, RewardedTimerStartTime, ""), TEXT(FIREBASE_USER_ID, FirebaseUserID, ""),
        TEXT(FOREGROUNDED_FROM, ForegroundedFromScreen, ""),
    };
}

// These settings use the UnlockState enum in code but are stored as the name of the value, not as
// a number.
struct UnlockCase {
    std::string_view key;
    std::function<UnlockState()> read;
    std::function<void(UnlockState)> write;
};

#define UNLOCK(key, name) UnlockCase{Preferences::key, &Preferences::name, &Preferences::Set##name}

std::vector<UnlockCase> UnlockCases() {
    return {UNLOCK(HINT_UNLOCK_KEY, HintUnlockState), UNLOCK(SHUFFLE_UNLOCK_KEY, ShuffleUnlockState),
            UNLOCK(BULLSEYE_UNLOCK_KEY, BullsEyeUnlockState), UNLOCK(FIREWORKS_UNLOCK_KEY, FireworksUnlockState)};
}

class PreferencesTest : public ::testing::Test {
protected:
    // Declared before the reference below, which is taken from it.
    TempSettingsStore temp;
    engine::SettingsStore& store = temp.Store();
};

TEST_F(PreferencesTest, FlagsReadTheirDefaultAndStoreOneOrZero) {
    for (const FlagCase& flag : FlagCases()) {
        // Names the key in a failure message, since each table row runs through the same lines.
        SCOPED_TRACE(std::string(flag.key));
        EXPECT_EQ(flag.read(), flag.inverted) << "fresh install";
        flag.write(true);
        // The fallback of -1 is neither 0 nor 1, so a write that never reached this key cannot
        // pass as a stored value.
        EXPECT_EQ(store.GetInt(flag.key, -1), flag.inverted ? 0 : 1);
        EXPECT_TRUE(flag.read());
        flag.write(false);
        EXPECT_EQ(store.GetInt(flag.key, -1), flag.inverted ? 1 : 0);
        EXPECT_FALSE(flag.read());
        // Only exactly 1 (or 0 for the inverted ones) counts as true.
        store.SetInt(flag.key, 2);
        // A 2 reads as false for both kinds, so the inverted getters test for 0 and do not simply
        // negate a check for 1.
        EXPECT_FALSE(flag.read());
    }
}

TEST_F(PreferencesTest, CountersTextsAndStatesRoundTripUnderTheirKeys) {
    for (const CounterCase& counter : CounterCases()) {
        SCOPED_TRACE(std::string(counter.key));
        EXPECT_EQ(counter.read(), 0);
        // A negative value shows that counters are stored as given, with no lower limit.
        counter.write(-42);
        // Reading the store directly proves that the value lies under the expected key; a getter
        // and setter sharing a wrong key would still agree with each other.
        EXPECT_EQ(store.GetInt(counter.key), -42);
        EXPECT_EQ(counter.read(), -42);
    }
    for (const TextCase& text : TextCases()) {
        SCOPED_TRACE(std::string(text.key));
        EXPECT_EQ(text.read(), text.absent);
        // The quotes and the letters beyond ASCII check that text comes back without being escaped
        // or altered.
        text.write("Ünïcode \"text\"");
        EXPECT_EQ(store.GetString(text.key), "Ünïcode \"text\"");
        EXPECT_EQ(text.read(), "Ünïcode \"text\"");
    }
    for (const UnlockCase& unlock : UnlockCases()) {
        SCOPED_TRACE(std::string(unlock.key));
        EXPECT_EQ(unlock.read(), UnlockState::Lock);
        unlock.write(UnlockState::Unused);
        // The stored text is the enum's name, so renaming a value would make saved settings
        // unreadable.
        EXPECT_EQ(store.GetString(unlock.key), "Unused");
        EXPECT_EQ(unlock.read(), UnlockState::Unused);
    }
}

// These constants differ from the text they hold, and the text is what finds a saved value.
// Changing one, including the spelling "MYSTER_GIFT_CLAIMED_", would lose what players have
// already stored.
TEST_F(PreferencesTest, KeyTextsOfRenamedConstants) {
    EXPECT_EQ(Preferences::HINT_UNLOCK_KEY, "HINT_KEY");
    EXPECT_EQ(Preferences::SHUFFLE_UNLOCK_KEY, "SHUFFLE_KEY");
    EXPECT_EQ(Preferences::BULLSEYE_UNLOCK_KEY, "BULLSEYE_KEY");
    EXPECT_EQ(Preferences::FIREWORKS_UNLOCK_KEY, "FIREWORKS_KEY");
    EXPECT_EQ(Preferences::EXTRA_WORD_UNLOCK_KEY, "EXTRA_WORD_KEY");
    EXPECT_EQ(Preferences::LAST_DAILY_REWARD_DATE, "DAILY_REWARD_DATE_KEY");
    EXPECT_EQ(Preferences::PNS_PERMISSION_DENIED, "PNS_POPUP_DENIED");
    EXPECT_EQ(Preferences::ACHIEVMENT_UNLOCKED, "ACHIEVEMENT_UNLOCKED_");
    EXPECT_EQ(Preferences::MYSTERY_GIFT_CLAIMED, "MYSTER_GIFT_CLAIMED_");
}

TEST_F(PreferencesTest, LanguageIsStoredByNameAndDefaultsToEnglish) {
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::English);
    Preferences::SetGameLanguage(LanguageType::Portuguese);
    // Stored by name, so the order of the languages in the enum can change without altering a
    // saved choice.
    EXPECT_EQ(store.GetString(Preferences::GAME_LANGUAGE), "Portuguese");
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::Portuguese);
}

TEST_F(PreferencesTest, UnknownEnumNamesReadTheDefaultAndAreLogged) {
    engine::LogCapture log;
    // Names are matched with case: "lock" is not "Lock" and counts as unknown. The result would be
    // Lock either way, so only the log line shows that the text was rejected.
    store.SetString(Preferences::HINT_UNLOCK_KEY, "lock");
    store.SetString(Preferences::GAME_LANGUAGE, "Klingon");
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Lock);
    EXPECT_EQ(Preferences::GameLanguage(), LanguageType::English);
    EXPECT_TRUE(log.Contains("\"HINT_KEY\" holds \"lock\""));
    EXPECT_TRUE(log.Contains("\"GAME_LANGUAGE\" holds \"Klingon\""));
}

TEST_F(PreferencesTest, RecordsReadFreshWhenAbsentOrUnreadable) {
    // With no key stored, a record reads as one built with its default values.
    EXPECT_EQ(Preferences::OtherCoinsData(), CoinsData{});
    EXPECT_EQ(Preferences::PowerupDBData(), PowerupCollectionData{});

    CoinsData coins;
    coins.levelReward = 40;
    coins.regularMultiplierGift = 7;
    Preferences::SetOtherCoinsData(coins);
    EXPECT_EQ(Preferences::OtherCoinsData(), coins);

    engine::LogCapture log;
    // The first text is not JSON at all, while the other two are valid JSON but not objects. All
    // three must give a fresh record without throwing.
    for (const std::string_view bad : {"{not json", "[1,2]", "\"text\""}) {
        store.SetString(Preferences::OTHER_COINS_DATA, bad);
        EXPECT_EQ(Preferences::OtherCoinsData(), CoinsData{}) << bad;
    }
    EXPECT_TRUE(log.Contains("\"OTHER_COINS_DATA\" cannot be read"));
}

TEST_F(PreferencesTest, RecordsOfOtherSubsystemsGoThroughTheGenericAccessors) {
    InterstitialData placements;
    placements.replayBack = true;
    // The generic accessors take any record type with the key, so one type can be stored under a
    // key that has no accessor of its own.
    Preferences::SetRecord(Preferences::CHALLENGE_DB_DATA, placements);
    EXPECT_TRUE(nlohmann::json::parse(store.GetString(Preferences::CHALLENGE_DB_DATA)).at("replayBack").get<bool>());
    EXPECT_TRUE(Preferences::GetRecord<InterstitialData>(Preferences::CHALLENGE_DB_DATA).replayBack);
    // Nothing was stored under this second key, so the record is a default one. It also shows that
    // the first write stayed under its own key.
    EXPECT_FALSE(Preferences::GetRecord<InterstitialData>(Preferences::OFFLINE_EVENTS_COLLECTION).replayBack);
}

TEST_F(PreferencesTest, PowerupRecordIsLoggedWhenRead) {
    PowerupCollectionData powerups;
    powerups.AddHintFromBundle("pack_small", 3);
    Preferences::SetPowerupDBData(powerups);
    // Starts after the write, so the line found below can only come from the read.
    engine::LogCapture log;
    EXPECT_EQ(Preferences::PowerupDBData(), powerups);
    EXPECT_TRUE(log.Contains("[Powerup]:Pref:{\"hintCollectedFromBundle\":{\"ids\":[\"pack_small\"]"));
}

TEST_F(PreferencesTest, WritesThatLogTheirValue) {
    engine::LogCapture log;
    Preferences::SetRewardedTimerStartTime("2026-12-26 07:00:00");
    Preferences::SetRewardedWatchCounter(2);
    Preferences::SetFirebaseUserID("user-1");
    EXPECT_TRUE(log.Contains("REWARDED_TIMER_START_TIME :2026-12-26 07:00:00"));
    EXPECT_TRUE(log.Contains("SETTING:REWARDED_WATCH_COUNTER-to:2"));
    // The id is masked in the log: of the six characters in "user-1" the last four remain, and the
    // first two become stars.
    EXPECT_TRUE(log.Contains("FIREBASE_USER_ID-**er-1"));
    // The full id must not appear anywhere in the captured log, while the getter still returns it
    // whole.
    EXPECT_FALSE(log.Contains("user-1"));
    EXPECT_EQ(Preferences::FirebaseUserID(), "user-1");
}

TEST_F(PreferencesTest, DailyRewardDateDefaultsToNowInTheStoredDateForm) {
    const std::string absent = Preferences::LastDailyRewardDate();
    const auto parsed = engine::DateText::Parse(absent);
    ASSERT_TRUE(parsed.has_value()) << absent;
    // The clock moves on between the two calls and the stored form may drop fractions of a second,
    // so a small gap is allowed.
    EXPECT_LE(std::chrono::abs(*parsed - engine::CalendarClock::Now()), std::chrono::seconds(2));
    // Reading the default must not store it; otherwise a mere look at the date would count as a
    // reward taken.
    EXPECT_FALSE(store.HasKey(Preferences::LAST_DAILY_REWARD_DATE));
}

TEST_F(PreferencesTest, KeyedFamilies) {
    Preferences::UnlockAchievment("first_word");
    // Each member of a family has its own key, made of the prefix followed by the id or number.
    EXPECT_EQ(store.GetInt("ACHIEVEMENT_UNLOCKED_first_word"), 1);
    EXPECT_TRUE(Preferences::IsAchievementUnlocked("first_word"));
    EXPECT_FALSE(Preferences::IsAchievementUnlocked("other"));

    Preferences::ClaimMysteryGift(12);
    EXPECT_EQ(store.GetInt("MYSTER_GIFT_CLAIMED_12"), 1);
    EXPECT_TRUE(Preferences::HasMysteryGiftClaimed(12));
    Preferences::ResetMysteryGift(12);
    // A reset removes the key instead of writing 0. Both read as not claimed, but only removal
    // leaves no trace.
    EXPECT_FALSE(store.HasKey("MYSTER_GIFT_CLAIMED_12"));
    EXPECT_FALSE(Preferences::HasMysteryGiftClaimed(12));

    EXPECT_EQ(Preferences::GetNotificationId(3), 0);
    Preferences::SetNotificationId(3, 77);
    EXPECT_EQ(store.GetInt("NOTIFICATION_ID_3"), 77);

    // The caller passes the default, and it is returned only while nothing is stored. After the
    // write below, the same call gives "40".
    EXPECT_EQ(Preferences::GetDefaultConfigValue("coins_per_level", "10"), "10");
    Preferences::SetDefaultConfigValue("coins_per_level", "40");
    EXPECT_EQ(store.GetString("R_C__coins_per_level"), "40");
    EXPECT_EQ(Preferences::GetDefaultConfigValue("coins_per_level", "10"), "40");
}

TEST_F(PreferencesTest, PresenceOfTheTutorialFlagAndOfTheSavedProgress) {
    EXPECT_FALSE(Preferences::HasPrefs());
    EXPECT_FALSE(Preferences::HavePreferences());
    // Writes false on purpose: the check asks whether the key exists, not whether the tutorial is
    // done.
    Preferences::SetIsTutorialCompleted(false);
    EXPECT_TRUE(Preferences::HasPrefs()) << "present, whatever its value";
    EXPECT_FALSE(Preferences::HavePreferences());
    // Empty text is still a stored value, so the progress counts as present.
    Preferences::SetGameProgress("");
    EXPECT_TRUE(Preferences::HavePreferences());
}

TEST_F(PreferencesTest, AutoLoginIsSavedAtOnce) {
    Preferences::SetHasAutoLoginEnabled(true);
    // A second connection sees only what was saved to disk.
    engine::SettingsStore other(store.File());
    EXPECT_EQ(other.GetInt(Preferences::HAS_AUTO_LOGIN_ENABLED), 1);
}

TEST_F(PreferencesTest, DeleteAllClearsOnlyTheSignOutKeys) {
    // What belongs to the signed-in player: progress, unlock states, usage counts, streaks and
    // timers. The keys are spelled out instead of using the constants, so a changed constant
    // cannot slip through.
    const std::vector<std::string_view> cleared{
        "GAME_PROGRESS", "INTERSTITIAL_UNLOCKED", "RATE_US_CONFIRMED", "LAST_DAILY_REWARD_COUNT",
        "DAILY_REWARD_DATE_KEY", "FIREWORKS_KEY", "BULLSEYE_KEY", "SHUFFLE_KEY", "HINT_KEY", "HINT_USED_KEY",
        "HINT_PURCHASED_KEY", "BULLSEYE_USED_KEY", "BULLSEYE_PURCHASED_KEY", "FIREWORKS_USED_KEY",
        "FIREWORKS_PURCHASED_KEY", "EXTRA_WORD_KEY", "FOUND_WORD_COUNTER", "BONUS_WORDS_FOUND_COUNTER",
        "POWERUPS_USE_COUNTER", "FIREWORKS_USE_COUNTER", "CHAPTER_STREAK", "CHAPTER_POWERUP_STREAK",
        "MID_LEVEL_QUIT", "REWARDED_TIMER_ACTIVE", "REWARDED_TIMER_START_TIME", "INTERSTITIAL_TIMER_START_TIME",
        "REWARDED_WATCH_COUNTER", "FIREBASE_USER_ID", "DAILY_REWARD_STREAK_NUM", "OTHER_COINS_DATA",
        "DEFAULT_LANGUAGE_SAVED", "HAS_CHALLENGE_FTUE_SHOWN", "CHALLENGE_CLOSE_FTUE_SHOWN"};
    // What has to outlive a sign-out, such as the language, sound, consent and removed ads.
    // Members of the keyed families are here too, which shows that their prefixes are not swept
    // away.
    const std::vector<std::string_view> kept{
        "TUTORIAL_FINISHED_KEY", "HAS_DATA_SYNCED", "HAS_AUTO_LOGIN_ENABLED", "GAME_LANGUAGE", "EXTRA_WORDS_LIST",
        "POWERUP_DB_DATA", "CHALLENGE_DB_DATA", "AD_REMOVED", "AD_CONSENT", "MUSIC_STATE", "SOUND_STATE",
        "MAX_STREAK_NUM", "LEVEL_OF_MAX_STREAK", "PNS_POPUP_SHOWN", "RATEUS_SHOWN_COUNTER", "R_C__coins_per_level",
        "ACHIEVEMENT_UNLOCKED_first_word", "MYSTER_GIFT_CLAIMED_12", "IS_APP_OPENED_FIRST_TIME",
        "OFFLINE_EVENTS_COLLECTION", "LETTER_REVEAL_UNLOCKED", "LAST_SESSION_VERSION"};
    for (const auto key : cleared) {
        // The same text goes under every key, even those that normally hold numbers, because only
        // the key's presence is checked.
        store.SetString(key, "x");
    }
    for (const auto key : kept) {
        store.SetString(key, "x");
    }
    Preferences::DeleteAll();
    for (const auto key : cleared) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // The second half matters as much as the first: a DeleteAll that emptied the whole store would
    // pass the loop above.
    for (const auto key : kept) {
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
}

TEST_F(PreferencesTest, NoStoreReadsDefaultsAndNeverThrows) {
    // With no current store, getters fall back to the defaults of a fresh install, and setters
    // drop the value and log the problem.
    engine::SettingsStore::SetCurrent(nullptr);
    engine::LogCapture log;
    EXPECT_TRUE(Preferences::IsMusicOn());
    EXPECT_EQ(Preferences::ExtraWordUnlockState(), "Lock");
    EXPECT_NO_THROW(Preferences::SetHintUsedCount(3));
    EXPECT_TRUE(log.Contains("[Preferences] no settings store is open"));
    // Puts the fixture's store back, so teardown starts from the same state as in the other tests.
    engine::SettingsStore::SetCurrent(&store);
}

} // namespace
} // namespace PTQ
