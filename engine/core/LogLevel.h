/*
 * Orders severities from lowest to highest, since Log compares them with >=.
 */
#pragma once

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

} // namespace engine
