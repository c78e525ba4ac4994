#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/backend/ReplyScheduler.h"
#include "platform/common/ServerAuthCodes.h"
#include "platform/games/GamesBehaviour.h"
#include "platform/games/GamesClient.h"
#include "platform/games/GamesPlayers.h"

namespace platform {

// The desktop stand-in for the games service (format of its behaviour in platform/README.md).
// The device's player signs in when the game authenticates; a signed-in player gets a fresh,
// single-use server authorization code on every request and unlocks achievements, kept with the
// service's players in the server folder. Each kind of call answers after the latency as the
// behaviour scripts it, read when the call is made. The achievements view is recorded; in the
// window it opens as a page over the game, which the player closes. Every call is recorded for
// tests; no code is ever logged. Main thread only.
class LocalGamesClient : public GamesClient {
public:
    enum class Presentation { Scripted, Page };

    struct Call {
        enum class Kind { Authenticate, RequestServerSideAccess, UnlockAchievement, ShowAchievementsUI };
        Kind kind;
        // The achievement of an unlock, "forceRefresh" of a code request that forces one, the
        // player whose achievements view opened.
        std::string detail;

        bool operator==(const Call&) const = default;
    };

    explicit LocalGamesClient(GamesBehaviour behaviour, Presentation presentation = Presentation::Scripted);

    void Authenticate(engine::LifetimeToken owner, std::function<void(bool signedIn)> done) override;
    void RequestServerSideAccess(bool forceRefresh, engine::LifetimeToken owner,
                                 std::function<void(const std::string& code)> done) override;
    void UnlockAchievement(const std::string& achievementId, engine::LifetimeToken owner,
                           std::function<void(bool unlocked)> done) override;
    void ShowAchievementsUI() override;

    // How the service behaves for calls from now on (the device's player included); the server
    // folder stays the one it was made with.
    void SetBehaviour(const GamesBehaviour& given);

    const std::vector<Call>& Calls() const { return calls; }
    std::size_t Count(Call::Kind kind) const;
    bool SignedIn() const { return !signedInPlayer.empty(); }
    // The player signed in; empty when none is.
    const std::string& Player() const { return signedInPlayer; }
    // The achievements the service holds unlocked for the player, in the order they were.
    std::vector<std::string> Unlocked(const std::string& player) const { return players.Achievements(player); }
    // How often the achievements view opened for a signed-in player.
    int ViewsShown() const { return viewsShown; }
    // The window's achievements page is open.
    bool ViewOpen() const { return viewOpen; }

private:
    void OpenPage();

    GamesBehaviour behaviour;
    Presentation presentation;
    GamesPlayers players;
    ServerAuthCodes codes;
    std::vector<Call> calls;
    std::string signedInPlayer;
    int viewsShown = 0;
    bool viewOpen = false;
    ReplyScheduler replies;
    engine::Lifetime lifetime;
};

} // namespace platform
