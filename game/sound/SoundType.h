#pragma once
#include <optional>
#include <string_view>

namespace PTQ {

// Every sound cue of the game. BG_MUSIC and CHALLENGE_BGM are music, CHALLENGE_LOW_TIME loops,
// the rest are one-shot effects. Stored by name in the variant keys ("SOUND_BTN_CLICK").
enum class SoundType {
    BTN_CLICK = 0,
    POPUP_COMMON = 1,
    CORRECT_WORD = 2,
    BONUS_WORD = 3,
    INCORRECT_WORD = 4,
    COINS_COLLECTED = 5,
    INTELLIGENCE_COLLECTED = 6,
    SCRATCH_CARD = 7,
    REWARDS = 8,
    HINT_USE = 9,
    BULLSEYE_USE = 10,
    FIREWORKS_USE = 11,
    BG_MUSIC = 12,
    LEVEL_COMPLETED = 13,
    CHAPTER_TRANSITION = 14,
    CHALLENGE_BGM = 15,
    CHALLENGE_LOW_TIME = 16,
    CHALLENGE_LOST = 17,
};

inline constexpr int soundTypeCount = 18;

std::string_view SoundTypeName(SoundType type);
// The cue of exactly that name, or nothing.
std::optional<SoundType> ParseSoundType(std::string_view name);

} // namespace PTQ
