#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include "engine/core/LogLevel.h"
#include "engine/core/LogLine.h"

namespace engine {

// The engine's log: lines go to stderr (from Info up) and to every added sink. Thread-safe.
// Sinks run on the thread that logs, under the log's lock: a sink must not log.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;
    using LineSink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // An exception that was caught and survived: an error line that line sinks see as one.
    static void Exception(std::string_view line);

    // Lines below this level are not printed to stderr; sinks still see them.
    static void SetConsoleLevel(LogLevel level);

    static std::size_t AddSink(Sink sink);
    // Also told whether a line is a caught exception. Removed by RemoveSink with its id.
    static std::size_t AddLineSink(LineSink sink);
    static void RemoveSink(std::size_t id);
};

} // namespace engine
