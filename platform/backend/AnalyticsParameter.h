#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// One parameter of an analytics event: a name with a text, whole-number or real value, as the
// analytics client takes them.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    std::string name;
    Value value;

    AnalyticsParameter(std::string name, std::string text) : name(std::move(name)), value(std::move(text)) {}
    AnalyticsParameter(std::string name, const char* text) : name(std::move(name)), value(std::string(text)) {}
    AnalyticsParameter(std::string name, std::int64_t number) : name(std::move(name)), value(number) {}
    AnalyticsParameter(std::string name, int number) : name(std::move(name)), value(std::int64_t{number}) {}
    AnalyticsParameter(std::string name, double number) : name(std::move(name)), value(number) {}

    // The value as the log and the tests read it.
    std::string ValueText() const;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

} // namespace platform
