#pragma once
#include <functional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The backend's authentication: signs in with a games-service authorization code and names the
// account, deletes the signed-in account and proves the player again before a deletion. Each
// answer reaches the main thread and is dropped once the owner is gone; it may never come.
class AuthClient {
public:
    struct Result {
        enum class Status { Success, Failed, Cancelled };
        Status status = Status::Failed;
        // The backend account id; set on success only.
        std::string userId;
        std::string error;
        bool Succeeded() const { return status == Status::Success; }
    };

    virtual ~AuthClient() = default;

    virtual void SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                          std::function<void(const Result&)> done) = 0;
    virtual void SignOut() = 0;
    // A backend account is signed in on this device.
    virtual bool HasCurrentUser() const = 0;
    // Deletes the signed-in account and signs out. May fail ("recent login required") until the
    // player is proved again with Reauthenticate.
    virtual void DeleteUser(engine::LifetimeToken owner, std::function<void(const Result&)> done) = 0;
    // Proves the signed-in player again with a fresh games-service code of the same player.
    virtual void Reauthenticate(const std::string& code, engine::LifetimeToken owner,
                                std::function<void(const Result&)> done) = 0;
};

} // namespace platform
