/*
 * Copies log lines into a list through a sink added on construction and removed on destruction.
 * Lines may arrive from another thread, so each access to the list takes the mutex.
 */
#include "engine/core/LogCapture.h"
#include "engine/core/Log.h"

namespace engine {

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    std::size_t count = 0;
    for (const Line& line : lines) {
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

} // namespace engine
