#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Reads what the operating system says of itself and of the installed app.
class NativeAndroidImporter : public engine::Component {
public:
    // The system's API level; 0, as there is none on this platform.
    static int GetSdkInt() { return 0; }
    // The installed build's version code.
    static int GetAppVersionCode();

private:
    void Awake() override;
    void OnDestroy() override;

    static inline NativeAndroidImporter* instance = nullptr;
};

} // namespace PTQ
