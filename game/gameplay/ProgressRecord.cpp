/*
 * Converts the game's progress to JSON and back. Save builds the local section and GetCurrentData
 * extends it with values from Preferences; LoadSave and ApplyData go the other way, sharing
 * ReadBalances and ReadLevelEntries. The state lives in the controller, its powerups and the
 * static Preferences, so what is read takes effect at once. Only the local path looks at the
 * record's version and converts older ones. A separate coroutine later removes progress whose
 * level is no longer in the packs.
 */
#include "game/gameplay/ProgressRecord.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <fmt/format.h>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "game/core/ActiveLevel.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/CloudFormValue.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/BonusWordList.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/CoinWallet.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Powerups.h"
#include "game/save/SaveManager.h"
#include "game/ui/BannerService.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";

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
    // Anything but text is taken as the record itself, JSON null included, so a result does not
    // promise an object or a list.
    if (!member->is_string()) {
        return *member;
    }
    // Text such as "[]" gives an empty list while broken text gives none, which lets ApplyData
    // tell "no levels" from "unreadable".
    nlohmann::json parsed = engine::JsonText::ParseOrDiscarded(member->get<std::string>());
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

// Each entry is {"id": text, "data": progress}; entries without a text id are left out.
void ReadLevelEntries(const nlohmann::json& levels,
                      const std::function<void(const std::string&, LevelSaveData)>& keep) {
    // A bad list or entry is logged and passed over instead of failing the whole load. Both the
    // local and the cloud path come through here; keep decides what is stored, and since the
    // callers use insert_or_assign, the later of two entries with the same id wins.
    if (!levels.is_array()) {
        engine::Log::Warning(std::string(kTag) + "the saved level progress is not a list; none is read");
        return;
    }
    for (const nlohmann::json& entry : levels) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            engine::Log::Warning(std::string(kTag) + "a saved level entry without an id is left out: " +
                                 engine::JsonText::Summary(entry));
            continue;
        }
        // An entry with an id but no data still reaches keep, with progress built from an empty
        // object.
        const nlohmann::json data = entry.contains("data") ? entry["data"] : nlohmann::json::object();
        keep(entry["id"].get<std::string>(), LevelSaveData(data));
    }
}

} // namespace

// The controller is held by reference and must outlive this object, also while
// ClearNonExistingProgressLevelData is suspended between frames.
ProgressRecord::ProgressRecord(GameController& controller) : controller(controller) {}

// The early return gives a JSON null, not an empty object, and skips the bonus word store. Past
// that point the call does more than build a value: it also stores the bonus words.
nlohmann::ordered_json ProgressRecord::Save(bool shouldIgnore) {
    if (!Preferences::IsTutorialCompleted() && !shouldIgnore) {
        return nullptr;
    }
    engine::Log::Debug(std::string(kTag) + "[Save Called]");
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // The map is sorted by id, so the entries come out in id order, not in playing order.
    for (const auto& [id, progress] : controller.LevelSaveDatas()) {
        // Challenge levels are played once; their progress never outlives the session.
        if (IsChallengeLevelId(id)) {
            continue;
        }
        nlohmann::ordered_json data = progress.Save();
        engine::Log::Debug(std::string(kTag) + "[Saving]:leveljson:" + id + ":data:" + engine::JsonText::Summary(data));
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["id"] = id;
        entry["data"] = std::move(data);
        levels.push_back(std::move(entry));
    }
    controller.BonusWords().Store();

    const Powerups& powerups = controller.PowerupStocks();
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    // The stamp that sends the record down the short path of ParseSaveData. The key names here
    // must match those in ReadBalances and ParseSaveData, or a value is written but not found
    // again at the next load.
    section["version"] = GameController::kSaveVersion;
    section["levels"] = std::move(levels);
    section["coins"] = controller.Coins();
    section["intelligence"] = controller.GamePoints();
    section["last_completed_level_number"] = controller.LastCompletedLevelNumber();
    section["bullseye_count"] = powerups.BullseyeCount();
    section["fireworks_count"] = powerups.FireworksCount();
    section["hintCount"] = powerups.HintCount();
    return section;
}

// Matches by id against the challenge pack as it is now. Save calls this for each progress entry,
// so the cost is entries times challenge levels.
bool ProgressRecord::IsChallengeLevelId(const std::string& id) const {
    const std::vector<LevelData>& levels = controller.ChallengePack().LevelDatas();
    return std::any_of(levels.begin(), levels.end(), [&](const LevelData& level) { return level.Id() == id; });
}

