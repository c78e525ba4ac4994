#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;

// An animator's clips, triggers and default clip as authored JSON:
//   {"default": "Idle", "triggers": {"Open": "GiftOpen"},
//    "clips": [{"name": "GiftOpen", "loop": false, "length": 1.2,
//               "tracks": [{"path": "Lid", "property": "Rotation", "interpolation": "smooth",
//                           "keys": [[0, 0], [0.4, -30], [0.8, 0, 0, 0]]}],
//               "events": [{"time": 1.0, "name": "GiftShowComplete"}]}]}
// A key is [time, value] or [time, value, inTangent, outTangent]; tangents not given follow the
// track's interpolation: "linear" (the default), "smooth" (flat at the ends) or "step".
struct AnimatorData {
    std::vector<AnimationClip> clips;
    std::map<std::string, std::string> triggers;
    std::string defaultClip;

    // Nothing, and error says where and why, when the text is not a valid description.
    static std::optional<AnimatorData> Parse(std::string_view json, std::string& error);
    static std::optional<AnimatorData> Load(const std::filesystem::path& file, std::string& error);

    void ApplyTo(Animator& animator) const;
};

} // namespace engine
