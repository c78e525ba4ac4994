/*
 * Asks the games service for each unlock and passes it to the base class only after a yes, so the
 * local mark does not run ahead of the service. The answer and the time limit both end in
 * OnUnlockAnswered, which either hands the callback to the base class or calls it with false.
 */
#include "game/online/GPGAchievementsHandler.h"
#include <fmt/format.h>
#include "engine/core/OnceReply.h"
#include "game/core/Debugger.h"
#include "platform/games/GamesClient.h"

namespace PTQ {

void GPGAchievementsHandler::Initialize() {
    Debugger::Log(fmt::format("{} Initialize", TAG));
}

void GPGAchievementsHandler::ShowAchivementsUI() {
    // The base class hears of the request even when there is no service to show the list.
    AchievementsHandler::ShowAchivementsUI();
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        Debugger::LogError(fmt::format("{} there is no games service to show the achievements", TAG));
        return;
    }
    games->ShowAchievementsUI();
}

void GPGAchievementsHandler::UnlockAchievment(const std::string& achievementID, UnlockCallback callback) {
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        Debugger::LogError(fmt::format("{} there is no games service to unlock {}", TAG, achievementID));
        if (callback) {
            callback(false);
        }
        return;
    }
    Debugger::Log(fmt::format("{} unlocking {}", TAG, achievementID));
    // The id and the callback are captured by value, since the answer can come after the caller's
    // references have ended.
    const engine::OnceReply<bool> reply(
        *this, kUnlockAnswerSeconds,
        [this, achievementID, callback](bool unlocked) { OnUnlockAnswered(achievementID, unlocked, callback); },
        [this, achievementID, callback] {
            Debugger::Log(fmt::format("{} the games service did not answer the unlock of {}", TAG, achievementID));
            OnUnlockAnswered(achievementID, false, callback);
        });
    games->UnlockAchievement(achievementID, Token(), reply);
}

// The mark follows the service's word, so the raisers, which skip marked ones, ask again later.
void GPGAchievementsHandler::OnUnlockAnswered(const std::string& achievementID, bool unlocked,
                                              const UnlockCallback& callback) {
    if (unlocked) {
        // The callback goes along to the base class, so it is not called here as well.
        AchievementsHandler::UnlockAchievment(achievementID, callback);
        return;
    }
    Debugger::Log(fmt::format("{} {} was not unlocked; it goes again at the next raise", TAG, achievementID));
    if (callback) {
        callback(false);
    }
}

} // namespace PTQ
