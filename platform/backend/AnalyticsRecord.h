#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "platform/backend/AnalyticsParameter.h"

namespace platform {

// One analytics event as the local analytics keeps it, in its queue and on its server: one JSON
// line {"id","name","parameters":[{"name","value"}],"frame","time"}, parameters in the order
// given, values as the text, whole number or real they were logged as.
struct AnalyticsRecord {
    std::int64_t id = 0;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // The frame that logged it and its local calendar time ("yyyy-MM-dd HH:mm:ss").
    std::int64_t frame = 0;
    std::string time;

    // The line without its newline.
    std::string ToLine() const;
    // Nothing when the line is not a record of that form.
    static std::optional<AnalyticsRecord> FromLine(const std::string& line);
    // Every record of a file of lines, in file order; a line of another form is skipped and
    // logged under the tag. A missing file has none.
    static std::vector<AnalyticsRecord> ReadLines(const std::filesystem::path& file, const std::string& tag);

    friend bool operator==(const AnalyticsRecord&, const AnalyticsRecord&) = default;
};

} // namespace platform