// True only when a record was read and applied. The level progress is emptied before anything can
// fail, so after false it is empty, while the balances keep the values they had.
bool ProgressRecord::LoadSave() {
    controller.LevelSaveDatas().clear();
    SaveManager* manager = SaveManager::Instance();
    if (manager == nullptr) {
        engine::Log::Warning(std::string(kTag) + "no save manager to read the progress from; starting empty");
        return false;
    }
    const std::optional<nlohmann::json> node = manager->LoadSave(controller);
    if (!node) {
        return false;
    }
    // This branch is for a record that was found but is not an object; one that is absent has
    // already returned above, without a backup.
    if (!node->is_object()) {
        // The next save would replace it: keep the record the player had.
        const std::string key = Preferences::BackUpGameProgress(Preferences::GameProgress());
        engine::Log::Warning(std::string(kTag) + "the saved progress \"" + controller.saveFileName +
                             "\" cannot be read; it is kept under \"" + key + "\" and play starts empty");
        return false;
    }
    ParseSaveData(*node);
    engine::Log::Debug(std::string(kTag) + "LoadingCompleted:::" + engine::JsonText::Summary(*node));
    return true;
}

// Serves the local record and the cloud form, which share these keys. SetStocks takes hints,
// fireworks, bullseyes: three ints in a row, so a swapped pair would compile and exchange the
// player's stocks.
void ProgressRecord::ReadBalances(const nlohmann::json& node) {
    controller.SetGamePoints(CloudFormValue::Int(node, "intelligence"));
    controller.SetCoins(CloudFormValue::Int(node, "coins"));
    controller.SetLastCompletedLevelNumber(CloudFormValue::Int(node, "last_completed_level_number"));
    controller.PowerupStocks().SetStocks(CloudFormValue::Int(node, "hintCount"), CloudFormValue::Int(node, "fireworks_count"),
                                         CloudFormValue::Int(node, "bullseye_count"));
}

// The balances go first because the older format may replace the last completed level number at
// the end. A record without "levels" still has its balances applied.
void ProgressRecord::ParseSaveData(const nlohmann::json& node) {
    ReadBalances(node);
    const int version = CloudFormValue::Int(node, "version");

    const auto levels = node.find("levels");
    if (levels == node.end()) {
        return;
    }
    std::map<std::string, LevelSaveData>& saves = controller.LevelSaveDatas();
    // A record of the current version has every entry with an id kept, and its stored level number
    // stands.
    if (version == GameController::kSaveVersion) {
        ReadLevelEntries(*levels, [&saves](const std::string& id, LevelSaveData progress) {
            saves.insert_or_assign(id, std::move(progress));
        });
        return;
    }
    // Older records marked completed levels inside their progress instead of counting them.
    std::unordered_set<std::string> completedIds;
    // A separate pass over the raw JSON gathers the completed marks, so a completed level counts
    // even when the next pass drops its progress. The list check is needed here because
    // ReadLevelEntries makes its own only afterwards.
    if (levels->is_array()) {
        for (const nlohmann::json& entry : *levels) {
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
                CloudFormValue::Flag(entry.contains("data") ? entry["data"] : nlohmann::json(), "completed")) {
                completedIds.insert(entry["id"].get<std::string>());
            }
        }
    }
    ReadLevelEntries(*levels, [&saves](const std::string& id, LevelSaveData progress) {
        // Unlike the current format, entries whose progress reports no change are not stored.
        if (progress.HasChanged()) {
            saves.insert_or_assign(id, std::move(progress));
        }
    });
    // With no completed marks at all, the number set by ReadBalances stays instead of being reset
    // to 0.
    if (!completedIds.empty()) {
        controller.SetLastCompletedLevelNumber(FindLastCompletedLevelNumber(completedIds));
    }
}

// The last match in pack order wins; it is neither a count nor a maximum. With levels numbered in
// order and 1, 2 and 5 completed, the result is 5, and the gap at 3 and 4 does not matter. Ids
// found in no pack are ignored, and 0 means none matched.
int ProgressRecord::FindLastCompletedLevelNumber(const std::unordered_set<std::string>& completedIds) const {
    int last = 0;
    for (const PackInfo& pack : std::as_const(controller).PackInfos()) {
        for (const LevelData& level : pack.LevelDatas()) {
            if (completedIds.contains(level.Id())) {
                last = level.GameLevelNumber();
            }
        }
    }
    return last;
}

