#include "game/core/NativeAndroidImporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"

namespace PTQ {

void NativeAndroidImporter::Awake() {
    if (instance != nullptr) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void NativeAndroidImporter::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

int NativeAndroidImporter::GetAppVersionCode() { return engine::Device::VersionCode(); }

} // namespace PTQ
