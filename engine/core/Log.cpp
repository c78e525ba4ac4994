/*
 * Sends each log line to stderr and to the added sinks, through one process-wide state. Write and
 * Exception both build a LogLine and pass it to WriteLine, which holds the mutex until the last
 * sink has returned, so lines from different threads do not interleave and sinks run one at a
 * time.
 */
#include "engine/core/Log.h"
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<std::size_t, Log::LineSink> sinks;
    std::size_t nextId = 1;
    std::atomic<LogLevel> consoleLevel{LogLevel::Info};
};

LogState& State() {
    // Built on first use, so static initializers in other files can log before main.
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

namespace {

void WriteLine(const LogLine& line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (line.level >= state.consoleLevel.load()) {
        // The view need not be null-terminated, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(line.level), static_cast<int>(line.text.size()), line.text.data());
    }
    for (const auto& [id, sink] : state.sinks) {
        sink(line);
    }
}

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    WriteLine({level, line, false});
}

void Log::Exception(std::string_view line) {
    WriteLine({LogLevel::Error, line, true});
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

std::size_t Log::AddSink(Sink sink) {
    return AddLineSink([sink = std::move(sink)](const LogLine& line) { sink(line.level, line.text); });
}

std::size_t Log::AddLineSink(LineSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const std::size_t id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(std::size_t id) {
    LogState& state = State();
    // Waits for a line being written on another thread, so the sink is not called once this
    // returns.
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

} // namespace engine
