#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How log lines show an identifier of a player (an account id, a cloud id): enough of its end
// to tell two apart, never enough to look the player up.
class IdentifierMask {
public:
    static constexpr std::size_t kShownCharacters = 4;

    // Every character but the last four replaced by '*'; all of them when there are no more.
    static std::string Masked(std::string_view id);
};

} // namespace engine
