/*
 * Publishes the first host as the shared instance; destroying a later copy leaves that pointer
 * alone.
 */
#include "game/core/TimerHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"

void TimerHandler::Awake() {
    engine::KeepFirstCopy(instance, *this);
}

void TimerHandler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}
