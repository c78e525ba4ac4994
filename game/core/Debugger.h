#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <fmt/format.h>

// The game's logging wrapper. Only the plain form reaches the platform log; the context,
// format, warning and error forms are kept off the console and reach only log sinks (tests
// capture them), so shipped builds stay quiet about them.
class Debugger {
public:
    template <typename T>
    static void Log(const T& value) { WritePlain(ToText(value)); }
    // The context (the object the line is about) is not shown.
    template <typename T, typename Context>
    static void Log(const T& value, const Context& context) {
        static_cast<void>(context);
        WriteQuiet(ToText(value));
    }
    template <typename... Values>
    static void LogFormat(std::string_view format, const Values&... values) {
        WriteQuiet(Format(format, values...));
    }
    template <typename T>
    static void LogWarning(const T& value) { WriteQuiet(ToText(value)); }
    template <typename T>
    static void LogError(const T& value) { WriteQuiet(ToText(value)); }
    template <typename T, typename Context>
    static void LogError(const T& value, const Context& context) {
        static_cast<void>(context);
        WriteQuiet(ToText(value));
    }
    template <typename... Values>
    static void LogErrorFormat(std::string_view format, const Values&... values) {
        WriteQuiet(Format(format, values...));
    }

    // A value's text form as the logs show it: text unchanged, "True"/"False", numbers in their
    // shortest form, enumerations by number, anything else through its fmt formatter.
    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, std::string_view>) {
            return value == nullptr ? std::string() : std::string(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::same_as<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<T>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
        } else {
            return fmt::format("{}", value);
        }
    }

private:
    static void WritePlain(std::string_view line);
    static void WriteQuiet(std::string_view line);

    // "{0}"-style formatting; a malformed format is logged as it stands rather than thrown.
    template <typename... Values>
    static std::string Format(std::string_view format, const Values&... values) {
        try {
            return fmt::format(fmt::runtime(format), values...);
        } catch (const fmt::format_error&) {
            return std::string(format);
        }
    }
};
