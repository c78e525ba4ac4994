#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Starts the social network's client and tells it of each activation of the app: at start and
// on every resume. Kept for the whole run; a second one removes itself.
class FacebookSDKInitialize : public engine::Component {
public:
    static FacebookSDKInitialize* Instance() { return instance; }

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // A failed initialisation is never answered; the next resume tries again.
    void InitializeOrActivate();

    static inline FacebookSDKInitialize* instance = nullptr;
};

} // namespace PTQ
