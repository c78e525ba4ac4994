#include "game/online/CrashlyticsInit.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "platform/backend/BackendServices.h"

void CrashlyticsInit::Awake() {
    PTQ::GameEvents::OnFirebaseInitialized.Add(this, &CrashlyticsInit::OnFirebaseInitialized);
    OnFirebaseInitialized();
}

// Crash reporting before the backend's dependency check passed would start a broken client.
void CrashlyticsInit::OnFirebaseInitialized() {
    if (!PTQ::GameConstants::isFirebaseInitialized) {
        return;
    }
    if (platform::BackendClient* backend = platform::BackendServices::Backend()) {
        backend->DefaultApp();
    }
}
