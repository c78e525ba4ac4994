#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

// Whole records as JSON text, for log lines; records convert through their to_json/from_json.
class GameExtension {
public:
    template <typename T>
    static std::string ToJson(const T& value, bool pretty = false) {
        return Dump(nlohmann::json(value), pretty);
    }
    // An absent record is "{}".
    template <typename T>
    static std::string ToJson(const T* value, bool pretty = false) {
        return value == nullptr ? std::string("{}") : ToJson(*value, pretty);
    }
    template <typename T>
    static std::string ToJson(const std::optional<T>& value, bool pretty = false) {
        return value.has_value() ? ToJson(*value, pretty) : std::string("{}");
    }

    // A fresh default record for empty text or text that does not read as one.
    template <typename T>
    static T ToObject(std::string_view text) {
        if (text.empty()) {
            return T{};
        }
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception&) {
            return T{};
        }
    }

private:
    static std::string Dump(const nlohmann::json& value, bool pretty);
};
