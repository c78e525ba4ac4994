#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/LogLevel.h"

namespace engine {

// Collects every log line written while it lives; tests assert on what was logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    std::size_t sinkId;
};

} // namespace engine
