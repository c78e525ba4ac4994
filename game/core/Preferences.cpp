/*
 * Turns typed game settings into entries of the current settings store and back. Each accessor
 * pairs a key with a small file-local helper that finds the store, reads or writes a number or
 * text, and falls back to a default when no store is open. Flags are kept as 0 or 1, unlock states
 * and the language as names, and larger records as JSON text. Setters change the store at once,
 * but only the offline events, the auto-login flag and the backup copies are followed by a Save
 * here. Signing out deletes a fixed list of keys and leaves the others.
 */
#include "game/core/Preferences.h"
#include <nlohmann/json.hpp>
#include <array>
#include <utility>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/IdentifierMask.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Debugger.h"

namespace PTQ {

using Tormelin::Localization::LanguageType;

namespace {

// The store is looked up again on each access, so no pointer is held that could outlive it. A null
// result has already been logged, and callers turn it into a default value or a skipped write.
engine::SettingsStore* Store() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (store == nullptr) {
        engine::Log::Error("[Preferences] no settings store is open");
    }
    return store;
}

// With no store open the caller gets the same default that GetInt is given for the key, so game
// code needs no check of its own.
int ReadInt(std::string_view key, int defaultValue = 0) {
    const engine::SettingsStore* store = Store();
    return store == nullptr ? defaultValue : store->GetInt(key, defaultValue);
}

// Without a store the value is dropped after the log line from Store(). This does not call Save; a
// setter whose value must reach the disk at once does that itself.
void WriteInt(std::string_view key, int value) {
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(key, value);
    }
}

// Returns an owned string even for the default, so the result stays valid after the view passed in
// is gone or the entry is overwritten.
std::string ReadText(std::string_view key, std::string_view defaultValue) {
    const engine::SettingsStore* store = Store();
    return store == nullptr ? std::string(defaultValue) : store->GetString(key, defaultValue);
}

void WriteText(std::string_view key, std::string_view value) {
    if (engine::SettingsStore* store = Store()) {
        store->SetString(key, value);
    }
}

// False also when no store is open, so accessors that test the key first then take their
// absent-key branch.
bool HasKey(std::string_view key) {
    const engine::SettingsStore* store = Store();
    return store != nullptr && store->HasKey(key);
}

// Just the number 1 counts as true: an absent key reads 0 and gives false, and so would a stored
// 2.
bool ReadFlag(std::string_view key) { return ReadInt(key) == 1; }
void WriteFlag(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }
// Stored the other way round, so that an absent key reads true.
bool ReadInvertedFlag(std::string_view key) { return ReadInt(key) == 0; }
// True is stored as 0 and false as 1. A key written here must be read with ReadInvertedFlag, since
// ReadFlag would give the opposite answer.
void WriteInvertedFlag(std::string_view key, bool value) { WriteInt(key, value ? 0 : 1); }

// This only logs. The stored text stays as it is, so the warning comes again on each read until a
// setter replaces the value.
void ReportUnknownName(std::string_view key, std::string_view text, std::string_view fallback) {
    engine::Log::Warning("[Preferences] \"" + std::string(key) + "\" holds \"" + std::string(text) +
                         "\", which is no known name; reading " + std::string(fallback));
}

// The key is tested first so that a state never stored gives Lock without a warning; the warning
// is kept for text that is present but does not parse.
UnlockState ReadUnlockState(std::string_view key) {
    if (!HasKey(key)) {
        return UnlockState::Lock;
    }
    const std::string text = ReadText(key, "");
    if (const std::optional<UnlockState> state = ParseUnlockState(text)) {
        return *state;
    }
    ReportUnknownName(key, text, "Lock");
    return UnlockState::Lock;
}

// Used in both directions: GameLanguage searches by name and SetGameLanguage by value. A new
// language needs a row here and a larger array size. Changing a name makes texts already stored
// under the old one read as English.
constexpr std::array<std::pair<LanguageType, std::string_view>, 3> languageNames{{
    {LanguageType::English, "English"},
    {LanguageType::Russian, "Russian"},
    {LanguageType::Portuguese, "Portuguese"},
}};

