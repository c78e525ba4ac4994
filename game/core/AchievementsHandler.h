#pragma once
#include <functional>
#include <string>
#include <string_view>
#include "engine/core/Component.h"

namespace PTQ {

// Where gameplay, the level end and the HUD reach the achievements. Raisers check the unlock
// mark first and call UnlockAchievment only for achievements not yet marked; the HUD opens the
// list through ShowAchivementsUI. This base marks at once and only logs the list; the
// games-service one in game/online marks once the service has taken the unlock. The first copy
// is Instance and lives for the whole run; a later one removes itself.
class AchievementsHandler : public engine::Component {
public:
    static constexpr std::string_view TAG = "[Achievements]";
    using UnlockCallback = std::function<void(bool unlocked)>;

    static AchievementsHandler* Instance() { return instance; }

    virtual void Initialize();
    virtual void ShowAchivementsUI();
    // The callback may be empty; it hears whether the achievement was unlocked.
    virtual void UnlockAchievment(const std::string& achievementID, UnlockCallback callback);
    // The raisers' form: no one waits for the answer.
    void UnlockAchievment(const std::string& achievementID);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline AchievementsHandler* instance = nullptr;
};

} // namespace PTQ
