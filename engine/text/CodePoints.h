#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 text seen as code points: a word's letters, its cells and its indices count these,
// never bytes. An ill-formed byte sequence counts as one code point and is kept as it is.
class CodePoints {
public:
    static std::size_t Length(std::string_view text);
    // The letter at index as UTF-8; empty when index is past the end.
    static std::string At(std::string_view text, std::size_t index);
    // Up to count letters from start; clipped at the end of the text.
    static std::string Substring(std::string_view text, std::size_t start, std::size_t count);
    static std::vector<std::string> Split(std::string_view text);
    // The UTF-8 bytes of one code point.
    static std::string Encode(char32_t codePoint);
    // The code point starting at offset, moving offset past it; nothing for an ill-formed
    // sequence, which is passed over as one letter, as Length counts it.
    static std::optional<char32_t> Decode(std::string_view text, std::size_t& offset);
};

} // namespace engine
