#include "platform/games/LocalGamesClient.h"
#include "engine/core/Log.h"

namespace platform {

void LocalGamesClient::Authenticate(engine::LifetimeToken owner, std::function<void(bool)> done) {
    if (behaviour.signIn == GamesBehaviour::SignIn::Silence) {
        engine::Log::Debug("[LocalGames] the sign-in is never answered");
        return;
    }
    // The service signs the player in whether or not the caller is still there to hear it.
    replies.Schedule(behaviour.latencySeconds, [this, owner = std::move(owner), done = std::move(done)] {
        signedIn = signedIn || behaviour.signIn == GamesBehaviour::SignIn::Success;
        engine::Log::Debug(signedIn ? "[LocalGames] the player is signed in" : "[LocalGames] the sign-in failed");
        if (owner.Alive()) {
            done(signedIn);
        }
    });
}

void LocalGamesClient::RequestServerSideAccess(bool, engine::LifetimeToken owner,
                                               std::function<void(const std::string&)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, done = std::move(done)] {
        // A player who is not signed in gets no code; the code itself is a credential, never logged.
        const std::string code = signedIn ? behaviour.serverAuthCode : std::string();
        engine::Log::Debug(code.empty() ? "[LocalGames] no server code is given" : "[LocalGames] a server code is given");
        done(code);
    });
}

void LocalGamesClient::UnlockAchievement(const std::string& achievementId, engine::LifetimeToken owner,
                                         std::function<void(bool)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, achievementId, done = std::move(done)] {
        engine::Log::Debug("[LocalGames] unlock " + achievementId + (signedIn ? "" : " refused: not signed in"));
        done(signedIn);
    });
}

void LocalGamesClient::ShowAchievementsUI() {
    engine::Log::Debug("[LocalGames] the achievements view opens");
}

} // namespace platform
