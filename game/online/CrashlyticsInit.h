#pragma once
#include "engine/core/Component.h"

// Starts the backend's crash reporting once the backend is ready, and again on each later
// backend-ready event.
class CrashlyticsInit : public engine::Component {
private:
    void Awake() override;
    void OnFirebaseInitialized();
};
