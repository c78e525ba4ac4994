#pragma once
#include <string>
#include <string_view>
#include "game/core/AchievementsHandler.h"

namespace PTQ {

// The achievements through the games service: an unlock is asked of the service and marked
// only once the service has taken it, so one refused while signed out goes again at the next
// raise; the list is the service's own view. The object "@AchievementsHandler", made in
// "Splash" and kept for the whole run.
class GPGAchievementsHandler : public AchievementsHandler {
public:
    // A service that has not answered by then counts as having refused; a later answer is dropped.
    static constexpr double kUnlockAnswerSeconds = 10.0;

    using AchievementsHandler::UnlockAchievment;

    void Initialize() override;
    void ShowAchivementsUI() override;
    void UnlockAchievment(const std::string& achievementID, UnlockCallback callback) override;

private:
    void OnUnlockAnswered(const std::string& achievementID, bool unlocked, const UnlockCallback& callback);
};

} // namespace PTQ