// Signing out clears these, in this order; everything else stays.
constexpr std::array<std::string_view, 33> signOutKeys{
    Preferences::GAME_PROGRESS, Preferences::INTERSTITIAL_UNLOCKED, Preferences::RATE_US_CONFIRMED,
    Preferences::LAST_DAILY_REWARD_COUNT, Preferences::LAST_DAILY_REWARD_DATE, Preferences::FIREWORKS_UNLOCK_KEY,
    Preferences::BULLSEYE_UNLOCK_KEY, Preferences::SHUFFLE_UNLOCK_KEY, Preferences::HINT_UNLOCK_KEY,
    Preferences::HINT_USED_KEY, Preferences::HINT_PURCHASED_KEY, Preferences::BULLSEYE_USED_KEY,
    Preferences::BULLSEYE_PURCHASED_KEY, Preferences::FIREWORKS_USED_KEY, Preferences::FIREWORKS_PURCHASED_KEY,
    Preferences::EXTRA_WORD_UNLOCK_KEY, Preferences::FOUND_WORD_COUNTER, Preferences::BONUS_WORDS_FOUND_COUNTER,
    Preferences::POWERUPS_USE_COUNTER, Preferences::FIREWORKS_USE_COUNTER, Preferences::CHAPTER_STREAK,
    Preferences::CHAPTER_POWERUP_STREAK, Preferences::MID_LEVEL_QUIT, Preferences::REWARDED_TIMER_ACTIVE,
    Preferences::REWARDED_TIMER_START_TIME, Preferences::INTERSTITIAL_TIMER_START_TIME,
    Preferences::REWARDED_WATCH_COUNTER, Preferences::FIREBASE_USER_ID, Preferences::DAILY_REWARD_STREAK_NUM,
    Preferences::OTHER_COINS_DATA, Preferences::DEFAULT_LANGUAGE_SAVED, Preferences::HAS_CHALLENGE_FTUE_SHOWN,
    Preferences::CHALLENGE_CLOSE_FTUE_SHOWN,
};

} // namespace

// HasPrefs tests whether this same key is present, so storing false here is enough to make
// HasPrefs answer true.
bool Preferences::IsTutorialCompleted() { return ReadFlag(TUTORIAL_FINISHED_KEY); }
void Preferences::SetIsTutorialCompleted(bool value) { WriteFlag(TUTORIAL_FINISHED_KEY, value); }

bool Preferences::IsMidLevelQuit() { return ReadFlag(MID_LEVEL_QUIT); }
void Preferences::SetIsMidLevelQuit(bool value) { WriteFlag(MID_LEVEL_QUIT, value); }

bool Preferences::IsChapterStreakRunning() { return ReadFlag(CHAPTER_STREAK); }
void Preferences::SetIsChapterStreakRunning(bool value) { WriteFlag(CHAPTER_STREAK, value); }

bool Preferences::IsChapterPowerupStreakRunning() { return ReadFlag(CHAPTER_POWERUP_STREAK); }
void Preferences::SetIsChapterPowerupStreakRunning(bool value) { WriteFlag(CHAPTER_POWERUP_STREAK, value); }

bool Preferences::LetterRevealUnlocked() { return ReadFlag(LETTER_REVEAL_UNLOCKED); }
void Preferences::SetLetterRevealUnlocked(bool value) { WriteFlag(LETTER_REVEAL_UNLOCKED, value); }

bool Preferences::PendingInsufficientPurchase() { return ReadFlag(PENDING_INSUFFICIENT_PURCHASE); }
void Preferences::SetPendingInsufficientPurchase(bool value) { WriteFlag(PENDING_INSUFFICIENT_PURCHASE, value); }

// Builds the set from a JSON array of strings. The default "[]" parses to an empty array, and
// [“a”, 5, “a”] gives a set holding just “a”.
std::set<std::string> Preferences::CreditedOrders() {
    std::set<std::string> ids;
    const nlohmann::json list = engine::JsonText::ParseOrDiscarded(ReadText(IAP_CREDITED_ORDERS, "[]"));
    // Text that fails to parse gives a discarded value, which is not an array either, so this one
    // test covers broken text and JSON of another kind.
    if (!list.is_array()) {
        return ids;
    }
    for (const nlohmann::json& id : list) {
        // Asking a number or an object for a string would throw, so such elements are skipped and
        // the remaining ids are still read.
        if (id.is_string()) {
            ids.insert(id.get<std::string>());
        }
    }
    return ids;
}

