#include "engine/core/IdentifierMask.h"
#include <vector>

namespace engine {

std::string IdentifierMask::Masked(std::string_view id) {
    // Characters, not bytes: a star per code point, and no code point cut in half.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < id.size(); ++at) {
        if ((static_cast<unsigned char>(id[at]) & 0xC0) != 0x80) {
            starts.push_back(at);
        }
    }
    if (starts.size() <= kShownCharacters) {
        return std::string(starts.size(), '*');
    }
    const std::size_t hidden = starts.size() - kShownCharacters;
    return std::string(hidden, '*') + std::string(id.substr(starts[hidden]));
}

} // namespace engine
