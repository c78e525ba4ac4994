#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include "engine/core/LogLevel.h"

namespace engine {

// The engine's log: lines go to stderr (from Info up) and to every added sink. Thread-safe.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Lines below this level are not printed to stderr; sinks still see them.
    static void SetConsoleLevel(LogLevel level);

    static std::size_t AddSink(Sink sink);
    static void RemoveSink(std::size_t id);
};

} // namespace engine