// Replaces the whole stored list. To add one order, read the set, insert the id and pass the full
// set back; passing just the new id would forget the earlier ones.
void Preferences::SetCreditedOrders(const std::set<std::string>& value) {
    WriteText(IAP_CREDITED_ORDERS, nlohmann::json(value).dump());
}

// This key is not among signOutKeys, so the flag outlasts a sign-out, while the interstitial
// unlock flag below is cleared by it.
bool Preferences::HasAdsRemoved() { return ReadFlag(AD_REMOVED); }
void Preferences::SetHasAdsRemoved(bool value) { WriteFlag(AD_REMOVED, value); }

bool Preferences::HasAdConsentGiven() { return ReadFlag(AD_CONSENT); }
void Preferences::SetHasAdConsentGiven(bool value) { WriteFlag(AD_CONSENT, value); }

bool Preferences::ShouldShowPersonalizedAd() { return ReadFlag(SHOW_PERSONALIZED_AD); }
void Preferences::SetShouldShowPersonalizedAd(bool value) { WriteFlag(SHOW_PERSONALIZED_AD, value); }

bool Preferences::HasAcceptedATT() { return ReadFlag(HAS_ACCEPTED_ATT); }
void Preferences::SetHasAcceptedATT(bool value) { WriteFlag(HAS_ACCEPTED_ATT, value); }

bool Preferences::HasInterstitialUnlocked() { return ReadFlag(INTERSTITIAL_UNLOCKED); }
void Preferences::SetHasInterstitialUnlocked(bool value) { WriteFlag(INTERSTITIAL_UNLOCKED, value); }

// The active flag, the start time and the watch counter are separate entries with separate
// setters, so changing one leaves the other two alone. DeleteAll clears all three.
bool Preferences::RewardedTimerActive() { return ReadFlag(REWARDED_TIMER_ACTIVE); }
void Preferences::SetRewardedTimerActive(bool value) { WriteFlag(REWARDED_TIMER_ACTIVE, value); }

// An absent key gives an empty queue quietly. Unreadable text is logged and copied aside but also
// stays under its own key, so the next read takes the same path again until SetOfflineEvents
// overwrites it.
OfflineEventsCollection Preferences::OfflineEvents() {
    if (!HasKey(OFFLINE_EVENTS_COLLECTION)) {
        return {};
    }
    const std::string text = ReadText(OFFLINE_EVENTS_COLLECTION, "");
    if (std::optional<OfflineEventsCollection> stored = OfflineEventsCollection::FromStoredText(text)) {
        // Moves the queue out of the local optional, which spares a copy of the stored events.
        return std::move(*stored);
    }
    ReportUnreadableRecord(OFFLINE_EVENTS_COLLECTION, "not a queue of events");
    BackUpRecord(OFFLINE_EVENTS_COLLECTION, text);
    return {};
}

void Preferences::SetOfflineEvents(const OfflineEventsCollection& value) {
    WriteText(OFFLINE_EVENTS_COLLECTION, value.ToStoredText());
    // Save has to follow the write: the other way round, the disk would keep the previous queue.
    if (engine::SettingsStore* store = Store()) {
        store->Save();
    }
}

// Does not use GetRecord because unreadable text must be copied aside here. ReadRecordNode gives
// nothing for both an absent and an unreadable record, so the key is tested first and a missing
// record causes no backup.
ChallengeDBData Preferences::GetChallengeDBData() {
    if (!HasKey(CHALLENGE_DB_DATA)) {
        return {};
    }
    const std::optional<nlohmann::json> node = ReadRecordNode(CHALLENGE_DB_DATA);
    if (!node) {
        // The failed parse hands back no text, so the raw entry is read again for the backup. The
        // warning was already logged by ReadRecordNode.
        BackUpRecord(CHALLENGE_DB_DATA, ReadText(CHALLENGE_DB_DATA, ""));
        return {};
    }
    ChallengeDBData data;
    from_json(*node, data);
    return data;
}
void Preferences::SetChallengeDBData(const ChallengeDBData& value) { SetRecord(CHALLENGE_DB_DATA, value); }

bool Preferences::HasChallengeFTUEShown() { return ReadFlag(HAS_CHALLENGE_FTUE_SHOWN); }
void Preferences::SetHasChallengeFTUEShown(bool value) { WriteFlag(HAS_CHALLENGE_FTUE_SHOWN, value); }

