/*
 * Steps through UTF-8 from the front with ICU's U8_NEXT, so a letter index becomes a byte offset
 * by passing over every letter before it, and the cost grows with the index. Length, Substring and
 * Split share one stepping helper and Decode uses the same macro, so they agree on where a letter
 * ends even in ill-formed text. ICU takes int32_t positions, so a text's size must fit in one.
 */
#include "engine/text/CodePoints.h"
#include <unicode/utf8.h>

namespace engine {

namespace {

// Byte length of the code point starting at offset.
std::size_t NextLength(std::string_view text, std::size_t offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t position = static_cast<int32_t>(offset);
    const int32_t end = static_cast<int32_t>(text.size());
    UChar32 codePoint = 0;
    // The macro reads a byte before it looks at the end, so offset must be below the text's size.
    // For "é" (C3 A9) at offset 0, position becomes 2.
    U8_NEXT(bytes, position, end, codePoint);
    (void)codePoint;
    return static_cast<std::size_t>(position) - offset;
}

// Byte offset of the letter at index, or the text's size when it is past the end.
std::size_t OffsetOf(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    // In "aéb", index 2 steps over 1 and then 2 bytes, giving offset 3.
    for (std::size_t letter = 0; letter < index && offset < text.size(); ++letter) {
        offset += NextLength(text, offset);
    }
    return offset;
}

} // namespace

std::size_t CodePoints::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += NextLength(text, offset)) {
        ++count;
    }
    return count;
}

std::string CodePoints::At(std::string_view text, std::size_t index) {
    return Substring(text, index, 1);
}

std::string CodePoints::Substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = OffsetOf(text, start);
    std::size_t end = begin;
    for (std::size_t letter = 0; letter < count && end < text.size(); ++letter) {
        end += NextLength(text, end);
    }
    // Both offsets stop at the text's size, so substr cannot throw; a start past the end gives an
    // empty string.
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> CodePoints::Split(std::string_view text) {
    std::vector<std::string> letters;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = NextLength(text, offset);
        letters.emplace_back(text.substr(offset, length));
        offset += length;
    }
    return letters;
}

std::optional<char32_t> CodePoints::Decode(std::string_view text, std::size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto position = static_cast<int32_t>(offset);
    UChar32 codePoint = 0;
    U8_NEXT(bytes, position, static_cast<int32_t>(text.size()), codePoint);
    // Moves on even when decoding fails, so a caller's loop still advances.
    offset = static_cast<std::size_t>(position);
    if (codePoint < 0) {
        return std::nullopt;
    }
    return static_cast<char32_t>(codePoint);
}

std::string CodePoints::Encode(char32_t codePoint) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    // Checks no range: codePoint must be at most 0x10FFFF, which fills the four bytes.
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    return std::string(bytes, static_cast<std::size_t>(length));
}

} // namespace engine
