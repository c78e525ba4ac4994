/*
 * Uploads, reads and removes one JSON record per backend account, translating between the
 * controller's long keys and the record's short field names through a single table. An upload runs
 * from a save event through SaveData and the checks of SaveToDatabase to a merge request, whose
 * answer marks the device as in sync. Reads and removals go through a one-shot reply, so the
 * answer and the time limit cannot both reach the caller. The id in FirebaseUserData selects the
 * record, which is why the login is tested before a path is built.
 */
#include "game/online/FirebaseDBManager.h"
#include <memory>
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/OnceReply.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/Node.h"
#include "platform/backend/BackendServices.h"

namespace PTQ {

namespace {

constexpr std::string_view kTimeout = "timeout";
constexpr std::string_view kSplashScene = "Splash";
// The record's platform code; every build of this game writes the same.
constexpr int kPlatformCode = 1;

std::string Tagged(std::string_view line) {
    return std::string(FirebaseDBManager::TAG) + " " + std::string(line);
}

// The limit is held in milliseconds and the reply takes seconds. Dividing by 1000.0 keeps the
// fraction: 2500 gives 2.5, not 2.
double DatabaseLimitSeconds() {
    return static_cast<double>(GameConstants::firebaseDBTimeout) / 1000.0;
}

// A failure must never read as "no record": the start-up would take the account for a new one.
void AnswerRead(const FirebaseDBManager::FetchCallback& callback, const platform::DatabaseClient::Read& read) {
    // A refusal with an empty error text gets a text of its own, so a caller that tests the text
    // instead of the optional still sees a failure.
    if (!read.succeeded) {
        callback(std::nullopt, read.error.empty() ? std::string("the database refused the read") : read.error);
        return;
    }
    // A missing record arrives as empty text or as the JSON literal null. This test has to come
    // before the parse: null parses well but is not an object, so a new account would be reported
    // as an error.
    if (read.json.empty() || read.json == "null") {
        callback(std::nullopt, std::nullopt);
        return;
    }
    // Malformed text gives a discarded value, and valid JSON of another kind, such as [1,2], fails
    // the object test. Both become errors, since FromRecord looks fields up by name.
    const nlohmann::json record = engine::JsonText::ParseOrDiscarded(read.json);
    if (record.is_discarded() || !record.is_object()) {
        callback(std::nullopt, std::string("the cloud record is not a JSON object"));
        return;
    }
    callback(FirebaseDBManager::FromRecord(record), std::nullopt);
}

} // namespace

const std::vector<std::pair<std::string_view, std::string_view>>& FirebaseDBManager::MappedKeys() {
    // Built once, at the first call. The same table serves uploads and reads, so a key added here
    // travels both ways, while a key left out is dropped without a message.
    static const std::vector<std::pair<std::string_view, std::string_view>> keys{
        {"adsRemoved", Node::adsRemvoed},
        {"bullseye_count", Node::bullseyeCount},
        {"bullseyeLockState", Node::bullseyeLockState},
        {"bullseyePurchasedCount", Node::bullseyePurchased},
        {"bullseyeUsedCount", Node::bullseyeUsed},
        {"fireworks_count", Node::fireworksCount},
        {"fireworksLockState", Node::fireworkLockState},
        {"fireworksPurchasedCount", Node::fireworkPurchased},
        {"fireworksUsedCount", Node::fireworkUsed},
        {"hintCount", Node::hintCount},
        {"hintLockState", Node::hintLockState},
        {"hintPurchasedCount", Node::hintPurchased},
        {"hintUsedCount", Node::hintUsed},
        {"coins", Node::coins},
        {"intelligence", Node::intelligence},
        {"last_completed_level_number", Node::levelCompleted},
        {"rewardedCooldownStartTime", Node::rewardedStartTime},
        {"rewardedTimerActive", Node::rewardedTimerActive},
        {"rewardedWatchLimit", Node::rewardedWatchLimit},
        {"levels", Node::activeLevel},
        {"tc", Node::tutorialCompleted},
        {"coinsData", Node::coinsData},
        {"maxStreak", Node::maxStreak},
        {"maxStreakLevel", Node::maxStreakLevel},
        {"challengeData", Node::challengeData},
    };
    return keys;
}

std::optional<std::string_view> FirebaseDBManager::FieldOf(std::string_view longKey) {
    for (const auto& [key, field] : MappedKeys()) {
        if (key == longKey) {
            return field;
        }
    }
    return std::nullopt;
}

nlohmann::json FirebaseDBManager::FromRecord(const nlohmann::json& record) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [longKey, field] : MappedKeys()) {
        // A field the record lacks is left out, not given a default, so a record with no mapped
        // field yields an empty object, which is still different from "no record".
        if (const auto found = record.find(field); found != record.end()) {
            data[std::string(longKey)] = *found;
        }
    }
    return data;
}

