#include "engine/core/Log.h"
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<std::size_t, Log::Sink> sinks;
    std::size_t nextId = 1;
    std::atomic<LogLevel> consoleLevel{LogLevel::Info};
};

LogState& State() {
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

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level >= state.consoleLevel.load()) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    }
    for (const auto& [id, sink] : state.sinks) {
        sink(level, line);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

std::size_t Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const std::size_t id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(std::size_t id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

} // namespace engine
