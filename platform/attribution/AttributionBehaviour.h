#pragma once
#include <vector>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local attribution client behaves: the "attribution" section of the platform file
// (format in platform/README.md). Left out, every request is answered 200, quickly.
struct AttributionBehaviour {
    static constexpr int kDefaultStatusCode = 200;

    // The status codes of the first requests, in order; later ones get kDefaultStatusCode.
    std::vector<int> responses;
    double latencySeconds = 0.3;

    static AttributionBehaviour From(const PlatformFile& file);
};

} // namespace platform
