#pragma once
#include <string_view>
#include "engine/core/LogLevel.h"

namespace engine {

// One line as a line sink sees it. A caught exception is an error line that says so, so a
// developer console can pick the exceptions out of the errors.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string_view text;
    bool exception = false;
};

} // namespace engine
