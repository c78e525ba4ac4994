#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <nlohmann/json.hpp>
#include "game/core/Debugger.h"

// Writes several values as one tagged, time-stamped log line; the purchase and store code
// traces its steps with it, whole records written as JSON.
class LogsManager {
public:
    static inline std::string thisTag;

    // A record as JSON text through its to_json; an absent one is "{}".
    template <typename T>
    static std::string ToJson(const T& value, bool pretty = false) {
        return Dump(nlohmann::json(value), pretty);
    }
    template <typename T>
    static std::string ToJson(const T* value, bool pretty = false) {
        return value == nullptr ? std::string("{}") : ToJson(*value, pretty);
    }
    template <typename T>
    static std::string ToJson(const std::optional<T>& value, bool pretty = false) {
        return value.has_value() ? ToJson(*value, pretty) : std::string("{}");
    }

    // "  <seconds since start>  <tag> " then each value followed by " || ", the last one cut off.
    // An absent value (null, empty optional) adds nothing but keeps its separator.
    template <typename... Values>
    static void LogInLine(const Values&... values) {
        std::string line = Prefix();
        (Append(line, values), ...);
        if constexpr (sizeof...(Values) > 0) {
            line.resize(line.size() - kSeparator.size());
        }
        Write(line);
    }

private:
    static constexpr std::string_view kSeparator = " || ";

    static std::string Prefix();
    static void Write(std::string_view line);
    static std::string Dump(const nlohmann::json& value, bool pretty);

    template <typename T>
    static void Append(std::string& line, const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
            static_cast<void>(value);
        } else if constexpr (IsOptional<T>::value) {
            if (value.has_value()) {
                line += Debugger::ToText(*value);
            }
        } else if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, std::string_view>) {
            if (value != nullptr) {
                line += Debugger::ToText(*value);
            }
        } else {
            line += Debugger::ToText(value);
        }
        line += kSeparator;
    }

    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
};
