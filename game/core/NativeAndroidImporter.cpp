/*
 * Tracks one shared instance, while the version query is static and asks the device layer without
 * it.
 */
#include "game/core/NativeAndroidImporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/device/Device.h"

namespace PTQ {

void NativeAndroidImporter::Awake() {
    engine::KeepFirstCopy(instance, *this);
}

void NativeAndroidImporter::OnDestroy() {
    // Another copy's end must leave the shared pointer alone.
    if (instance == this) {
        instance = nullptr;
    }
}

int NativeAndroidImporter::GetAppVersionCode() { return engine::Device::VersionCode(); }

} // namespace PTQ
