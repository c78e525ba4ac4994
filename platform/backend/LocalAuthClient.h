#pragma once
#include "platform/backend/AuthBehaviour.h"
#include "platform/backend/AuthClient.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the backend's sign-in: a games-service code signs in the
// behaviour's account, or fails, is cancelled or never answered, after the behaviour's latency.
// Main thread only; its state changes in its replies.
class LocalAuthClient : public AuthClient {
public:
    explicit LocalAuthClient(AuthBehaviour behaviour) : behaviour(std::move(behaviour)) {}

    void SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                  std::function<void(const Result&)> done) override;
    void SignOut() override;
    bool HasCurrentUser() const override { return !accountId.empty(); }
    void DeleteUser(engine::LifetimeToken owner, std::function<void(const Result&)> done) override;
    void Reauthenticate(const std::string& code, engine::LifetimeToken owner,
                        std::function<void(const Result&)> done) override;

    // The account signed in; empty when signed out.
    const std::string& AccountId() const { return accountId; }

private:
    Result Answer(bool hasCode) const;

    AuthBehaviour behaviour;
    std::string accountId;
    ReplyScheduler replies;
};

} // namespace platform