bool Preferences::HasChallengeCloseFTUEShown() { return ReadFlag(CHALLENGE_CLOSE_FTUE_SHOWN); }
void Preferences::SetHasChallengeCloseFTUEShown(bool value) { WriteFlag(CHALLENGE_CLOSE_FTUE_SHOWN, value); }

bool Preferences::IsDailyRewardTutorialShown() { return ReadFlag(DAILY_REWARD_TUTORIAL); }
void Preferences::SetIsDailyRewardTutorialShown(bool value) { WriteFlag(DAILY_REWARD_TUTORIAL, value); }

bool Preferences::HasRateUsConfirmed() { return ReadFlag(RATE_US_CONFIRMED); }
void Preferences::SetHasRateUsConfirmed(bool value) { WriteFlag(RATE_US_CONFIRMED, value); }

bool Preferences::HasRateUsPending() { return ReadFlag(RATE_US_PENDING); }
void Preferences::SetHasRateUsPending(bool value) { WriteFlag(RATE_US_PENDING, value); }

bool Preferences::HasPNSPopupShown() { return ReadFlag(PNS_POPUP_SHOWN); }
void Preferences::SetHasPNSPopupShown(bool value) { WriteFlag(PNS_POPUP_SHOWN, value); }

// The constant and the stored key differ: the entry is named "PNS_POPUP_DENIED". Changing that
// text would make values already stored read as false.
bool Preferences::HasPNSPermissionDenied() { return ReadFlag(PNS_PERMISSION_DENIED); }
void Preferences::SetHasPNSPermissionDenied(bool value) { WriteFlag(PNS_PERMISSION_DENIED, value); }

bool Preferences::HasPNSPending() { return ReadFlag(PNS_PENDING); }
void Preferences::SetHasPNSPending(bool value) { WriteFlag(PNS_PENDING, value); }

bool Preferences::HasClickedUpdateButton() { return ReadFlag(HAS_CLICKED_UPDATE_BUTTON); }
void Preferences::SetHasClickedUpdateButton(bool value) { WriteFlag(HAS_CLICKED_UPDATE_BUTTON, value); }

bool Preferences::HasDataSynced() { return ReadFlag(HAS_DATA_SYNCED); }
void Preferences::SetHasDataSynced(bool value) { WriteFlag(HAS_DATA_SYNCED, value); }

bool Preferences::WasForegroundedLastSession() { return ReadFlag(WAS_FOREGROUNDED_LAST_SESSION); }
void Preferences::SetWasForegroundedLastSession(bool value) { WriteFlag(WAS_FOREGROUNDED_LAST_SESSION, value); }

// Signing out clears this flag but not GAME_LANGUAGE, so afterwards the game still reads the last
// language while reporting that none was selected.
bool Preferences::HasLanguageSelected() { return ReadFlag(DEFAULT_LANGUAGE_SAVED); }
void Preferences::SetHasLanguageSelected(bool value) { WriteFlag(DEFAULT_LANGUAGE_SAVED, value); }

// True until false is stored once, because the absent key reads as 0. Nothing here clears it on
// reading; the caller has to set it.
bool Preferences::IsAppOpenedFirstTime() { return ReadInvertedFlag(IS_APP_OPENED_FIRST_TIME); }
void Preferences::SetIsAppOpenedFirstTime(bool value) { WriteInvertedFlag(IS_APP_OPENED_FIRST_TIME, value); }

// The entry holds 1 when music is off, so SetIsMusicOn(false) writes 1 and a store without the key
// reads as on. Sound below works the same way.
bool Preferences::IsMusicOn() { return ReadInvertedFlag(MUSIC_STATE); }
void Preferences::SetIsMusicOn(bool value) { WriteInvertedFlag(MUSIC_STATE, value); }

bool Preferences::IsSoundOn() { return ReadInvertedFlag(SOUND_STATE); }
void Preferences::SetIsSoundOn(bool value) { WriteInvertedFlag(SOUND_STATE, value); }

// The counters below are stored exactly as given, with no range check and no adding. To count one
// more, the caller reads the value, adds one and writes the total back.
int Preferences::FoundWordsCounter() { return ReadInt(FOUND_WORD_COUNTER); }
void Preferences::SetFoundWordsCounter(int value) { WriteInt(FOUND_WORD_COUNTER, value); }

