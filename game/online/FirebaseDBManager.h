#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "platform/backend/DatabaseClient.h"

namespace PTQ {

// The player's progress in the backend's cloud database, one record per account at
// "au/<account id>" under short field names (Node). Every saving event merges the controller's
// cloud form into the record; the start-up check reads it once, and the restore choice and the
// account deletion remove it. Made in "Splash" and kept for the whole run; its handlers go again
// onto the hub each time "Splash" loads, since the hub drops them when the game scene ends. A
// second one removes itself.
class FirebaseDBManager : public engine::Component {
public:
    static constexpr std::string_view TAG = "[FirebaseDB]";

    // (the record in the controller's cloud form, or none; an error text, or none). None and
    // none: the account has no record yet. The error is "timeout" when signed out or when the
    // database did not answer in time.
    using FetchCallback =
        std::function<void(const std::optional<nlohmann::json>& data, const std::optional<std::string>& error)>;

    static FirebaseDBManager* Instance() { return instance; }

    // Uploads the controller's cloud form; nothing without a controller.
    void SaveData();
    // Merges the mapped keys of gameData, after the bookkeeping fields, into the signed-in
    // account's record. Only online, signed in, with this device linked to that same account,
    // no restore choice pending and no account deletion running; offline it marks the device
    // as not in sync instead.
    void SaveToDatabase(const nlohmann::ordered_json& gameData);
    // Exactly one callback per call, on the main thread.
    void FetchUserProgressData(FetchCallback callback);
    // Removes the signed-in account's whole record; success true or false once, when a callback
    // is given. False at once when not signed in to the backend.
    void RemoveUserData(std::function<void(bool success)> callback);
    // The bookkeeping fields every upload starts with: platform, version code and time.
    static nlohmann::ordered_json CreateDefaultDictionary();

    // The cloud form's keys and the record's field names, in upload order.
    static const std::vector<std::pair<std::string_view, std::string_view>>& MappedKeys();
    // The record's mapped fields under the cloud form's keys; other fields are left out.
    static nlohmann::json FromRecord(const nlohmann::json& record);

private:
    void Awake() override;
    void OnDestroy() override;
    void AddHandlers();
    void RemoveHandlers();
    void OnFirebaseLoginFinished(bool loggedIn);
    void TakeDatabaseReference();
    void OnSaved(const std::string& accountId, const platform::DatabaseClient::Write& write);

    static std::string RecordPath();
    static std::optional<std::string_view> FieldOf(std::string_view longKey);

    // The backend's database is reached once the player has signed in to the backend.
    bool databaseTaken = false;
    std::optional<std::size_t> sceneLoadedListener;

    static inline FirebaseDBManager* instance = nullptr;
};

} // namespace PTQ
