/*
 * Answers the games calls from scripted outcomes. A call is recorded first, then its outcome and
 * delay are read from the behaviour, and a scheduled reply does the work and runs the callback; an
 * outcome without a delay schedules nothing, so its callback never runs. The sign-in's reply sets
 * signedInPlayer, which the other calls depend on. Code and unlock requests copy that player when
 * they are made, so the game has to wait for the sign-in's answer before it sends them.
 */
#include "platform/games/LocalGamesClient.h"
#include <algorithm>
#include <optional>
#include <fmt/format.h>
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "platform/games/AchievementsPage.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalGames] ";

void Say(std::string_view line) {
    engine::Log::Debug(fmt::format("{}{}", kTag, line));
}

// Why a call the behaviour does not let succeed gets nothing.
std::string Refusal(const CallOutcome& outcome) {
    return outcome.kind == CallOutcome::Kind::Cancelled ? std::string("cancelled")
                                                        : fmt::format("failed: {}", outcome.message);
}

// A phone pauses the app behind the service's own full-screen view.
void PauseApp(bool paused) {
    if (engine::App::HasCurrent()) {
        engine::App::Current().Pause(paused);
    }
}

} // namespace

// The folder is read through this->behaviour because the parameter of the same name has already
// been moved from. This relies on behaviour being declared before players and codes, since members
// are initialised in declaration order.
LocalGamesClient::LocalGamesClient(GamesBehaviour behaviour, Presentation presentation)
    : behaviour(std::move(behaviour)),
      presentation(presentation),
      players(this->behaviour.serverFolder),
      codes(this->behaviour.serverFolder) {}

// The service signs the player in, or out, whether or not the caller is still there to hear it.
void LocalGamesClient::Authenticate(engine::LifetimeToken owner, std::function<void(bool)> done) {
    calls.push_back({Call::Kind::Authenticate, ""});
    // The outcome is copied now and the player in the capture below, so a SetBehaviour before the
    // reply affects later calls only: with a latency of 0.3 seconds, a change after 0.1 leaves
    // this sign-in as it was.
    const CallOutcome outcome = behaviour.authenticate;
    const std::optional<double> delay = outcome.Delay(behaviour.latencySeconds);
    if (!delay) {
        Say("the sign-in is never answered");
        return;
    }
    replies.Schedule(*delay, [this, outcome, player = behaviour.player, owner = std::move(owner), done = std::move(done)] {
        if (!outcome.Succeeds() || player.empty()) {
            // A refused sign-in also ends an earlier one: whoever was signed in before is signed
            // out.
            signedInPlayer.clear();
            Say(player.empty() ? "no games account on this device: the sign-in is cancelled"
                               : fmt::format("the sign-in {}", Refusal(outcome)));
        } else {
            signedInPlayer = player;
            players.Join(player);
            Say(fmt::format("signed in as {}", player));
        }
        // The owner is tested only here, after the state has changed, so a vanished caller loses
        // the answer but not the sign-in.
        if (owner.Alive()) {
            done(SignedIn());
        }
    });
}

void LocalGamesClient::RequestServerSideAccess(bool forceRefresh, engine::LifetimeToken owner,
                                               std::function<void(const std::string&)> done) {
    calls.push_back({Call::Kind::RequestServerSideAccess, forceRefresh ? "forceRefresh" : ""});
    const CallOutcome outcome = behaviour.code;
    const std::optional<double> delay = outcome.Delay(behaviour.latencySeconds);
    if (!delay) {
        Say("the code request is never answered");
        return;
    }
    // Unlike the other two, this reply leaves the owner to Schedule, as nothing in it has to
    // happen for a caller who is gone.
    replies.Schedule(*delay, std::move(owner), [this, outcome, player = signedInPlayer, done = std::move(done)] {
        if (player.empty() || !outcome.Succeeds()) {
            Say(player.empty() ? "no server authorization code: no player is signed in"
                               : fmt::format("the code request {}", Refusal(outcome)));
            done("");
            return;
        }
        // Every request gets a code of its own, a forced refresh too; the code itself is never logged.
        const std::string code = codes.Issue(player);
        Say(code.empty() ? "no server authorization code: it could not be kept"
                         : fmt::format("a server authorization code is given to {}", player));
        // When Issue could not keep the code it returns an empty one, which is passed on as the
        // answer for no code.
        done(code);
    });
}

void LocalGamesClient::UnlockAchievement(const std::string& achievementId, engine::LifetimeToken owner,
                                         std::function<void(bool)> done) {
    calls.push_back({Call::Kind::UnlockAchievement, achievementId});
    const CallOutcome outcome = behaviour.unlock;
    const std::optional<double> delay = outcome.Delay(behaviour.latencySeconds);
    if (!delay) {
        Say(fmt::format("the unlock of {} is never answered", achievementId));
        return;
    }
    // The player is the one signed in at the time of the call: an unlock made before the sign-in's
    // reply carries an empty name and is refused, even if the sign-in is answered first. The
    // unlock is stored whether or not the owner is still there; only the answer depends on it.
    replies.Schedule(*delay, [this, outcome, achievementId, player = signedInPlayer, owner = std::move(owner),
                              done = std::move(done)] {
        bool unlocked = false;
        if (player.empty()) {
            Say(fmt::format("unlock {} refused: no player is signed in", achievementId));
        } else if (!outcome.Succeeds()) {
            Say(fmt::format("unlock {} {}", achievementId, Refusal(outcome)));
        } else {
            unlocked = players.Unlock(player, achievementId);
            Say(unlocked ? fmt::format("unlock {} for {}", achievementId, player)
                         : fmt::format("unlock {} could not be kept", achievementId));
        }
        if (owner.Alive()) {
            done(unlocked);
        }
    });
}

void LocalGamesClient::ShowAchievementsUI() {
    // Recorded before the check, so a call with nobody signed in counts too, with an empty detail.
    calls.push_back({Call::Kind::ShowAchievementsUI, signedInPlayer});
    if (!SignedIn()) {
        Say("the achievements view is not shown: no player is signed in");
        return;
    }
    ++viewsShown;
    Say(fmt::format("the achievements view opens for {}", signedInPlayer));
    // Two calls while the page stays open raise viewsShown by 2 but open one page. In Scripted
    // presentation the count and the log are all that happens.
    if (presentation == Presentation::Page && !viewOpen) {
        OpenPage();
    }
}

// The old folder is put back because players and codes were built on it and do not move. A new
// device player takes effect at the next Authenticate; until then the one signed in stays.
void LocalGamesClient::SetBehaviour(const GamesBehaviour& given) {
    const std::filesystem::path folder = behaviour.serverFolder;
    behaviour = given;
    behaviour.serverFolder = folder;
}

std::size_t LocalGamesClient::Count(Call::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [kind](const Call& call) { return call.kind == kind; }));
}

void LocalGamesClient::OpenPage() {
    viewOpen = true;
    PauseApp(true);
    // The page survives scene loads and may outlive this client. The app is therefore resumed in
    // either case, or it would stay paused, while the members are touched only if the token shows
    // the client is still alive.
    AchievementsPage::Open(signedInPlayer, players.Achievements(signedInPlayer), [this, alive = lifetime.Token()] {
        PauseApp(false);
        if (alive.Alive()) {
            viewOpen = false;
            Say("the achievements view is closed");
        }
    });
}

} // namespace platform
