/*
 * Maps cues to names and back by position, the enum value being the index into one table.
 */
#include "game/sound/SoundType.h"
#include <array>

namespace PTQ {

namespace {

// The order must follow the enum: BG_MUSIC is 12 and so sits at index 12. A swap would make files
// and stored keys name the wrong cue.
constexpr std::array<std::string_view, soundTypeCount> names{
    "BTN_CLICK",        "POPUP_COMMON",       "CORRECT_WORD",   "BONUS_WORD",     "INCORRECT_WORD",
    "COINS_COLLECTED",  "INTELLIGENCE_COLLECTED", "SCRATCH_CARD", "REWARDS",      "HINT_USE",
    "BULLSEYE_USE",     "FIREWORKS_USE",      "BG_MUSIC",       "LEVEL_COMPLETED", "CHAPTER_TRANSITION",
    "CHALLENGE_BGM",    "CHALLENGE_LOW_TIME", "CHALLENGE_LOST",
};

} // namespace

std::string_view SoundTypeName(SoundType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value becomes a huge index in the cast and takes the fallback too.
    return index < names.size() ? names[index] : std::string_view("BTN_CLICK");
}

std::optional<SoundType> ParseSoundType(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<SoundType>(i);
        }
    }
    return std::nullopt;
}

} // namespace PTQ
