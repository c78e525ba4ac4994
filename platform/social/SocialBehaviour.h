#pragma once
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local social client behaves: the "social" section of the platform file (format in
// platform/README.md). Left out, it initialises quickly.
struct SocialBehaviour {
    enum class Init { Ok, Failed, Silent };

    Init init = Init::Ok;
    double latencySeconds = 0.3;

    static SocialBehaviour From(const PlatformFile& file);
};

} // namespace platform
