#include "platform/backend/LocalAuthClient.h"
#include "engine/core/Log.h"

namespace platform {

void LocalAuthClient::SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                               std::function<void(const Result&)> done) {
    // An empty code is refused whatever the backend would do with a real one.
    if (!code.empty() && behaviour.signIn == AuthBehaviour::SignIn::Silence) {
        engine::Log::Debug("[LocalAuth] the sign-in is never answered");
        return;
    }
    replies.Schedule(behaviour.latencySeconds,
                     [this, result = Answer(!code.empty()), owner = std::move(owner), done = std::move(done)] {
                         if (result.Succeeded()) {
                             accountId = result.userId;
                         }
                         engine::Log::Debug(result.Succeeded() ? "[LocalAuth] signed in as " + result.userId
                                                               : "[LocalAuth] the sign-in did not succeed: " + result.error);
                         if (owner.Alive()) {
                             done(result);
                         }
                     });
}

void LocalAuthClient::SignOut() {
    accountId.clear();
}

void LocalAuthClient::DeleteUser(engine::LifetimeToken owner, std::function<void(const Result&)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, done = std::move(done)] {
        Result result;
        if (accountId.empty()) {
            result.error = "no account is signed in";
        } else {
            result.status = Result::Status::Success;
            accountId.clear();
        }
        done(result);
    });
}

void LocalAuthClient::Reauthenticate(const std::string& code, engine::LifetimeToken owner,
                                     std::function<void(const Result&)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, hasCode = !code.empty(), done = std::move(done)] {
        Result result;
        if (hasCode && !accountId.empty()) {
            result.status = Result::Status::Success;
            result.userId = accountId;
        } else {
            result.error = "the player could not be proved again";
        }
        done(result);
    });
}

AuthClient::Result LocalAuthClient::Answer(bool hasCode) const {
    Result result;
    if (!hasCode) {
        result.error = "no server authorization code was given";
        return result;
    }
    switch (behaviour.signIn) {
    case AuthBehaviour::SignIn::Success:
        result.status = Result::Status::Success;
        result.userId = behaviour.accountId;
        break;
    case AuthBehaviour::SignIn::Cancelled:
        result.status = Result::Status::Cancelled;
        result.error = "the sign-in was cancelled";
        break;
    case AuthBehaviour::SignIn::Failure:
    case AuthBehaviour::SignIn::Silence:
        result.error = behaviour.error;
        break;
    }
    return result;
}

} // namespace platform
