#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// The one way the game turns JSON text into a document. Text nested deeper than kMaxDepth is
// unreadable and refused before anything is built: copying, comparing and dumping a document
// recurse, so a deep one would overflow the stack wherever it went next.
class JsonText {
public:
    static constexpr std::size_t kMaxDepth = 64;

    // Throw nlohmann::json::parse_error when the text is not JSON or nests too deep.
    static nlohmann::json Parse(std::string_view text);
    static nlohmann::json Parse(std::istream& input);
    static nlohmann::ordered_json ParseOrdered(std::istream& input);

    // The discarded value instead of throwing.
    static nlohmann::json ParseOrDiscarded(std::string_view text);
    static nlohmann::json ParseOrDiscarded(std::istream& input);

    static bool Accepts(std::string_view text);

    // What a log line says of a document instead of dumping it: "an object of 3 members".
    static std::string Summary(const nlohmann::json& value);
    static std::string Summary(const nlohmann::ordered_json& value);
};

} // namespace engine
