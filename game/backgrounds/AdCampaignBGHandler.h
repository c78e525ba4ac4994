#pragma once
#ifdef GLYPHSTEAD_DEVTOOLS
#include <filesystem>
#include "game/backgrounds/BackgroundHandler.h"

namespace PTQ {

// The campaign configuration of the background handler: one chosen background running its own
// day, for recording ad creatives.
class AdCampaignBGHandler {
public:
    // From "adCampaignBackground" of data/config/devtools.json: {"key", "background",
    // "timeArray": [4 hours], "totalTimeInterval": minutes, "currentTime": phase}. Unreadable
    // members keep their defaults, logged.
    static BackgroundHandler::Variant Load(const std::filesystem::path& devtoolsFile);
};

} // namespace PTQ
#endif