std::optional<nlohmann::ordered_json> ProgressRecord::GetCurrentData(bool shouldIgnore) {
    // The same condition as in Save, so the call below gets past its own early return and yields
    // an object to add members to.
    if (!Preferences::IsTutorialCompleted() && !shouldIgnore) {
        return std::nullopt;
    }
    controller.BonusWords().Store();
    nlohmann::ordered_json data = Save(shouldIgnore);
    data["adsRemoved"] = Preferences::HasAdsRemoved();
    data["tc"] = Preferences::IsTutorialCompleted();
    // Shuffle has no key of its own; ApplyData sets it from the hint's state.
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
    // Written as nested records; on the way back ReadRecordMember also accepts them as JSON text.
    data["coinsData"] = Preferences::OtherCoinsData().ToDictionary();
    data["challengeData"] = Preferences::GetChallengeDBData().ToDictionary();
    data["maxStreak"] = Preferences::MaxStreakNumber();
    data["maxStreakLevel"] = Preferences::LevelOfMaxStreak();
    return data;
}

// Overwrites the local state with a cloud form. Input that is not an object changes nothing.
// Otherwise the settings are replaced one by one as they are read, with no rollback, and only
// unreadable level progress leaves the local values in place.
void ProgressRecord::ApplyData(const nlohmann::json& data) {
    if (!data.is_object()) {
        engine::Log::Warning(std::string(kTag) + "the progress to apply is not a record; the local progress stays: " +
                             engine::JsonText::Summary(data));
        return;
    }
    // Set whatever "tc" says. Until this flag is true, Save and GetCurrentData return nothing
    // unless told to ignore it.
    Preferences::SetIsTutorialCompleted(true);
    ReadBalances(data);
    const int bullseyeLock = CloudFormValue::Int(data, "bullseyeLockState");
    const int hintLock = CloudFormValue::Int(data, "hintLockState");
    const int fireworksLock = CloudFormValue::Int(data, "fireworksLockState");

    Preferences::SetHasAdsRemoved(CloudFormValue::Flag(data, "adsRemoved"));
    Preferences::SetRewardedTimerActive(CloudFormValue::Flag(data, "rewardedTimerActive"));
    Preferences::SetRewardedTimerStartTime(CloudFormValue::Text(data, "rewardedCooldownStartTime"));
    Preferences::SetRewardedWatchCounter(CloudFormValue::Int(data, "rewardedWatchLimit"));
    Preferences::SetHintUsedCount(CloudFormValue::Int(data, "hintUsedCount"));
    Preferences::SetBullseyeUsedCount(CloudFormValue::Int(data, "bullseyeUsedCount"));
    Preferences::SetFireworksUsedCount(CloudFormValue::Int(data, "fireworksUsedCount"));
    Preferences::SetHintPurchasedCount(CloudFormValue::Int(data, "hintPurchasedCount"));
    Preferences::SetBullseyePurchasedCount(CloudFormValue::Int(data, "bullseyePurchasedCount"));
    Preferences::SetFireworksPurchasedCount(CloudFormValue::Int(data, "fireworksPurchasedCount"));

    const std::optional<nlohmann::json> coinsData = ReadRecordMember(data, "coinsData");
    // A missing or unparsable member replaces the local data with a default-constructed one, and
    // the challenge data below works the same way. Level progress is treated differently: there,
    // unreadable input keeps what is local.
    Preferences::SetOtherCoinsData(coinsData ? CoinsData(*coinsData) : CoinsData{});
    const std::optional<nlohmann::json> challengeData = ReadRecordMember(data, "challengeData");
    Preferences::SetChallengeDBData(challengeData ? ChallengeDBData(*challengeData) : ChallengeDBData{});

    Preferences::SetMaxStreakNumber(CloudFormValue::Int(data, "maxStreak"));
    Preferences::SetLevelOfMaxStreak(CloudFormValue::Int(data, "maxStreakLevel"));
    // Has to follow ReadBalances, which brought in the new coins.
    controller.Wallet().ShowBalance();

    Preferences::SetFireworksUnlockState(GetUnlockState(fireworksLock));
    Preferences::SetBullsEyeUnlockState(GetUnlockState(bullseyeLock));
    Preferences::SetHintUnlockState(GetUnlockState(hintLock));
    Preferences::SetShuffleUnlockState(GetUnlockState(hintLock));

    std::map<std::string, LevelSaveData>& saves = controller.LevelSaveDatas();
    // Four outcomes: no "levels" key clears the local progress, the text "null" leaves it alone, a
    // readable list replaces it, and anything else leaves it alone with a warning.
    if (!data.contains("levels")) {
        saves.clear();
    } else if (const std::string text = CloudFormValue::Text(data, "levels"); text != "null") {
        engine::Log::Debug(std::string(kTag) + "jsonLevels:" + std::to_string(text.size()) + " characters");
        const std::optional<nlohmann::json> levels = ReadRecordMember(data, "levels");
        if (levels && levels->is_array()) {
            // Cleared only once the list is known to be readable. The entries replace the local
            // ones instead of merging, so a level that was half-way only on this device loses its
            // progress.
            saves.clear();
            ReadLevelEntries(*levels, [&saves](const std::string& id, LevelSaveData progress) {
                saves.insert_or_assign(id, std::move(progress));
            });
        } else {
            // A garbled list must not wipe what the player has here.
            engine::Log::Warning(std::string(kTag) +
                                 "the level progress to apply cannot be read; the local level progress stays");
        }
    }
    // Comes last so that handlers of the event find the balances, unlock states and level progress
    // already in place.
    GameEvents::ProgressFetched();
}

