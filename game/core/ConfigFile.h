#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

namespace PTQ {

// Reads the small configuration files of data/config, saying in the log, under the reader's
// tag, why one could not be read.
class ConfigFile {
public:
    // The file's text; nothing, logged, when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string_view tag);
    // The file's JSON object; nothing, logged as falling back to the defaults, when the file
    // cannot be read or is not a JSON object.
    static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string_view tag);

    // For readers that refuse a whole file over one bad member: the member, when present, read
    // as T (a JSON type error if it is of another form), and a check that throws its reason.
    template <typename T>
    static void ReadMember(const nlohmann::json& node, const char* key, T& into) {
        if (const auto found = node.find(key); found != node.end()) {
            into = found->get<T>();
        }
    }
    static void Require(bool holds, const std::string& what);
};

} // namespace PTQ
