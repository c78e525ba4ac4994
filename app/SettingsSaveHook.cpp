/*
 * Looks up the current store at each save, so with none set nothing is written.
 */
#include "app/SettingsSaveHook.h"
#include "engine/storage/SettingsStore.h"

namespace PTQ {

void SettingsSaveHook::AfterPause(bool) {
    Save();
}

void SettingsSaveHook::AfterQuit() {
    Save();
}

void SettingsSaveHook::Save() {
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
}

} // namespace PTQ