nlohmann::ordered_json FirebaseDBManager::CreateDefaultDictionary() {
    // The ordered type keeps insertion order, so these three fields stay ahead of the mapped ones
    // that SaveToDatabase adds.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields[std::string(Node::OS)] = kPlatformCode;
    fields[std::string(Node::VersionCode)] = engine::Device::VersionCode();
    fields[std::string(Node::TimeStamp)] = engine::CalendarClock::UtcMilliseconds();
    return fields;
}

// Needs a user id: with none, the path would end at the slash and name no account. The upload, the
// read and the removal test userID before calling this.
std::string FirebaseDBManager::RecordPath() {
    return std::string(Node::Users) + "/" + FirebaseUserData::userID.value_or("");
}

void FirebaseDBManager::Awake() {
    if (!engine::KeepFirstCopy(instance, *this)) {
        return;
    }
    // The hub drops its handlers when the game scene ends; the next splash puts them back.
    sceneLoadedListener = engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) {
        if (scene.Name() == kSplashScene) {
            AddHandlers();
        }
    });
    // The player may already be signed in when this object wakes; if not, the login event takes
    // the reference later.
    TakeDatabaseReference();
    AddHandlers();
}

void FirebaseDBManager::OnDestroy() {
    // A second copy that removed itself also ends here. It must neither upload nor clear the
    // pointer to the copy that stays.
    if (instance != this) {
        return;
    }
    // A last upload, made while this is still the registered instance; without a controller it
    // does nothing.
    SaveData();
    RemoveHandlers();
    // The listener holds a pointer to this object, so it has to go before the object does.
    if (sceneLoadedListener) {
        engine::SceneManager::RemoveSceneLoadedListener(*sceneLoadedListener);
    }
    instance = nullptr;
}

// Taken off first, so a splash that loads while the handlers are still on hears each event once.
void FirebaseDBManager::AddHandlers() {
    RemoveHandlers();
    GameEvents::OnFirebaseLoginStatusChanged.Add(this, &FirebaseDBManager::OnFirebaseLoginFinished);
    GameEvents::OnDataSaveCalled.Add(this, &FirebaseDBManager::SaveData);
}

void FirebaseDBManager::RemoveHandlers() {
    GameEvents::OnFirebaseLoginStatusChanged.Remove(this, &FirebaseDBManager::OnFirebaseLoginFinished);
    GameEvents::OnDataSaveCalled.Remove(this, &FirebaseDBManager::SaveData);
}

void FirebaseDBManager::OnFirebaseLoginFinished(bool) {
    // The argument is not needed, because the login state is read again from FirebaseUserData. A
    // failed login therefore changes nothing here.
    TakeDatabaseReference();
}

void FirebaseDBManager::TakeDatabaseReference() {
    // The flag goes up and is not lowered again, not even by a sign-out, so RemoveUserData tests
    // the login beside it.
    if (FirebaseUserData::isLoggedIn && platform::BackendServices::Database() != nullptr) {
        databaseTaken = true;
    }
}

void FirebaseDBManager::SaveData() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    if (const std::optional<nlohmann::ordered_json> data = controller->GetCurrentData(true)) {
        SaveToDatabase(*data);
    }
}