int Preferences::BonusWordsFoundCounter() { return ReadInt(BONUS_WORDS_FOUND_COUNTER); }
void Preferences::SetBonusWordsFoundCounter(int value) { WriteInt(BONUS_WORDS_FOUND_COUNTER, value); }

int Preferences::PowerupUseCounter() { return ReadInt(POWERUPS_USE_COUNTER); }
void Preferences::SetPowerupUseCounter(int value) { WriteInt(POWERUPS_USE_COUNTER, value); }

// Not the same number as FireworksUsedCount below: this one lives under FIREWORKS_USE_COUNTER, the
// other under FIREWORKS_USED_KEY, and setting one does not change the other.
int Preferences::FireworksUseCounter() { return ReadInt(FIREWORKS_USE_COUNTER); }
void Preferences::SetFireworksUseCounter(int value) { WriteInt(FIREWORKS_USE_COUNTER, value); }

// Neither this key nor LEVEL_OF_MAX_STREAK is in signOutKeys, so both values outlast a sign-out
// although the running chapter streak flags are cleared.
int Preferences::MaxStreakNumber() { return ReadInt(MAX_STREAK_NUM); }
void Preferences::SetMaxStreakNumber(int value) { WriteInt(MAX_STREAK_NUM, value); }

int Preferences::LevelOfMaxStreak() { return ReadInt(LEVEL_OF_MAX_STREAK); }
void Preferences::SetLevelOfMaxStreak(int value) { WriteInt(LEVEL_OF_MAX_STREAK, value); }

int Preferences::HintUsedCount() { return ReadInt(HINT_USED_KEY); }
void Preferences::SetHintUsedCount(int value) { WriteInt(HINT_USED_KEY, value); }

int Preferences::HintPurchasedCount() { return ReadInt(HINT_PURCHASED_KEY); }
void Preferences::SetHintPurchasedCount(int value) { WriteInt(HINT_PURCHASED_KEY, value); }

int Preferences::BullseyeUsedCount() { return ReadInt(BULLSEYE_USED_KEY); }
void Preferences::SetBullseyeUsedCount(int value) { WriteInt(BULLSEYE_USED_KEY, value); }

int Preferences::BullseyePurchasedCount() { return ReadInt(BULLSEYE_PURCHASED_KEY); }
void Preferences::SetBullseyePurchasedCount(int value) { WriteInt(BULLSEYE_PURCHASED_KEY, value); }

int Preferences::FireworksUsedCount() { return ReadInt(FIREWORKS_USED_KEY); }
void Preferences::SetFireworksUsedCount(int value) { WriteInt(FIREWORKS_USED_KEY, value); }

int Preferences::FireworksPurchasedCount() { return ReadInt(FIREWORKS_PURCHASED_KEY); }
void Preferences::SetFireworksPurchasedCount(int value) { WriteInt(FIREWORKS_PURCHASED_KEY, value); }

int Preferences::LastDailyRewardCount() { return ReadInt(LAST_DAILY_REWARD_COUNT); }
void Preferences::SetLastDailyRewardCount(int value) { WriteInt(LAST_DAILY_REWARD_COUNT, value); }

int Preferences::DailyRewardStreakNum() { return ReadInt(DAILY_REWARD_STREAK_NUM); }
void Preferences::SetDailyRewardStreakNum(int value) { WriteInt(DAILY_REWARD_STREAK_NUM, value); }

int Preferences::RateUsShownCounter() { return ReadInt(RATEUS_SHOWN_COUNTER); }
void Preferences::SetRateUsShownCounter(int value) { WriteInt(RATEUS_SHOWN_COUNTER, value); }

int Preferences::LastSessionVersion() { return ReadInt(LAST_SESSION_VERSION); }
void Preferences::SetLastSessionVersion(int value) { WriteInt(LAST_SESSION_VERSION, value); }

// An absent progress and a stored empty one both read as empty text; HavePreferences tells them
// apart.
std::string Preferences::GameProgress() { return ReadText(GAME_PROGRESS, ""); }
void Preferences::SetGameProgress(std::string_view value) { WriteText(GAME_PROGRESS, value); }

std::string Preferences::ExtraWordsList() { return ReadText(EXTRA_WORDS_LIST, ""); }
void Preferences::SetExtraWordsList(std::string_view value) { WriteText(EXTRA_WORDS_LIST, value); }

