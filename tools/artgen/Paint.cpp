/*
 * Parses authored hex colours into Paint and gives no value for text that is not exactly in one of
 * the two accepted forms.
 */
#include "tools/artgen/Paint.h"

namespace PTQ::Tools {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Paint> Paint::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    double channels[4] = {1.0, 1.0, 1.0, 1.0};
    // Without alpha digits the loop ends early and alpha keeps its 1.0: "#FF8000" gives 1.0,
    // 128/255 and 0.0, opaque.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[channel] = (high * 16 + low) / 255.0;
    }
    return Paint{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace PTQ::Tools
