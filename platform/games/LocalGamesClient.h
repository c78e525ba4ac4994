#pragma once
#include "platform/backend/ReplyScheduler.h"
#include "platform/games/GamesBehaviour.h"
#include "platform/games/GamesClient.h"

namespace platform {

// The desktop stand-in for the games service: signs the player in, or fails, or never answers,
// as its behaviour says, after the behaviour's latency; a signed-in player gets the behaviour's
// server code. Main thread only; its state changes in its replies.
class LocalGamesClient : public GamesClient {
public:
    explicit LocalGamesClient(GamesBehaviour behaviour) : behaviour(std::move(behaviour)) {}

    void Authenticate(engine::LifetimeToken owner, std::function<void(bool signedIn)> done) override;
    void RequestServerSideAccess(bool forceRefresh, engine::LifetimeToken owner,
                                 std::function<void(const std::string& code)> done) override;
    void UnlockAchievement(const std::string& achievementId, engine::LifetimeToken owner,
                           std::function<void(bool unlocked)> done) override;
    void ShowAchievementsUI() override;

    bool SignedIn() const { return signedIn; }

private:
    GamesBehaviour behaviour;
    bool signedIn = false;
    ReplyScheduler replies;
};

} // namespace platform