// The controller's values are zeroed before ResetProgress is raised, so its handlers see the empty
// state and not the old balances.
void ProgressRecord::DeleteEverything() {
    controller.SetGamePoints(0);
    controller.SetCoins(0);
    controller.SetLastCompletedLevelNumber(0);
    controller.PowerupStocks().SetStocks(0, 0, 0);
    controller.LevelSaveDatas() = {};
    GameConstants::GameplayCount = 0;
    GameEvents::ResetProgress();
    if (BannerService::IsInitialized()) {
        BannerService::SetBannerVisibility(false);
    } else {
        engine::Log::Info(std::string(kTag) + "no ad service; no banner to hide");
    }
    engine::Log::Debug(std::string(kTag) + "Resetting progress:");
    // IsAccountDeleting works for one reset: it suppresses the progress check and is then cleared,
    // so the next reset starts the check again.
    if (!GameConstants::IsAccountDeleting) {
        GameEvents::StartCheckingProgress();
    }
    GameConstants::IsAccountDeleting = false;
    if (CoinController* counter = CoinController::Instance()) {
        counter->SetCoinsText(0);
    }
    controller.UpdateActivePackIndex();
}

void ProgressRecord::ChangeLastSavedLevel(int levelNumber) {
    controller.SetLastCompletedLevelNumber(levelNumber);
    Save(false);
    controller.UpdateActivePackIndex();
}

// These numbers are stored in cloud records, so changing one would misread the records already
// written. GetUnlockState must stay the exact inverse.
int ProgressRecord::GetUnlockNumber(UnlockState state) {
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

// Takes 0, 1 and 2 back to their states. 3 is what GetUnlockNumber writes for the remaining case,
// and unexpected numbers such as -1 or 7 also end as Unused.
UnlockState ProgressRecord::GetUnlockState(int number) {
    switch (number) {
    case 0:
        return UnlockState::Lock;
    case 1:
        return UnlockState::Normal;
    case 2:
        return UnlockState::Unlocked;
    default:
        return UnlockState::Unused;
    }
}

// Starts from the ids that have progress, strikes out those found in a pack and erases what is
// left. The ids are copied up front, so progress begun on a new level while this runs is not on
// the list and cannot be erased.
engine::Routine ProgressRecord::ClearNonExistingProgressLevelData() {
    std::vector<std::string> pending;
    for (const auto& entry : controller.LevelSaveDatas()) {
        pending.push_back(entry.first);
    }
    // Indices, read again after every frame: a language change may rebuild the chapters meanwhile.
    const std::vector<PackInfo>& packs = std::as_const(controller).PackInfos();
    // The walk takes one frame per level, so 200 levels take 200 frames. packs is a reference held
    // across those frames, so a rebuild has to refill the same vector for it to stay valid.
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        for (std::size_t level = 0; level < packs[pack].LevelDatas().size(); ++level) {
            std::erase(pending, packs[pack].LevelDatas()[level].Id());
            co_await engine::NextFrame();
            // If the list shrank during the frame, the inner loop's condition would index past its
            // end. Leaving the inner loop is enough, as the outer condition then fails too.
            if (pack >= packs.size()) {
                break;
            }
        }
    }
    // The level in play keeps its progress until it ends.
    const std::optional<ActiveLevel>& inPlay = controller.CurrentActiveLevel();
    // Looked up after the walk, not before it, because the player may have started or left a level
    // during those frames.
    const std::string inPlayId = inPlay ? inPlay->Id() : "";
    std::map<std::string, LevelSaveData>& saves = controller.LevelSaveDatas();
    for (const std::string& id : pending) {
        if (id == inPlayId) {
            continue;
        }
        // erase returns 0 when the progress has already gone during the walk, so only real
        // removals are logged.
        if (saves.erase(id) > 0) {
            engine::Log::Debug(std::string(kTag) + "[Pending]PendingLevelID not Found:" + id);
        }
    }
}

} // namespace PTQ
