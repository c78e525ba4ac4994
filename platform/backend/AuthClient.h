#pragma once
#include <functional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The backend's authentication: signs in with a games-service authorization code and names the
// account. The answer reaches the main thread and is dropped once the owner is gone; it may
// never come.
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
};

} // namespace platform