// Handled as plain text without ParseUnlockState, so an unknown name is returned unchanged and
// without a warning. Only an absent key or a missing store gives "Lock".
std::string Preferences::ExtraWordUnlockState() { return ReadText(EXTRA_WORD_UNLOCK_KEY, "Lock"); }
void Preferences::SetExtraWordUnlockState(std::string_view value) { WriteText(EXTRA_WORD_UNLOCK_KEY, value); }

// Empty text means that no start time was stored, so callers should test for it before reading the
// result as a date.
std::string Preferences::InterstitialTimerStartTime() { return ReadText(INTERSTITIAL_TIMER_START_TIME, ""); }
void Preferences::SetInterstitialTimerStartTime(std::string_view value) { WriteText(INTERSTITIAL_TIMER_START_TIME, value); }

std::string Preferences::ForegroundedFromScreen() { return ReadText(FOREGROUNDED_FROM, ""); }
void Preferences::SetForegroundedFromScreen(std::string_view value) { WriteText(FOREGROUNDED_FROM, value); }

// The setter writes the text of UnlockStateName and the getter reads it with ParseUnlockState, so
// the two must agree on each name, or a saved state would read back as Lock. The other three
// powerups follow the same pattern.
UnlockState Preferences::HintUnlockState() { return ReadUnlockState(HINT_UNLOCK_KEY); }
void Preferences::SetHintUnlockState(UnlockState value) { WriteText(HINT_UNLOCK_KEY, UnlockStateName(value)); }

UnlockState Preferences::ShuffleUnlockState() { return ReadUnlockState(SHUFFLE_UNLOCK_KEY); }
void Preferences::SetShuffleUnlockState(UnlockState value) { WriteText(SHUFFLE_UNLOCK_KEY, UnlockStateName(value)); }

UnlockState Preferences::BullsEyeUnlockState() { return ReadUnlockState(BULLSEYE_UNLOCK_KEY); }
void Preferences::SetBullsEyeUnlockState(UnlockState value) { WriteText(BULLSEYE_UNLOCK_KEY, UnlockStateName(value)); }

UnlockState Preferences::FireworksUnlockState() { return ReadUnlockState(FIREWORKS_UNLOCK_KEY); }
void Preferences::SetFireworksUnlockState(UnlockState value) { WriteText(FIREWORKS_UNLOCK_KEY, UnlockStateName(value)); }

std::optional<std::string> Preferences::GameProgressOfAnotherType() {
    const engine::SettingsStore* store = Store();
    // HasKey is asked before HoldsText so that an absent entry is not mistaken for one of another
    // type. Only a progress that is present and not text goes on to TextForm.
    if (store == nullptr || !store->HasKey(GAME_PROGRESS) || store->HoldsText(GAME_PROGRESS)) {
        return std::nullopt;
    }
    return store->TextForm(GAME_PROGRESS);
}

// The resulting key equals GAME_PROGRESS_BACKUP only because BackUpRecord appends "_BACKUP" to the
// record key, so that suffix and the constant have to change together.
std::string Preferences::BackUpGameProgress(std::string_view text) {
    return BackUpRecord(GAME_PROGRESS, text);
}

std::string Preferences::BackUpRecord(std::string_view recordKey, std::string_view text) {
    engine::SettingsStore* store = Store();
    if (store == nullptr) {
        // An empty key tells the caller that no copy was made.
        return {};
    }
    const std::string first = std::string(recordKey) + "_BACKUP";
    std::string key = first;
    // Stops at the first key that is free or already holds this very text. If
    // "GAME_PROGRESS_BACKUP" holds other text, "GAME_PROGRESS_BACKUP_2" is tried next, then "_3".
    // Older copies are therefore not overwritten, and backing up the same text repeatedly does not
    // pile up keys.
    for (int copy = 2; store->HasKey(key) && store->GetString(key) != text; ++copy) {
        key = first + "_" + std::to_string(copy);
    }
    store->SetString(key, text);
    store->Save();
    return key;
}

// The raw text is logged before parsing, so a record that then fails to parse can still be seen in
// the log.
PowerupCollectionData Preferences::PowerupDBData() {
    Debugger::Log("[Powerup]:Pref:" + ReadText(POWERUP_DB_DATA, ""));
    return GetRecord<PowerupCollectionData>(POWERUP_DB_DATA);
}
void Preferences::SetPowerupDBData(const PowerupCollectionData& value) { SetRecord(POWERUP_DB_DATA, value); }

