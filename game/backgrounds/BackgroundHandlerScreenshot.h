#pragma once
#ifdef GLYPHSTEAD_DEVTOOLS
#include <filesystem>
#include "game/backgrounds/BackgroundHandler.h"

namespace PTQ {

// The capture configuration of the background handler: shows each listed background in turn and
// saves four pictures of it, at the phases 0, 0.25, 0.5 and 0.75 of the day.
class BackgroundHandlerScreenshot {
public:
    // From "backgroundCapture" of data/config/devtools.json: {"backgrounds": [template names],
    // "totalTimeInterval": minutes}. A file or member that cannot be read captures nothing, logged.
    static BackgroundHandler::Variant Load(const std::filesystem::path& devtoolsFile);
};

} // namespace PTQ
#endif
