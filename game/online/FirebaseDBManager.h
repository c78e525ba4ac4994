#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace PTQ {

// The player's progress in the backend's cloud database, one record per account at
// "au/<account id>" under short field names. Made in "Splash" and kept for the whole run; a
// second one removes itself. Reading only: the start-up check asks for the record once.
class FirebaseDBManager : public engine::Component {
public:
    static constexpr std::string_view TAG = "[FirebaseDB]";
    static constexpr std::string_view Users = "au";

    // (the record in the controller's cloud form, or none; an error text, or none). None and
    // none: the account has no record yet. The error is "timeout" when signed out or when the
    // database did not answer in time.
    using FetchCallback =
        std::function<void(const std::optional<nlohmann::json>& data, const std::optional<std::string>& error)>;

    static FirebaseDBManager* Instance() { return instance; }

    // Exactly one callback per call, on the main thread.
    void FetchUserProgressData(FetchCallback callback);
    // Removes the signed-in account's whole record; success true or false once, when a callback
    // is given. False at once when not signed in to the backend.
    void RemoveUserData(std::function<void(bool success)> callback);

    // The cloud form's keys and the record's field names, in upload order.
    static const std::vector<std::pair<std::string_view, std::string_view>>& MappedKeys();
    // The record's mapped fields under the cloud form's keys; other fields are left out.
    static nlohmann::json FromRecord(const nlohmann::json& record);

private:
    struct PendingFetch {
        FetchCallback callback;
        bool answered = false;
        void Answer(const std::optional<nlohmann::json>& data, const std::optional<std::string>& error);
    };

    void Awake() override;
    void OnDestroy() override;
    engine::Routine TimeOut(std::shared_ptr<PendingFetch> pending);

    static inline FirebaseDBManager* instance = nullptr;
};

} // namespace PTQ
