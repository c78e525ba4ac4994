/*
 * Cuts tagged text into coloured spans in one pass, with a stack of colours whose top applies to
 * the text being read. An opening tag pushes, a closing tag pops, and text gathered so far is
 * flushed before either.
 */
#include "engine/render/RichText.h"
#include <optional>

namespace engine {
namespace {

constexpr std::string_view OpenPrefix = "<color=";
constexpr std::string_view CloseTag = "</color>";

std::optional<Color> ParseColorValue(std::string_view value) {
    // The length check keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with('#')) return Color::FromHex(value);
    return Color::FromName(value);
}

} // namespace

std::vector<RichText::Span> RichText::Parse(std::string_view text, Color base) {
    std::vector<Span> spans;
    std::vector<Color> stack{base};
    std::string current;
    const auto flush = [&] {
        if (current.empty()) return;
        // Neighbours of one colour merge: <color=yellow>a</color><color=yellow>b</color> gives a
        // single span "ab".
        if (!spans.empty() && spans.back().color == stack.back()) {
            spans.back().text += current;
        } else {
            spans.push_back({current, stack.back()});
        }
        current.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // The base colour is never popped, so a closing tag with nothing open stays as text.
        if (rest.starts_with(CloseTag) && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += CloseTag.size();
            continue;
        }
        if (rest.starts_with(OpenPrefix)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (const auto color = ParseColorValue(rest.substr(OpenPrefix.size(), end - OpenPrefix.size()))) {
                    flush();
                    stack.push_back(*color);
                    i += end + 1;
                    continue;
                }
            }
        }
        // An unreadable tag falls through to here and is copied character by character.
        current += text[i];
        ++i;
    }
    flush();
    return spans;
}

} // namespace engine