// GetRecord gives a default CoinsData when the entry is absent, is not a JSON object or makes
// from_json throw a JSON exception. Copying the old text aside is not part of this path.
CoinsData Preferences::OtherCoinsData() { return GetRecord<CoinsData>(OTHER_COINS_DATA); }
void Preferences::SetOtherCoinsData(const CoinsData& value) { SetRecord(OTHER_COINS_DATA, value); }

std::string Preferences::RewardedTimerStartTime() { return ReadText(REWARDED_TIMER_START_TIME, ""); }
void Preferences::SetRewardedTimerStartTime(std::string_view value) {
    Debugger::Log("REWARDED_TIMER_START_TIME :" + std::string(value));
    WriteText(REWARDED_TIMER_START_TIME, value);
}

int Preferences::RewardedWatchCounter() { return ReadInt(REWARDED_WATCH_COUNTER); }
void Preferences::SetRewardedWatchCounter(int value) {
    Debugger::Log("SETTING:REWARDED_WATCH_COUNTER-to:" + std::to_string(value));
    WriteInt(REWARDED_WATCH_COUNTER, value);
}

// The current time is only returned, not stored, so until a date is set each call gives a later
// one. Signing out deletes the key and brings this back.
std::string Preferences::LastDailyRewardDate() {
    if (!HasKey(LAST_DAILY_REWARD_DATE)) {
        return engine::DateText::Format(engine::CalendarClock::Now());
    }
    return ReadText(LAST_DAILY_REWARD_DATE, "");
}
void Preferences::SetLastDailyRewardDate(std::string_view value) { WriteText(LAST_DAILY_REWARD_DATE, value); }

std::string Preferences::FirebaseUserID() { return ReadText(FIREBASE_USER_ID, ""); }
void Preferences::SetFirebaseUserID(std::string_view value) {
    // Only the masked form goes to the log, while the store gets the whole id because
    // FirebaseUserID has to return it.
    Debugger::Log("FIREBASE_USER_ID-" + engine::IdentifierMask::Masked(value));
    WriteText(FIREBASE_USER_ID, value);
}

bool Preferences::HasAutoLoginEnabled() { return ReadFlag(HAS_AUTO_LOGIN_ENABLED); }
// DeleteAll does not touch this key, so signing out leaves the choice as it was unless the caller
// changes it here.
void Preferences::SetHasAutoLoginEnabled(bool value) {
    WriteFlag(HAS_AUTO_LOGIN_ENABLED, value);
    if (engine::SettingsStore* store = Store()) {
        store->Save();
    }
}

int Preferences::GetLastNotificationIndex() { return ReadInt(LAST_NOTIFICATION_INDEX); }
void Preferences::SetLastNotificationIndex(int value) { WriteInt(LAST_NOTIFICATION_INDEX, value); }

// Names are compared exactly: a stored "Russian" matches its row, but "russian" would be reported
// and read as English. An absent key gives English without a warning.
LanguageType Preferences::GameLanguage() {
    if (!HasKey(GAME_LANGUAGE)) {
        return LanguageType::English;
    }
    const std::string text = ReadText(GAME_LANGUAGE, "");
    for (const auto& [language, name] : languageNames) {
        if (name == text) {
            return language;
        }
    }
    ReportUnknownName(GAME_LANGUAGE, text, "English");
    return LanguageType::English;
}
// A value without a row in languageNames writes nothing and the previous name stays, so this
// setter stores only names that GameLanguage can read back.
void Preferences::SetGameLanguage(LanguageType value) {
    for (const auto& [language, name] : languageNames) {
        if (language == value) {
            WriteText(GAME_LANGUAGE, name);
            return;
        }
    }
}

// Each achievement has its own entry, the prefix followed by the id: "first" is stored as
// "ACHIEVEMENT_UNLOCKED_first". The check below must build the key in the same way.
void Preferences::UnlockAchievment(std::string_view id) { WriteInt(std::string(ACHIEVMENT_UNLOCKED) + std::string(id), 1); }
bool Preferences::IsAchievementUnlocked(std::string_view id) {
    return ReadInt(std::string(ACHIEVMENT_UNLOCKED) + std::string(id)) == 1;
}

