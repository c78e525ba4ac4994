#pragma once
#include <functional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The games service: its automatic sign-in, the server authorization code from which the
// backend makes a credential, and the player's achievements. Answers reach the main thread and are dropped once the owner is
// gone; a service that never answers is possible and callers must live with it.
class GamesClient {
public:
    virtual ~GamesClient() = default;

    // Signs the player in without any screen of the game's; done(true) when signed in.
    virtual void Authenticate(engine::LifetimeToken owner, std::function<void(bool signedIn)> done) = 0;
    // The code for the backend; empty when the service gives none.
    virtual void RequestServerSideAccess(bool forceRefresh, engine::LifetimeToken owner,
                                         std::function<void(const std::string& code)> done) = 0;

    // Unlocks the achievement of the signed-in player; done(true) when the service took it.
    virtual void UnlockAchievement(const std::string& achievementId, engine::LifetimeToken owner,
                                   std::function<void(bool unlocked)> done) = 0;
    // Opens the service's own achievements view over the game.
    virtual void ShowAchievementsUI() = 0;

    // The client the running app picked; nullptr when there is none.
    static GamesClient* Current();
    static void Use(GamesClient* client);
};

} // namespace platform
