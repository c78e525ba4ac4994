/*
 * Turns the controller's counters and per-level progress into JSON and back, in two forms: the
 * section that Save builds and ParseSaveData reads, and the wider record that GetCurrentData
 * builds on top of Save and ApplyData reads, which adds values kept in Preferences. Reading goes
 * through tolerant helpers that accept numbers, texts and records stored as JSON text. Active
 * levels hold raw pointers into levelSaveDatas, so code that clears or erases its entries must
 * call RebindActiveProgress before those pointers are used again. Resetting all progress and
 * pruning progress of unknown levels follow the same rule.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_set>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/ValueText.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/JsonRecordWriter.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/save/SaveManager.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/ui/BannerService.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";

void Warn(std::string_view line) {
    engine::Log::Warning(std::string(kTag) + std::string(line));
}

// The challenge statistics as stored, kept whole: the controller only carries them to and from
// the cloud form.
struct StoredChallengeRecord {
    // Starts as an empty object, so a record that was never filled is written as {} and not as
    // null.
    nlohmann::json node = nlohmann::json::object();
};

// nlohmann finds this function and to_json by argument-dependent lookup, so both must stay in the
// namespace of the record.
void from_json(const nlohmann::json& json, StoredChallengeRecord& record) {
    record.node = json;
}

void to_json(nlohmann::ordered_json& json, const StoredChallengeRecord& record) {
    // The node is a key-sorted json and the output an ordered_json, a different type; going
    // through text converts the whole tree, with the keys in sorted order.
    json = nlohmann::ordered_json::parse(record.node.dump());
}

// A member's text form: texts as they are, anything else as JSON; empty when absent.
std::string MemberText(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object()) {
        return {};
    }
    const auto member = node.find(key);
    if (member == node.end()) {
        return {};
    }
    if (member->is_string()) {
        return member->get<std::string>();
    }
    // Cloud stores may hand whole numbers back as 250.0; they still mean 250.
    if (member->is_number_float()) {
        // 4.0 gives "4", while 2.5 and whole values beyond the int range fall through to dump. The
        // range test must come before the cast, which is undefined for infinity or a double too
        // large for long long.
        const double value = member->get<double>();
        if (std::trunc(value) == value && std::abs(value) <= std::numeric_limits<int>::max()) {
            return std::to_string(static_cast<long long>(value));
        }
    }
    // A bool becomes "true" or "false", an object its full text, and a JSON null the text "null",
    // which ApplyData compares against.
    return member->dump();
}

// The number 12, the text "12" and 12.0 all reach the parser as the same text. An absent member
// reaches it as empty text, so the parser decides what a missing counter is worth.
int ReadInt(const nlohmann::json& node, std::string_view key) {
    return engine::ValueText::ParseInt(MemberText(node, key));
}

bool ReadBool(const nlohmann::json& node, std::string_view key) {
    return engine::ValueText::ParseBool(MemberText(node, key));
}

// A member that carries a record either as JSON or as the JSON text of it; none when absent or
// when the text is not JSON.
std::optional<nlohmann::json> ReadRecordMember(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object()) {
        return std::nullopt;
    }
    const auto member = node.find(key);
    if (member == node.end()) {
        return std::nullopt;
    }
    // A JSON null also comes back as a value here, not as none, so a caller that needs an object
    // or a list has to check the type itself.
    if (!member->is_string()) {
        return *member;
    }
    // The false argument turns exceptions off: bad text yields a discarded value instead of a
    // throw.
    nlohmann::json parsed = nlohmann::json::parse(member->get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

// Each entry is {"id": text, "data": progress}; entries without a text id are left out.
void ReadLevelEntries(const nlohmann::json& levels,
                      const std::function<void(const std::string&, LevelSaveData)>& keep) {
    if (!levels.is_array()) {
        Warn("the saved level progress is not a list; none is read");
        return;
    }
    for (const nlohmann::json& entry : levels) {
        // Each contains test guards the operator[] after it, because on a const json a missing key
        // is undefined behavior, not an insertion.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            Warn("a saved level entry without an id is left out: " + entry.dump());
            continue;
        }
        const nlohmann::json data = entry.contains("data") ? entry["data"] : nlohmann::json::object();
        // An entry without data is still handed on, built from an empty object. The callbacks
        // passed in here use insert_or_assign, so of two kept entries with the same id the later
        // one wins.
        keep(entry["id"].get<std::string>(), LevelSaveData(data));
    }
}

} // namespace

// Until the tutorial is completed the result is a JSON null unless shouldIgnore is set, so a
// caller has to be ready for null as well as for an object.
nlohmann::ordered_json GameController::Save(bool shouldIgnore) {
    if (!Preferences::IsTutorialCompleted() && !shouldIgnore) {
        return nullptr;
    }
    Note("[Save Called]");
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& [id, progress] : levelSaveDatas) {
        // Challenge levels are played once; their progress never outlives the session.
        if (IsChallengeLevelId(id)) {
            continue;
        }
        nlohmann::ordered_json data = progress.Save();
        Note("[Saving]:leveljson:" + id + ":data:" + JsonRecordWriter::ConvertToJsonString(data));
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["id"] = id;
        entry["data"] = std::move(data);
        levels.push_back(std::move(entry));
    }
    // A side effect of building the section: the extra words go to Preferences and are not part of
    // the returned JSON.
    StoreExtraWordsList();

    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    // ParseSaveData uses this number to choose how to read the levels. The member names below must
    // match those read there and in ApplyData.
    section["version"] = SaveVersion;
    section["levels"] = std::move(levels);
    section["coins"] = coins;
    section["intelligence"] = gamePoints;
    section["last_completed_level_number"] = lastCompletedLevelNumber;
    section["bullseye_count"] = bullseyeCount;
    section["fireworks_count"] = fireworksCount;
    section["hintCount"] = hintCount;
    return section;
}

void GameController::StoreExtraWordsList() {
    Note(fmt::format("extraWordsList:{}", extraWordsData.words.size()));
    nlohmann::ordered_json words;
    to_json(words, extraWordsData);
    Preferences::SetExtraWordsList(JsonRecordWriter::ConvertToJsonString(words));
}

bool GameController::IsChallengeLevelId(const std::string& id) const {
    const std::vector<LevelData>& levels = catalogue.challengePack.LevelDatas();
    return std::any_of(levels.begin(), levels.end(), [&](const LevelData& level) { return level.Id() == id; });
}

// Returns true only when a record was read; in every false case levelSaveDatas is left empty.
bool GameController::LoadSave() {
    levelSaveDatas.clear();
    // Clearing destroyed the entries that the active levels point to. With the container empty,
    // this sets those pointers to null.
    RebindActiveProgress();
    SaveManager* manager = SaveManager::Instance();
    if (manager == nullptr) {
        Warn("no save manager to read the progress from; starting empty");
        return false;
    }
    const std::optional<nlohmann::json> node = manager->LoadSave(*this);
    if (!node) {
        return false;
    }
    if (!node->is_object()) {
        // The next save would replace it: keep the record the player had.
        const std::string key = Preferences::BackUpGameProgress(Preferences::GameProgress());
        Warn("the saved progress \"" + saveFileName + "\" cannot be read; it is kept under \"" + key +
             "\" and play starts empty");
        return false;
    }
    ParseSaveData(*node);
    Note("LoadingCompleted:::" + node->dump());
    return true;
}

// Expects an object, which LoadSave has checked. The counters are read before the levels, so a
// record without a level list still restores them.
void GameController::ParseSaveData(const nlohmann::json& node) {
    gamePoints = ReadInt(node, "intelligence");
    coins = ReadInt(node, "coins");
    lastCompletedLevelNumber = ReadInt(node, "last_completed_level_number");
    bullseyeCount = ReadInt(node, "bullseye_count");
    fireworksCount = ReadInt(node, "fireworks_count");
    hintCount = ReadInt(node, "hintCount");
    const int version = ReadInt(node, "version");

    const auto levels = node.find("levels");
    if (levels == node.end()) {
        return;
    }
    // Any other number, including whatever a missing version parses to, takes the older path
    // below.
    if (version == SaveVersion) {
        ReadLevelEntries(*levels, [this](const std::string& id, LevelSaveData progress) {
            levelSaveDatas.insert_or_assign(id, std::move(progress));
        });
        return;
    }
    // Older records marked completed levels inside their progress instead of counting them.
    std::unordered_set<std::string> completedIds;
    // Completed marks are collected from the raw JSON in a pass of their own, because the next
    // pass drops entries whose progress has not changed. A completed level counts even if its
    // entry is then dropped.
    if (levels->is_array()) {
        for (const nlohmann::json& entry : *levels) {
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
                ReadBool(entry.contains("data") ? entry["data"] : nlohmann::json(), "completed")) {
                completedIds.insert(entry["id"].get<std::string>());
            }
        }
    }
    ReadLevelEntries(*levels, [this](const std::string& id, LevelSaveData progress) {
        if (progress.HasChanged()) {
            levelSaveDatas.insert_or_assign(id, std::move(progress));
        }
    });
    // Without marks, the number read from the record stays. If "a" and "c" are marked and the
    // catalogue lists them in that order as levels 1 and 3, the result is 3.
    if (!completedIds.empty()) {
        lastCompletedLevelNumber = FindLastCompletedLevelNumber(completedIds);
    }
}

int GameController::FindLastCompletedLevelNumber(const std::unordered_set<std::string>& completedIds) const {
    // The last match in pack and level order wins, not the highest number, and unmarked levels
    // before it do not matter. Ids the catalogue lacks are ignored, so 0 comes back when none
    // match.
    int last = 0;
    for (const PackInfo& pack : catalogue.packInfos) {
        for (const LevelData& level : pack.LevelDatas()) {
            if (completedIds.contains(level.Id())) {
                last = level.GameLevelNumber();
            }
        }
    }
    return last;
}

std::optional<nlohmann::ordered_json> GameController::GetCurrentData(bool shouldIgnore) {
    if (!Preferences::IsTutorialCompleted() && !shouldIgnore) {
        return std::nullopt;
    }
    StoreExtraWordsList();
    // Save makes the same tutorial test with the same flag, so past the check above it returns an
    // object and the members below can be added to it.
    nlohmann::ordered_json data = Save(shouldIgnore);
    data["adsRemoved"] = Preferences::HasAdsRemoved();
    data["tc"] = Preferences::IsTutorialCompleted();
    data["hintLockState"] = GetUnlockNumber(Preferences::HintUnlockState());
    data["bullseyeLockState"] = GetUnlockNumber(Preferences::BullsEyeUnlockState());
    data["fireworksLockState"] = GetUnlockNumber(Preferences::FireworksUnlockState());
    data["rewardedTimerActive"] = Preferences::RewardedTimerActive();
    data["rewardedCooldownStartTime"] = Preferences::RewardedTimerStartTime();
    data["rewardedWatchLimit"] = Preferences::RewardedWatchCounter();
    data["hintUsedCount"] = Preferences::HintUsedCount();
    data["bullseyeUsedCount"] = Preferences::BullseyeUsedCount();
    data["fireworksUsedCount"] = Preferences::FireworksUsedCount();
    data["hintPurchasedCount"] = Preferences::HintPurchasedCount();
    data["bullseyePurchasedCount"] = Preferences::BullseyePurchasedCount();
    data["fireworksPurchasedCount"] = Preferences::FireworksPurchasedCount();
    data["coinsData"] = Preferences::OtherCoinsData().ToDictionary();
    nlohmann::ordered_json challenge;
    // Goes in as a nested object; on the way back ReadRecordMember accepts either that or its JSON
    // text.
    to_json(challenge, Preferences::GetRecord<StoredChallengeRecord>(Preferences::CHALLENGE_DB_DATA));
    data["challengeData"] = std::move(challenge);
    data["maxStreak"] = Preferences::MaxStreakNumber();
    data["maxStreakLevel"] = Preferences::LevelOfMaxStreak();
    return data;
}

// Replaces local values instead of merging: a counter missing from the record is overwritten with
// the parser's result for empty text. Data that is not an object is refused before anything
// changes.
void GameController::ApplyData(const nlohmann::json& data) {
    if (!data.is_object()) {
        Warn("the progress to apply is not a record; the local progress stays: " + data.dump());
        return;
    }
    // From here on Save and GetCurrentData give a result even without shouldIgnore.
    Preferences::SetIsTutorialCompleted(true);
    gamePoints = ReadInt(data, "intelligence");
    coins = ReadInt(data, "coins");
    lastCompletedLevelNumber = ReadInt(data, "last_completed_level_number");
    bullseyeCount = ReadInt(data, "bullseye_count");
    fireworksCount = ReadInt(data, "fireworks_count");
    hintCount = ReadInt(data, "hintCount");
    const int bullseyeLock = ReadInt(data, "bullseyeLockState");
    const int hintLock = ReadInt(data, "hintLockState");
    const int fireworksLock = ReadInt(data, "fireworksLockState");

    Preferences::SetHasAdsRemoved(ReadBool(data, "adsRemoved"));
    Preferences::SetRewardedTimerActive(ReadBool(data, "rewardedTimerActive"));
    Preferences::SetRewardedTimerStartTime(MemberText(data, "rewardedCooldownStartTime"));
    Preferences::SetRewardedWatchCounter(ReadInt(data, "rewardedWatchLimit"));
    Preferences::SetHintUsedCount(ReadInt(data, "hintUsedCount"));
    Preferences::SetBullseyeUsedCount(ReadInt(data, "bullseyeUsedCount"));
    Preferences::SetFireworksUsedCount(ReadInt(data, "fireworksUsedCount"));
    Preferences::SetHintPurchasedCount(ReadInt(data, "hintPurchasedCount"));
    Preferences::SetBullseyePurchasedCount(ReadInt(data, "bullseyePurchasedCount"));
    Preferences::SetFireworksPurchasedCount(ReadInt(data, "fireworksPurchasedCount"));

    const std::optional<nlohmann::json> coinsData = ReadRecordMember(data, "coinsData");
    // An absent or unparsable record replaces the stored coins data with a default one; the old
    // data does not stay.
    Preferences::SetOtherCoinsData(coinsData ? CoinsData(*coinsData) : CoinsData{});
    const std::optional<nlohmann::json> challengeData = ReadRecordMember(data, "challengeData");
    StoredChallengeRecord challenge;
    // Anything but an object leaves the empty default, which then overwrites the stored
    // statistics.
    if (challengeData && challengeData->is_object()) {
        challenge.node = *challengeData;
    }
    Preferences::SetRecord(Preferences::CHALLENGE_DB_DATA, challenge);

    Preferences::SetMaxStreakNumber(ReadInt(data, "maxStreak"));
    Preferences::SetLevelOfMaxStreak(ReadInt(data, "maxStreakLevel"));
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(coins);
    }

    Preferences::SetFireworksUnlockState(GetUnlockState(fireworksLock));
    Preferences::SetBullsEyeUnlockState(GetUnlockState(bullseyeLock));
    Preferences::SetHintUnlockState(GetUnlockState(hintLock));
    // GetCurrentData writes no shuffle member, so shuffle takes the hint's state.
    Preferences::SetShuffleUnlockState(GetUnlockState(hintLock));

    // There are three outcomes: no member clears the local levels, a null leaves them alone, and a
    // readable list replaces them. So the text "[]" empties the local progress, while "oops" keeps
    // it.
    if (!data.contains("levels")) {
        levelSaveDatas.clear();
    } else if (const std::string text = MemberText(data, "levels"); text != "null") {
        Note("jsonLevels:" + text);
        const std::optional<nlohmann::json> levels = ReadRecordMember(data, "levels");
        if (levels && levels->is_array()) {
            levelSaveDatas.clear();
            ReadLevelEntries(*levels, [this](const std::string& id, LevelSaveData progress) {
                levelSaveDatas.insert_or_assign(id, std::move(progress));
            });
        } else {
            // A garbled list must not wipe what the player has here.
            Warn("the level progress to apply cannot be read; the local level progress stays");
        }
    }
    // Has to precede the event, so that its listeners find pointers into the new entries and not
    // into cleared ones.
    RebindActiveProgress();
    GameEvents::ProgressFetched();
}

void GameController::DeleteEverything() {
    gamePoints = 0;
    coins = 0;
    lastCompletedLevelNumber = 0;
    bullseyeCount = 0;
    fireworksCount = 0;
    hintCount = 0;
    levelSaveDatas = {};
    // Done before the events below, whose handlers could otherwise follow pointers to erased
    // progress.
    RebindActiveProgress();
    GameConstants::GameplayCount = 0;
    GameEvents::ResetProgress();
    if (BannerService::IsInitialized()) {
        BannerService::SetBannerVisibility(false);
    } else {
        engine::Log::Info(std::string(kTag) + "no ad service; no banner to hide");
    }
    Note("Resetting progress:");
    // The flag suppresses the progress check for one reset: it is read here and cleared right
    // after, so the order of the two matters.
    if (!GameConstants::IsAccountDeleting) {
        GameEvents::StartCheckingProgress();
    }
    GameConstants::IsAccountDeleting = false;
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(0);
    }
    UpdateActivePackIndex();
}

void GameController::ChangeLastSavedLevel(int levelNumber) {
    lastCompletedLevelNumber = levelNumber;
    Save(false);
    UpdateActivePackIndex();
}

// These numbers are stored in the record from GetCurrentData, so changing one changes the meaning
// of records already made. GetUnlockState must stay its exact inverse.
int GameController::GetUnlockNumber(UnlockState state) {
    switch (state) {
    case UnlockState::Lock:
        return 0;
    case UnlockState::Normal:
        return 1;
    case UnlockState::Unlocked:
        return 2;
    default:
        return 3;
    }
}

UnlockState GameController::GetUnlockState(int number) {
    switch (number) {
    case 0:
        return UnlockState::Lock;
    case 1:
        return UnlockState::Normal;
    case 2:
        return UnlockState::Unlocked;
    // 3 comes back as Unused, and so does any number outside the mapping, such as -1 or 7.
    default:
        return UnlockState::Unused;
    }
}

engine::Routine GameController::ClearNonExistingProgressLevelData() {
    // Starts with every saved id and crosses off those found in the packs; what remains belongs to
    // no level there. It is a snapshot, so progress added under a new id while the routine runs is
    // not erased.
    std::vector<std::string> pending;
    for (const auto& entry : levelSaveDatas) {
        pending.push_back(entry.first);
    }
    // Indices, read again after every frame: a language change may rebuild the chapters meanwhile.
    for (std::size_t pack = 0; pack < catalogue.packInfos.size(); ++pack) {
        for (std::size_t level = 0; level < catalogue.packInfos[pack].LevelDatas().size(); ++level) {
            std::erase(pending, catalogue.packInfos[pack].LevelDatas()[level].Id());
            // Checking one level per frame spreads the work out: 300 levels take 300 frames.
            co_await engine::NextFrame();
            // The pack list may have shrunk during the frame. Leaving here keeps the inner loop's
            // condition from indexing a pack that is gone; a shorter level list is caught by that
            // condition itself.
            if (pack >= catalogue.packInfos.size()) {
                break;
            }
        }
    }
    // The level in play keeps its progress until it ends.
    const std::string inPlay =
        currentActiveLevel && currentActiveLevel->levelData != nullptr ? currentActiveLevel->levelData->Id() : "";
    // inPlay is read after the last waited frame, so it names the level in play now and not the
    // one from when the scan began.
    for (const std::string& id : pending) {
        if (id == inPlay) {
            continue;
        }
        if (levelSaveDatas.erase(id) > 0) {
            Note("[Pending]PendingLevelID not Found:" + id);
        }
    }
    // Only the current level was spared; the last played one may have lost its entry, and its
    // pointer then becomes null.
    RebindActiveProgress();
}

// levelSaveData points into levelSaveDatas and owns nothing. It becomes null when the level has no
// stored progress, so users must test it, as UpdateScoreAndStreak does. A level without level data
// is skipped and its pointer left as it was.
void GameController::RebindActiveProgress() {
    for (std::optional<ActiveLevel>* level : {&currentActiveLevel, &lastPlayedLevel}) {
        if (!*level || (*level)->levelData == nullptr) {
            continue;
        }
        const auto progress = levelSaveDatas.find((*level)->levelData->Id());
        (*level)->levelSaveData = progress == levelSaveDatas.end() ? nullptr : &progress->second;
    }
}

void GameController::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // Crediting comes first, so that Save reads the fields after any change it makes.
    CreditFinishedLevelBeforeSave();
    Save(false);
}

void GameController::BeforePauseSave() {
    CreditFinishedLevelBeforeSave();
}

} // namespace PTQ