void FirebaseDBManager::SaveToDatabase(const nlohmann::ordered_json& gameData) {
    // Comes before the offline branch, so the sync mark stays untouched during a deletion. An
    // upload at this point could write the record anew after its removal.
    if (GameConstants::isAccountDeletionRunning) {
        engine::Log::Debug(Tagged("no upload while the account is being deleted"));
        return;
    }
    if (!GameConstants::IsInternetConnected) {
        // Nothing is queued: the next upload sends the whole form again.
        if (Preferences::HasDataSynced()) {
            // Written only while the mark is still set, so a run of offline saves changes the
            // preference once.
            Preferences::SetHasDataSynced(false);
        }
        return;
    }
    // With "A" linked on this device and "B" signed in, the last comparison stops the upload; an
    // empty link stops it too. While a restore choice is pending, an upload could overwrite the
    // cloud progress the player may still pick. The id is dereferenced only after the test that it
    // exists.
    const std::string linked = Preferences::FirebaseUserID();
    // Progress linked to one account never goes up into another's record.
    if (!FirebaseUserData::isLoggedIn || !FirebaseUserData::userID || GameConstants::isRestoreProgressChoicePending ||
        linked.empty() || linked != *FirebaseUserData::userID) {
        engine::Log::Debug(Tagged("not signed in, not linked to this account or a choice pending: no upload"));
        return;
    }
    platform::DatabaseClient* database = platform::BackendServices::Database();
    if (database == nullptr) {
        engine::Log::Warning(Tagged("there is no database to upload to"));
        return;
    }
    // Keys without an entry in the table are skipped. As the request merges, record fields absent
    // from this update keep their values.
    nlohmann::ordered_json update = CreateDefaultDictionary();
    for (const auto& [key, value] : gameData.items()) {
        if (const std::optional<std::string_view> field = FieldOf(key)) {
            update[std::string(*field)] = value;
        }
    }
    // Copied, because another account may be signed in by the time the answer comes; OnSaved
    // compares the two.
    const std::string accountId = *FirebaseUserData::userID;
    database->Update(RecordPath(), update.dump(), Token(),
                     [this, accountId](const platform::DatabaseClient::Write& write) { OnSaved(accountId, write); });
}

// A failed write leaves the sync mark as it was. An absent user id compares unequal to any text,
// so a plain sign-out is caught by the same test as a change of account.
void FirebaseDBManager::OnSaved(const std::string& accountId, const platform::DatabaseClient::Write& write) {
    if (!write.Succeeded()) {
        engine::Log::Warning(Tagged("the upload did not go through: " + write.error));
        return;
    }
    // A sign-out meanwhile wiped the progress; the mark would speak of progress no longer here.
    if (FirebaseUserData::userID != accountId) {
        return;
    }
    Preferences::SetHasDataSynced(true);
}

// The callback is called without a test, so it has to hold a function. When there is no login or
// no database, it runs before this method returns.
void FirebaseDBManager::FetchUserProgressData(FetchCallback callback) {
    platform::DatabaseClient* database = platform::BackendServices::Database();
    if (!FirebaseUserData::isLoggedIn || !FirebaseUserData::userID || database == nullptr) {
        engine::Log::Info(Tagged("not signed in to the backend: no record to read"));
        callback(std::nullopt, std::string(kTimeout));
        return;
    }
    // Shared, so that the answer and the time-limit handler refer to one callback instead of each
    // keeping a copy.
    const auto answer = std::make_shared<FetchCallback>(std::move(callback));
    // The limit only ends the wait; a late answer finds the reply taken and is dropped.
    const engine::OnceReply<const platform::DatabaseClient::Read&> reply(
        *this, DatabaseLimitSeconds(),
        [answer](const platform::DatabaseClient::Read& read) { AnswerRead(*answer, read); },
        [answer] {
            engine::Log::Warning(Tagged("no answer from the database in time"));
            (*answer)(std::nullopt, std::string(kTimeout));
        });
    database->Get(RecordPath(), Token(), reply);
}

void FirebaseDBManager::RemoveUserData(std::function<void(bool)> callback) {
    // Lets callers pass an empty function: the paths below answer through this wrapper without
    // testing it themselves.
    const auto answer = [callback = std::move(callback)](bool success) {
        if (callback) {
            callback(success);
        }
    };
    platform::DatabaseClient* database = platform::BackendServices::Database();
    if (!FirebaseUserData::isLoggedIn || !FirebaseUserData::userID || !databaseTaken || database == nullptr) {
        engine::Log::Info(Tagged("not signed in to the backend: no record to remove"));
        answer(false);
        return;
    }
    // False after the time limit means only that no answer came. The request is not withdrawn, so
    // the record may still disappear afterwards.
    const engine::OnceReply<const platform::DatabaseClient::Write&> reply(
        *this, DatabaseLimitSeconds(),
        [answer](const platform::DatabaseClient::Write& write) {
            if (!write.Succeeded()) {
                engine::Log::Warning(Tagged("the record was not removed: " + write.error));
            }
            answer(write.Succeeded());
        },
        [answer] {
            engine::Log::Warning(Tagged("no answer to the removal in time"));
            answer(false);
        });
    database->Remove(RecordPath(), Token(), reply);
}

} // namespace PTQ
