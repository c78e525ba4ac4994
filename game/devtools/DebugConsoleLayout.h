#pragma once
#include "engine/core/Template.h"
#include "game/devtools/DevToolsSettings.h"

namespace PTQ::MobileTools {

// Builds the debug console over everything: a small "Console" handle that opens and closes it,
// the row of tabs, the log lines, and the "IAP" and "Ads" pages. Hidden unless the settings
// switch debugging on.
class DebugConsoleLayout {
public:
    static engine::Template MakeTemplate(DevToolsSettings settings);
    static engine::Template TabTemplate();
    static engine::Template ProductRowTemplate();
    static engine::Template StatusRowTemplate();
};

} // namespace PTQ::MobileTools
