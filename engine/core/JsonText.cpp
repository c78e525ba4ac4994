/*
 * Turns text or a stream into a JSON document, with a nesting check in front of the parser. Each
 * parse function ends in ParseWithin, which scans the text for a bracket beyond kMaxDepth and only
 * then hands it to nlohmann. The function the caller picks decides whether a refusal arrives as a
 * parse_error or as a discarded value. Streams are read whole first, since the scan and the parser
 * each go over the complete text.
 */
#include "engine/core/JsonText.h"
#include <nlohmann/json.hpp>
#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <fmt/format.h>

namespace engine {

namespace {

// The offset of the first bracket that opens a level deeper than allowed. Brackets inside
// strings do not count; text that is not JSON is left for the parser to refuse.
std::optional<std::size_t> FirstTooDeepBracket(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // An escaped character never ends the string: in "a\"[" the quote after the backslash
            // is passed over, so the bracket is still text.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With the limit at 64, 64 open levels pass and the 65th bracket returns its offset.
            if (++depth > JsonText::kMaxDepth) {
                return at;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count.
            --depth;
        }
    }
    return std::nullopt;
}

template <typename Json>
Json ParseWithin(std::string_view text, bool allowExceptions) {
    if (const std::optional<std::size_t> at = FirstTooDeepBracket(text)) {
        if (!allowExceptions) {
            return Json(Json::value_t::discarded);
        }
        // The error counts bytes from one, so a bracket at offset 64 is reported at byte 65.
        throw Json::parse_error::create(101, *at + 1,
                                        fmt::format("nested deeper than {} levels", JsonText::kMaxDepth), nullptr);
    }
    return Json::parse(text, nullptr, allowExceptions);
}

template <typename Json>
std::string SummaryOf(const Json& value) {
    if (value.is_object()) {
        return fmt::format("an object of {} member{}", value.size(), value.size() == 1 ? "" : "s");
    }
    if (value.is_array()) {
        return fmt::format("a list of {} {}", value.size(), value.size() == 1 ? "entry" : "entries");
    }
    // Other values give only their type name, such as "a string", so their content is not shown.
    return fmt::format("a {}", value.type_name());
}

std::string ReadAll(std::istream& input) {
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

} // namespace

nlohmann::json JsonText::Parse(std::string_view text) {
    return ParseWithin<nlohmann::json>(text, true);
}

nlohmann::json JsonText::Parse(std::istream& input) {
    return Parse(ReadAll(input));
}

nlohmann::ordered_json JsonText::ParseOrdered(std::istream& input) {
    return ParseWithin<nlohmann::ordered_json>(ReadAll(input), true);
}

nlohmann::json JsonText::ParseOrDiscarded(std::string_view text) {
    return ParseWithin<nlohmann::json>(text, false);
}

nlohmann::json JsonText::ParseOrDiscarded(std::istream& input) {
    return ParseOrDiscarded(ReadAll(input));
}

bool JsonText::Accepts(std::string_view text) {
    return !FirstTooDeepBracket(text) && nlohmann::json::accept(text);
}

std::string JsonText::Summary(const nlohmann::json& value) {
    return SummaryOf(value);
}

std::string JsonText::Summary(const nlohmann::ordered_json& value) {
    return SummaryOf(value);
}

} // namespace engine
