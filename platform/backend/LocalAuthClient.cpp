/*
 * Plays the backend's sign-in on local files: codes and accounts live in the server folder, the
 * session in a file of its own. Each call that expects an answer packs its work into a function
 * and hands it to Answer, which waits out the delay, applies the scripted outcome and reports to
 * the caller. The session file decides who is signed in and is checked against the accounts at
 * every question, so the only sign-in state held in memory is whether the player was proved again.
 */
#include "platform/backend/LocalAuthClient.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalAuth] ";

void Say(std::string_view line) {
    engine::Log::Debug(fmt::format("{}{}", kTag, line));
}

AuthClient::Result Failed(std::string error) {
    AuthClient::Result result;
    result.error = std::move(error);
    return result;
}

AuthClient::Result Succeeded(std::string userId) {
    AuthClient::Result result;
    result.status = AuthClient::Result::Status::Success;
    result.userId = std::move(userId);
    return result;
}

// What a call refused before it reaches the backend answers, whatever the backend would do.
constexpr const char* kNoCode = "no server authorization code was given";

} // namespace

LocalAuthClient::LocalAuthClient(AuthBehaviour behaviour)
    : behaviour(std::move(behaviour)),
      codes(this->behaviour.serverFolder),
      accounts(this->behaviour.serverFolder, this->behaviour.accounts),
      session(this->behaviour.sessionFile, "[LocalAuth]", "the backend's session on this device") {}

void LocalAuthClient::SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                               std::function<void(const Result&)> done) {
    calls.push_back({Call::Kind::SignIn});
    if (code.empty()) {
        // A healthy outcome stands in for the scripted one, so an empty code gets this refusal
        // even when the script would cancel the call or leave it unanswered.
        Answer("sign-in", CallOutcome::Healthy(""), [] { return Failed(kNoCode); }, std::move(owner), std::move(done));
        return;
    }
    // The code is taken only when the answer is due, so it is judged by its state at that moment,
    // not at the call.
    Answer("sign-in", behaviour.signIn, [this, code] {
        const ServerAuthCodes::Taken taken = codes.Take(code);
        if (!taken.Valid()) {
            return Failed(taken.error);
        }
        const std::string id = accounts.IdFor(taken.player);
        if (id.empty()) {
            return Failed("the account could not be made");
        }
        Remember(taken.player, id);
        // Signing in does not count as proving the player again; only Reauthenticate sets this.
        proved = false;
        return Succeeded(id);
    }, std::move(owner), std::move(done));
}

void LocalAuthClient::SignOut() {
    calls.push_back({Call::Kind::SignOut});
    Say("signed out");
    // Takes effect at once, without a delay or an answer; empty strings clear the session.
    Remember("", "");
    proved = false;
}

void LocalAuthClient::DeleteUser(engine::LifetimeToken owner, std::function<void(const Result&)> done) {
    calls.push_back({Call::Kind::DeleteUser});
    // Player and id are captured at the call, so a sign-out or another sign-in during the delay
    // does not change which account is deleted.
    Answer("deletion", behaviour.deleteUser, [this, player = Player(), id = AccountId()] {
        if (player.empty()) {
            return Failed("no account is signed in");
        }
        if (behaviour.recentLoginRequired && !proved) {
            return Failed("recent login required");
        }
        if (!accounts.Remove(player)) {
            return Failed("the account could not be deleted");
        }
        // The session may have passed to another player during the delay; it is cleared only if it
        // still names the deleted one.
        if (session.Read().value("player", std::string()) == player) {
            Remember("", "");
        }
        proved = false;
        return Succeeded(id);
    }, std::move(owner), std::move(done));
}

void LocalAuthClient::Reauthenticate(const std::string& code, engine::LifetimeToken owner,
                                     std::function<void(const Result&)> done) {
    calls.push_back({Call::Kind::Reauthenticate});
    if (code.empty()) {
        Answer("re-authentication", CallOutcome::Healthy(""), [] { return Failed(kNoCode); }, std::move(owner),
               std::move(done));
        return;
    }
    Answer("re-authentication", behaviour.reauthenticate, [this, code, player = Player(), id = AccountId()] {
        if (player.empty()) {
            return Failed("no account is signed in");
        }
        const ServerAuthCodes::Taken taken = codes.Take(code);
        if (!taken.Valid()) {
            return Failed(taken.error);
        }
        // The code has already been taken when this is checked, so one of another player is
        // refused only after that.
        if (taken.player != player) {
            return Failed("the code belongs to another player");
        }
        // Lets a later DeleteUser pass its recent login check, until the next sign-in, sign-out or
        // deletion resets it.
        proved = true;
        return Succeeded(id);
    }, std::move(owner), std::move(done));
}

void LocalAuthClient::SetBehaviour(const AuthBehaviour& given) {
    const std::filesystem::path serverFolder = behaviour.serverFolder;
    const std::filesystem::path sessionFile = behaviour.sessionFile;
    behaviour = given;
    behaviour.serverFolder = serverFolder;
    behaviour.sessionFile = sessionFile;
}

std::size_t LocalAuthClient::Count(Call::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [kind](const Call& call) { return call.kind == kind; }));
}

// An account deleted meanwhile, from this device or another, is signed in no more.
std::string LocalAuthClient::AccountId() const {
    const nlohmann::ordered_json state = session.Read();
    const std::string player = state.value("player", std::string());
    const std::string id = state.value("id", std::string());
    // The id must match as well as the player. If the session holds id A and the account was
    // deleted and made again elsewhere as B, the two differ and this device counts as signed out.
    return !player.empty() && !id.empty() && accounts.IdOf(player) == id ? id : std::string();
}

std::string LocalAuthClient::Player() const {
    return AccountId().empty() ? std::string() : session.Read().value("player", std::string());
}

void LocalAuthClient::Answer(const std::string& what, const CallOutcome& outcome, std::function<Result()> act,
                             engine::LifetimeToken owner, std::function<void(const Result&)> done) {
    const std::optional<double> delay = outcome.Delay(behaviour.latencySeconds);
    // Without a delay nothing is scheduled, so the call's work is not done either.
    if (!delay) {
        Say(fmt::format("the {} is never answered", what));
        return;
    }
    // Scheduled without the owner, so the work is done even when the caller has gone; the owner is
    // asked only before done is called.
    replies.Schedule(*delay, [what, outcome, act = std::move(act), owner = std::move(owner), done = std::move(done)] {
        Result result;
        if (outcome.kind == CallOutcome::Kind::Cancelled) {
            result.status = Result::Status::Cancelled;
            result.error = fmt::format("the {} was cancelled", what);
        } else {
            // The work runs only for an outcome that succeeds, so a scripted failure or
            // cancellation leaves accounts and session untouched.
            result = outcome.Succeeds() ? act() : Failed(outcome.message);
        }
        Say(result.Succeeded() ? fmt::format("the {} succeeded for {}", what, result.userId)
                               : fmt::format("the {} did not succeed: {}", what, result.error));
        if (owner.Alive()) {
            done(result);
        }
    });
}

void LocalAuthClient::Remember(const std::string& player, const std::string& id) {
    // An empty player stores an empty object, from which AccountId reads empty defaults and so
    // reports nobody signed in.
    session.Write(player.empty() ? nlohmann::ordered_json::object()
                                 : nlohmann::ordered_json{{"player", player}, {"id", id}});
}

} // namespace platform
