// The settings the game reads back: any key may hold an integer, a float or any text (an older
// build, a damaged store), and every reader of the preferences must cope. What is written must
// also come back the same after a save and a restart.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <fuzzer/FuzzedDataProvider.h>
#include "engine/core/DateText.h"
#include "engine/core/ValueText.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Preferences.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

using PTQ::Preferences;

// The order ties each key to its value: values[i] belongs to kKeys[i]. Keys must be distinct, or
// the later value would overwrite the earlier one and CheckKept would abort. The last four are
// whole keys ending in the coins_per_level, 3, 0 and first that ReadPreferences passes, so change
// both together.
constexpr std::string_view kKeys[] = {
    Preferences::TUTORIAL_FINISHED_KEY, Preferences::GAME_PROGRESS, Preferences::GAME_PROGRESS_BACKUP,
    Preferences::EXTRA_WORDS_LIST, Preferences::HINT_UNLOCK_KEY, Preferences::EXTRA_WORD_UNLOCK_KEY,
    Preferences::POWERUP_DB_DATA, Preferences::OTHER_COINS_DATA, Preferences::INTERSTITIAL_TIMER_START_TIME,
    Preferences::REWARDED_TIMER_START_TIME, Preferences::CHALLENGE_DB_DATA, Preferences::LAST_DAILY_REWARD_DATE,
    Preferences::GAME_LANGUAGE, Preferences::DEFAULT_LANGUAGE_SAVED, Preferences::MUSIC_STATE,
    Preferences::FIREBASE_USER_ID, Preferences::FOREGROUNDED_FROM, Preferences::LAST_SESSION_VERSION,
    "R_C__coins_per_level", "MYSTER_GIFT_CLAIMED_3", "NOTIFICATION_ID_0", "ACHIEVEMENT_UNLOCKED_first"};

using Value = std::variant<int, float, std::string>;

// Once the input runs out, the range call returns its minimum, 0, and the integer call returns the
// smallest int. A short input therefore still gives every key a value.
Value Pick(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return input.ConsumeIntegral<int>();
    case 1:
        return input.ConsumeFloatingPoint<float>();
    default:
        return input.ConsumeRandomLengthString(4096);
    }
}

void Store(engine::SettingsStore& store, std::string_view key, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(key, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Integers and texts come back as written; the store's text form of each reads without fault.
void CheckKept(const engine::SettingsStore& store, std::string_view key, const Value& value) {
    // The fallback is the stored number's complement, which can never equal it. For a stored 7 the
    // fallback is -8, so a lost key cannot pass for a kept one.
    if (const int* number = std::get_if<int>(&value); number != nullptr && store.GetInt(key, ~*number) != *number) {
        std::abort();
    }
    if (const std::string* text = std::get_if<std::string>(&value); text != nullptr && store.GetString(key) != *text) {
        std::abort();
    }
    // The text form goes to every parser whatever type was stored, so a date parser also sees
    // plain numbers and arbitrary text.
    if (const std::optional<std::string> form = store.TextForm(key)) {
        engine::ValueText::ParseInt(*form);
        engine::ValueText::ParseBool(*form);
        engine::DateText::Parse(*form);
    }
    store.HoldsText(key);
    store.GetFloat(key);
}

// Reads from whichever store is current, so it must be called between SetCurrent(&store) and
// SetCurrent(nullptr). The results are dropped; only getting through the calls matters.
void ReadPreferences() {
    Preferences::IsTutorialCompleted();
    Preferences::GameProgress();
    Preferences::GameProgressOfAnotherType();
    Preferences::ExtraWordsList();
    Preferences::HintUnlockState();
    Preferences::ExtraWordUnlockState();
    Preferences::PowerupDBData();
    Preferences::OtherCoinsData();
    engine::DateText::Parse(Preferences::InterstitialTimerStartTime());
    engine::DateText::Parse(Preferences::RewardedTimerStartTime());
    engine::DateText::Parse(Preferences::LastDailyRewardDate());
    Preferences::GameLanguage();
    Preferences::HasLanguageSelected();
    Preferences::IsMusicOn();
    Preferences::FirebaseUserID();
    Preferences::ForegroundedFromScreen();
    Preferences::LastSessionVersion();
    engine::ValueText::ParseInt(Preferences::GetDefaultConfigValue("coins_per_level", "10"));
    Preferences::HasMysteryGiftClaimed(3);
    Preferences::GetNotificationId(0);
    Preferences::IsAchievementUnlocked("first");
    Preferences::HasPrefs();
    Preferences::HavePreferences();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    FuzzedDataProvider input(data, size);
    const std::filesystem::path file = scratch.Fresh("settings") / "settings.db";

    // Kept outside the block so that the written values outlive the first store and can be
    // compared with what the second one reads.
    std::vector<Value> values;
    {
        engine::SettingsStore store(file);
        engine::SettingsStore::SetCurrent(&store);
        for (std::string_view key : kKeys) {
            values.push_back(Pick(input));
            Store(store, key, values.back());
        }
        // The readers run before the save, so one that changed a stored integer or text under
        // these keys would make CheckKept abort later.
        ReadPreferences();
        store.Save();
        // Cleared before the closing brace destroys the store, so the current pointer never
        // dangles. The block also closes the first store before the second opens the same file.
        engine::SettingsStore::SetCurrent(nullptr);
    }
    engine::SettingsStore restarted(file);
    engine::SettingsStore::SetCurrent(&restarted);
    for (std::size_t i = 0; i < values.size(); ++i) {
        CheckKept(restarted, kKeys[i], values[i]);
    }
    ReadPreferences();
    engine::SettingsStore::SetCurrent(nullptr);
    return 0;
}
