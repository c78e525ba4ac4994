#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "platform/backend/AuthBehaviour.h"
#include "platform/backend/AuthClient.h"
#include "platform/backend/BackendAccounts.h"
#include "platform/backend/ReplyScheduler.h"
#include "platform/common/JsonStateFile.h"
#include "platform/common/ServerAuthCodes.h"

namespace platform {

// The desktop stand-in for the backend's sign-in (format of its behaviour in
// platform/README.md). A server authorization code the games service issued signs its player in
// to the player's account, made at the first sign-in and kept in the server folder; an empty,
// unknown, used or expired code is refused. Deleting the account forgets its id, so the next
// sign-in makes a new one; proving the player again takes a fresh code of the same player. Each
// kind of call answers after the latency as the behaviour scripts it, read when the call is made;
// the service's state changes whether or not the caller is still there. The device's session is
// kept in the user folder, and ends when its account is deleted from any device. Every call is
// recorded for tests; no code is ever logged. Main thread only.
class LocalAuthClient : public AuthClient {
public:
    struct Call {
        enum class Kind { SignIn, SignOut, DeleteUser, Reauthenticate };
        Kind kind;

        bool operator==(const Call&) const = default;
    };

    explicit LocalAuthClient(AuthBehaviour behaviour);

    void SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                  std::function<void(const Result&)> done) override;
    void SignOut() override;
    bool HasCurrentUser() const override { return !AccountId().empty(); }
    void DeleteUser(engine::LifetimeToken owner, std::function<void(const Result&)> done) override;
    void Reauthenticate(const std::string& code, engine::LifetimeToken owner,
                        std::function<void(const Result&)> done) override;

    // How the backend behaves for calls from now on; its files stay the ones it was made with.
    void SetBehaviour(const AuthBehaviour& given);

    const std::vector<Call>& Calls() const { return calls; }
    std::size_t Count(Call::Kind kind) const;
    // The account signed in on this device; empty when signed out.
    std::string AccountId() const;
    // The games player whose account is signed in; empty when signed out.
    std::string Player() const;
    // The backend's id of a games player; empty when the player has none.
    std::string IdOf(const std::string& player) const { return accounts.IdOf(player); }

private:
    // The answer to the call named `what` ("sign-in"), after the outcome's delay: what `act` does
    // when the outcome lets the call succeed, its failure or cancellation otherwise, and nothing at
    // all when the call is never answered.
    void Answer(const std::string& what, const CallOutcome& outcome, std::function<Result()> act,
                engine::LifetimeToken owner, std::function<void(const Result&)> done);
    void Remember(const std::string& player, const std::string& id);

    AuthBehaviour behaviour;
    ServerAuthCodes codes;
    BackendAccounts accounts;
    JsonStateFile session;
    // The player was proved again since the account was signed in.
    bool proved = false;
    std::vector<Call> calls;
    ReplyScheduler replies;
};

} // namespace platform
