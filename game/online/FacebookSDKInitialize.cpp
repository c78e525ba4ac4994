/*
 * Initialises the social client or, once that is done, reports the app as active. Awake and each
 * return from pause lead to the same method, which picks the step from the client's state.
 */
#include "game/online/FacebookSDKInitialize.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "platform/social/SocialClient.h"

namespace PTQ {

void FacebookSDKInitialize::Awake() {
    if (!engine::KeepFirstCopy(instance, *this)) {
        return;
    }
    InitializeOrActivate();
}

void FacebookSDKInitialize::OnDestroy() {
    // A second copy being destroyed must not clear the pointer to the kept one.
    if (instance == this) {
        instance = nullptr;
    }
}

void FacebookSDKInitialize::OnApplicationPause(bool paused) {
    if (!paused) {
        InitializeOrActivate();
    }
}

void FacebookSDKInitialize::InitializeOrActivate() {
    platform::SocialClient* social = platform::SocialClient::Current();
    if (social == nullptr) {
        return;
    }
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    social->Init(Token(), [] {
        // Looked up afresh, as the answer may come after the client seen above is gone.
        if (platform::SocialClient* ready = platform::SocialClient::Current()) {
            ready->ActivateApp();
        }
    });
}

} // namespace PTQ
