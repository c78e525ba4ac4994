/*
 * Creates the online services and the timer handler one after another, each as a component on a
 * new named object. Start launches a routine that makes one, waits for the end of the frame and
 * goes on to the next, so a later service cannot count on being there in the first frames.
 */
#include "game/online/ServicesInitializer.h"
#include "engine/core/GameObject.h"
#include "game/core/TimerHandler.h"
#include "game/online/FacebookSDKInitialize.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/GPGAchievementsHandler.h"
#include "game/online/GPGSignInService.h"
#include "game/online/GameAnalyticsHandler.h"

namespace PTQ {

void ServicesInitializer::Start() { StartRoutine(CreateServices()); }

engine::Routine ServicesInitializer::CreateServices() {
    CreateService<GPGSignInService>("@SignInHandler");
    co_await engine::EndOfFrame();
    CreateService<GPGAchievementsHandler>("@AchievementsHandler");
    co_await engine::EndOfFrame();
    CreateService<FirebaseDBManager>("@FirebaseDatabase");
    co_await engine::EndOfFrame();
    CreateService<TimerHandler>("@TimerHandler");
    co_await engine::EndOfFrame();
    CreateService<GameAnalyticsHandler>("@GameAnalyitcsHandler");
    co_await engine::EndOfFrame();
    CreateService<FacebookSDKInitialize>("@FacebookInitialize");
    co_await engine::EndOfFrame();
}

// Can be defined in this source file because CreateServices, above, is what instantiates it.
template <typename T>
void ServicesInitializer::CreateService(std::string objectName) {
    engine::GameObject::Create(std::move(objectName)).AddComponent<T>();
}

} // namespace PTQ
