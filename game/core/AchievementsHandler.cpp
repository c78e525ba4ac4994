#include "game/core/AchievementsHandler.h"
#include <fmt/format.h>
#include "engine/core/KeepFirstCopy.h"
#include "game/core/Debugger.h"
#include "game/core/Preferences.h"

namespace PTQ {

// A later copy removes its object, yet still runs its own start, as the first one did.
void AchievementsHandler::Awake() {
    engine::KeepFirstCopy(instance, *this);
    Initialize();
}

void AchievementsHandler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void AchievementsHandler::Initialize() {}

void AchievementsHandler::ShowAchivementsUI() {
    Debugger::Log(fmt::format("{} ShowAchivementsUI", TAG));
}

void AchievementsHandler::UnlockAchievment(const std::string& achievementID, UnlockCallback callback) {
    Preferences::UnlockAchievment(achievementID);
    if (callback) {
        callback(true);
    }
}

void AchievementsHandler::UnlockAchievment(const std::string& achievementID) {
    UnlockAchievment(achievementID, UnlockCallback{});
}

} // namespace PTQ
