#include "game/core/TimerHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void TimerHandler::Awake() {
    if (instance != nullptr) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void TimerHandler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}
