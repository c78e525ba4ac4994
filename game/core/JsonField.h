#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>

namespace PTQ {

// Reads one member of a JSON object into a record field by its declared name. A missing member
// keeps the field's default; a member of the wrong type is logged and keeps it too, so a bad
// stored or fetched text never takes a launch down.
class JsonField {
public:
    template <typename T>
    static void Read(const nlohmann::json& node, std::string_view name, T& field) {
        if (!node.is_object()) {
            return;
        }
        const auto member = node.find(name);
        if (member == node.end()) {
            return;
        }
        if (!ReadValue(*member, field)) {
            ReportWrongType(name, member->type_name());
        }
    }

    // The node's value as T, or false with `value` untouched.
    template <typename T>
    static bool ReadValue(const nlohmann::json& node, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) {
                return false;
            }
            value = node.get<bool>();
            return true;
        } else if constexpr (std::is_same_v<T, int>) {
            return ReadInteger(node, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!node.is_number()) {
                return false;
            }
            value = node.get<T>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) {
                return false;
            }
            value = node.get<std::string>();
            return true;
        } else if constexpr (IsVector<T>::value) {
            return ReadList(node, value);
        } else if constexpr (IsOptional<T>::value) {
            // A record that may be missing: null leaves it missing.
            if (node.is_null()) {
                value.reset();
                return true;
            }
            typename T::value_type read = value.value_or(typename T::value_type{});
            if (!ReadValue(node, read)) {
                return false;
            }
            value = std::move(read);
            return true;
        } else {
            // A nested record: its own from_json reads what fits and keeps the rest.
            if (!node.is_object()) {
                return false;
            }
            T read = value;
            from_json(node, read);
            value = std::move(read);
            return true;
        }
    }

    // A JSON integer within 32 bits; quoted numbers and fractions do not count.
    static bool ReadInteger(const nlohmann::json& node, int& value);

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T, typename A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <typename T>
    static bool ReadList(const nlohmann::json& node, std::vector<T>& list) {
        if (!node.is_array()) {
            return false;
        }
        std::vector<T> read;
        read.reserve(node.size());
        for (const nlohmann::json& element : node) {
            T item{};
            if (!ReadValue(element, item)) {
                return false;
            }
            read.push_back(std::move(item));
        }
        list = std::move(read);
        return true;
    }

    static void ReportWrongType(std::string_view name, std::string_view found);
};

} // namespace PTQ
