#include "game/online/FirebaseDBManager.h"
#include <memory>
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/OnceReply.h"
#include "game/core/GameConstants.h"
#include "game/online/FirebaseUserData.h"
#include "platform/backend/BackendServices.h"

namespace PTQ {

namespace {

constexpr std::string_view kTimeout = "timeout";

} // namespace

const std::vector<std::pair<std::string_view, std::string_view>>& FirebaseDBManager::MappedKeys() {
    static const std::vector<std::pair<std::string_view, std::string_view>> keys{
        {"adsRemoved", "ar"},
        {"bullseye_count", "be"},
        {"bullseyeLockState", "bel"},
        {"bullseyePurchasedCount", "bep"},
        {"bullseyeUsedCount", "beu"},
        {"fireworks_count", "fw"},
        {"fireworksLockState", "fwl"},
        {"fireworksPurchasedCount", "fwp"},
        {"fireworksUsedCount", "fwu"},
        {"hintCount", "hc"},
        {"hintLockState", "htl"},
        {"hintPurchasedCount", "htp"},
        {"hintUsedCount", "htu"},
        {"coins", "c"},
        {"intelligence", "ig"},
        {"last_completed_level_number", "lc"},
        {"rewardedCooldownStartTime", "rwdt"},
        {"rewardedTimerActive", "rwdac"},
        {"rewardedWatchLimit", "rwdl"},
        {"levels", "al"},
        {"tc", "tc"},
        {"coinsData", "cd"},
        {"maxStreak", "ms"},
        {"maxStreakLevel", "msl"},
        {"challengeData", "chd"},
    };
    return keys;
}

nlohmann::json FirebaseDBManager::FromRecord(const nlohmann::json& record) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [longKey, field] : MappedKeys()) {
        if (const auto found = record.find(field); found != record.end()) {
            data[std::string(longKey)] = *found;
        }
    }
    return data;
}

void FirebaseDBManager::PendingFetch::Answer(const std::optional<nlohmann::json>& data,
                                             const std::optional<std::string>& error) {
    if (answered) {
        return;
    }
    answered = true;
    callback(data, error);
}

void FirebaseDBManager::Awake() {
    engine::KeepFirstCopy(instance, *this);
}

void FirebaseDBManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FirebaseDBManager::FetchUserProgressData(FetchCallback callback) {
    auto pending = std::make_shared<PendingFetch>();
    pending->callback = std::move(callback);
    platform::DatabaseClient* database = platform::BackendServices::Database();
    if (!FirebaseUserData::isLoggedIn || !FirebaseUserData::userID || database == nullptr) {
        engine::Log::Info(std::string(TAG) + " not signed in to the backend: no record to read");
        pending->Answer(std::nullopt, std::string(kTimeout));
        return;
    }
    StartRoutine(TimeOut(pending));
    const std::string path = std::string(Users) + "/" + *FirebaseUserData::userID;
    database->Get(path, Token(), [pending](const platform::DatabaseClient::Read& read) {
        if (pending->answered) {
            return;
        }
        if (!read.succeeded) {
            pending->Answer(std::nullopt, read.error);
            return;
        }
        if (read.json.empty() || read.json == "null") {
            pending->Answer(std::nullopt, std::nullopt);
            return;
        }
        const nlohmann::json record = engine::JsonText::ParseOrDiscarded(read.json);
        if (record.is_discarded() || !record.is_object()) {
            pending->Answer(std::nullopt, std::string("the cloud record is not a JSON object"));
            return;
        }
        pending->Answer(FromRecord(record), std::nullopt);
    });
}

void FirebaseDBManager::RemoveUserData(std::function<void(bool)> callback) {
    const auto answer = [callback = std::move(callback)](bool success) {
        if (callback) {
            callback(success);
        }
    };
    platform::DatabaseClient* database = platform::BackendServices::Database();
    if (!FirebaseUserData::isLoggedIn || !FirebaseUserData::userID || database == nullptr) {
        answer(false);
        return;
    }
    const engine::OnceReply<const platform::DatabaseClient::Write&> reply(
        *this, static_cast<double>(GameConstants::firebaseDBTimeout) / 1000.0,
        [answer](const platform::DatabaseClient::Write& write) { answer(write.Succeeded()); },
        [answer] { answer(false); });
    database->Remove(std::string(Users) + "/" + *FirebaseUserData::userID, Token(), reply);
}

// The limit only ends the wait; a late answer finds the fetch answered and is dropped.
engine::Routine FirebaseDBManager::TimeOut(std::shared_ptr<PendingFetch> pending) {
    co_await engine::WaitForSecondsRealtime(static_cast<float>(GameConstants::firebaseDBTimeout) / 1000.0f);
    if (!pending->answered) {
        engine::Log::Warning(std::string(TAG) + " no answer from the database in time");
        pending->Answer(std::nullopt, std::string(kTimeout));
    }
}

} // namespace PTQ