// One entry per level: level 12 uses "MYSTER_GIFT_CLAIMED_12". Claims already stored are found by
// this exact prefix, so its spelling has to stay.
void Preferences::ClaimMysteryGift(int levelNumber) {
    WriteInt(std::string(MYSTERY_GIFT_CLAIMED) + std::to_string(levelNumber), 1);
}
bool Preferences::HasMysteryGiftClaimed(int levelNumber) {
    return ReadInt(std::string(MYSTERY_GIFT_CLAIMED) + std::to_string(levelNumber)) == 1;
}
// Deleting the entry makes HasMysteryGiftClaimed read the default 0, the same answer as for a
// level never claimed, and leaves no unused key behind.
void Preferences::ResetMysteryGift(int levelNumber) {
    if (engine::SettingsStore* store = Store()) {
        store->DeleteKey(std::string(MYSTERY_GIFT_CLAIMED) + std::to_string(levelNumber));
    }
}

// An index that was never stored gives 0, so 0 cannot be told from a missing id.
int Preferences::GetNotificationId(int index) { return ReadInt(std::string(NOTIFICATION_ID) + std::to_string(index)); }
void Preferences::SetNotificationId(int index, int value) {
    WriteInt(std::string(NOTIFICATION_ID) + std::to_string(index), value);
}

std::string Preferences::RemoteConfigCacheKey(std::string_view key) {
    // The prefix already ends in an underscore and another is added, so the key "speed" becomes
    // "R_C__speed". Reading and writing both go through here, which keeps them on the same entry.
    return std::string(REMOTE_CONFIG_KEY) + "_" + std::string(key);
}
// The default is only returned and not cached, so a later call may pass a different one and get it
// back.
std::string Preferences::GetDefaultConfigValue(std::string_view key, std::string_view defaultText) {
    return ReadText(RemoteConfigCacheKey(key), defaultText);
}
void Preferences::SetDefaultConfigValue(std::string_view key, std::string_view value) {
    WriteText(RemoteConfigCacheKey(key), value);
}

// Both test presence, not value. After DeleteAll, HavePreferences is false because the progress
// key is cleared, while HasPrefs keeps its answer because the tutorial key is not in the list.
bool Preferences::HasPrefs() { return HasKey(TUTORIAL_FINISHED_KEY); }
bool Preferences::HavePreferences() { return HasKey(GAME_PROGRESS); }

void Preferences::DeleteAll() {
    engine::SettingsStore* store = Store();
    if (store == nullptr) {
        return;
    }
    // Only the fixed keys in signOutKeys are visited, so entries with built names, such as
    // achievements and mystery gifts, stay. A new key that must go at sign-out needs adding there
    // with the array size raised to match; a size set too high would add empty keys to this loop.
    for (const std::string_view key : signOutKeys) {
        store->DeleteKey(key);
    }
}

// Takes the full stored key. For a prefixed entry the caller must pass prefix and id together, or
// RemoteConfigCacheKey's result for a cached remote value.
void Preferences::DeleteKey(std::string_view key) {
    if (engine::SettingsStore* store = Store()) {
        store->DeleteKey(key);
    }
}

// Nothing comes back both for an absent key, quietly, and for an unreadable one, with a warning. A
// caller that must treat them differently has to test the key first.
std::optional<nlohmann::json> Preferences::ReadRecordNode(std::string_view key) {
    if (!HasKey(key)) {
        return std::nullopt;
    }
    const std::string text = ReadText(key, "");
    nlohmann::json node = engine::JsonText::ParseOrDiscarded(text);
    // Text such as [1,2] is valid JSON but is refused too, because the records read through here
    // are stored as objects with named fields.
    if (node.is_discarded() || !node.is_object()) {
        ReportUnreadableRecord(key, "not a JSON object");
        return std::nullopt;
    }
    return node;
}

// Lets the SetRecord template in the header reach WriteText, which is visible only inside this
// source file.
void Preferences::WriteRecordText(std::string_view key, const std::string& text) { WriteText(key, text); }

// A member because the GetRecord template in the header calls it as well. It only logs; the
// unreadable text stays in the store until something writes that key.
void Preferences::ReportUnreadableRecord(std::string_view key, std::string_view what) {
    engine::Log::Warning("[Preferences] \"" + std::string(key) + "\" cannot be read (" + std::string(what) +
                         "); reading a fresh record");
}

} // namespace PTQ
