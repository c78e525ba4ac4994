/*
 * Turns an authored JSON description into clips, triggers and a default clip, and hands them to an
 * Animator. Parse calls Read, which goes down through ReadClip to the tracks, events and keys. The
 * readers throw Invalid at the first problem, ReadClip adds where it happened as the exception
 * passes up, and Parse turns it into the error text. A description is therefore accepted whole or
 * not at all, and ApplyTo works on names already checked against its clips.
 */
#include "engine/anim/AnimatorData.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/core/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

// Its own type, so that Parse can tell a wrong description from text that the JSON library
// rejects.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AuthoredKey {
    float time = 0.0f;
    float value = 0.0f;
    // Unset means "take it from the interpolation", which differs from an authored 0, a flat
    // tangent.
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

float Number(const json& node, std::string_view what) {
    if (!node.is_number()) throw Invalid(fmt::format("{} must be a number", what));
    const float value = node.get<float>();
    // Infinity is how AnimationCurve marks a step, so an authored tangent must not carry it in.
    if (!std::isfinite(value)) throw Invalid(fmt::format("{} must be finite", what));
    return value;
}

std::string Text(const json& node, std::string_view what) {
    if (!node.is_string() || node.get<std::string>().empty()) {
        throw Invalid(fmt::format("{} must be a text that is not empty", what));
    }
    return node.get<std::string>();
}

// A member that is present but null is still returned, so it fails the caller's type check instead
// of counting as left out.
const json* Member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

AuthoredKey ReadKey(const json& node) {
    if (!node.is_array() || (node.size() != 2 && node.size() != 4)) {
        throw Invalid("a key must be [time, value] or [time, value, inTangent, outTangent]");
    }
    AuthoredKey key{Number(node[0], "a key's time"), Number(node[1], "a key's value"), {}, {}};
    if (node.size() == 4) {
        key.inTangent = Number(node[2], "a key's in tangent");
        key.outTangent = Number(node[3], "a key's out tangent");
    }
    return key;
}

// The two times must differ; BuildCurve refuses equal ones before it calls this.
float Slope(const AuthoredKey& from, const AuthoredKey& to) {
    return (to.value - from.value) / (to.time - from.time);
}

AnimationCurve BuildCurve(std::vector<AuthoredKey> keys, std::string_view interpolation) {
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // AddKey would silently let the second key replace the first, and Slope would divide by
        // zero.
        if (keys[i].time == keys[i - 1].time) throw Invalid(fmt::format("two keys at time {}", keys[i].time));
    }
    AnimationCurve curve;
    const std::size_t count = keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        const AuthoredKey& key = keys[i];
        float in = 0.0f;
        float out = 0.0f;
        if (interpolation == "step") {
            in = out = std::numeric_limits<float>::infinity();
        } else if (interpolation == "smooth") {
            // An inner key takes the slope between its neighbours, the end keys stay flat. For (0,
            // 0), (1, 10), (2, 4) the middle key gets (4 - 0) / (2 - 0) = 2 on both sides.
            if (i > 0 && i + 1 < count) in = out = Slope(keys[i - 1], keys[i + 1]);
        } else {
            in = i > 0 ? Slope(keys[i - 1], key) : (count > 1 ? Slope(key, keys[1]) : 0.0f);
            // Linear aims each side at its own neighbour: in the same example the middle key gets
            // 10 in and -6 out. An end key uses its one slope for both sides, and a lone key gets
            // 0.
            out = i + 1 < count ? Slope(key, keys[i + 1]) : in;
        }
        // Authored tangents win even on a step track. A stretch there still holds its value as
        // long as one of the two tangents facing it is infinite.
        curve.AddKey({key.time, key.value, key.inTangent.value_or(in), key.outTangent.value_or(out)});
    }
    return curve;
}

void ReadTrack(const json& node, AnimationClip& clip) {
    if (!node.is_object()) throw Invalid("a track must be an object");
    const json* path = Member(node, "path");
    // Not read through Text, because an empty path is valid and means the animator's own object,
    // as does a missing one.
    if (path != nullptr && !path->is_string()) throw Invalid("path must be a text");
    const json* propertyNode = Member(node, "property");
    if (propertyNode == nullptr) throw Invalid("property is missing");
    const std::string propertyName = Text(*propertyNode, "property");
    const auto property = ParseAnimatedProperty(propertyName);
    if (!property) throw Invalid(fmt::format("unknown property \"{}\"", propertyName));

    std::string interpolation = "linear";
    if (const json* shape = Member(node, "interpolation")) {
        interpolation = Text(*shape, "interpolation");
        // Checked here because BuildCurve treats whatever is neither "step" nor "smooth" as
        // linear.
        if (interpolation != "linear" && interpolation != "smooth" && interpolation != "step") {
            throw Invalid(fmt::format("unknown interpolation \"{}\"", interpolation));
        }
    }
    const json* keysNode = Member(node, "keys");
    if (keysNode == nullptr || !keysNode->is_array() || keysNode->empty()) {
        throw Invalid("keys must be a list of at least one key");
    }
    std::vector<AuthoredKey> keys;
    for (const json& key : *keysNode) keys.push_back(ReadKey(key));
    clip.AddTrack(path != nullptr ? path->get<std::string>() : "", *property, BuildCurve(std::move(keys), interpolation));
}

void ReadEvent(const json& node, AnimationClip& clip) {
    if (!node.is_object()) throw Invalid("an event must be an object");
    const json* time = Member(node, "time");
    const json* name = Member(node, "name");
    if (time == nullptr || name == nullptr) throw Invalid("an event needs a time and a name");
    const float at = Number(*time, "an event's time");
    // Refused here, since AddEvent would quietly move it to 0.
    if (at < 0.0f) throw Invalid("an event's time must not be negative");
    clip.AddEvent(at, Text(*name, "an event's name"));
}

AnimationClip ReadClip(const json& node, std::size_t index) {
    if (!node.is_object()) throw Invalid(fmt::format("clip {} must be an object", index));
    const json* nameNode = Member(node, "name");
    if (nameNode == nullptr) throw Invalid(fmt::format("clip {} has no name", index));
    // Read before the try because the handler below puts the name in its message; until it is
    // known, problems are reported by the clip's index.
    const std::string name = Text(*nameNode, "a clip's name");
    try {
        bool loop = false;
        if (const json* loopNode = Member(node, "loop")) {
            if (!loopNode->is_boolean()) throw Invalid("loop must be true or false");
            loop = loopNode->get<bool>();
        }
        AnimationClip clip(name, loop);
        if (const json* length = Member(node, "length")) {
            const float seconds = Number(*length, "length");
            if (seconds < 0.0f) throw Invalid("length must not be negative");
            clip.SetLength(seconds);
        }
        if (const json* tracks = Member(node, "tracks")) {
            if (!tracks->is_array()) throw Invalid("tracks must be a list");
            for (std::size_t i = 0; i < tracks->size(); ++i) {
                try {
                    ReadTrack((*tracks)[i], clip);
                } catch (const Invalid& problem) {
                    // Thrown from inside the outer try, so the handler below adds the clip as
                    // well: clip "GiftOpen": track 0: property is missing. Problems in events get
                    // the clip's name but no index.
                    throw Invalid(fmt::format("track {}: {}", i, problem.what()));
                }
            }
        }
        if (const json* events = Member(node, "events")) {
            if (!events->is_array()) throw Invalid("events must be a list");
            for (const json& event : *events) ReadEvent(event, clip);
        }
        return clip;
    } catch (const Invalid& problem) {
        throw Invalid(fmt::format("clip \"{}\": {}", name, problem.what()));
    }
}

AnimatorData Read(const json& root) {
    if (!root.is_object()) throw Invalid("the description must be an object");
    AnimatorData data;
    const json* clips = Member(root, "clips");
    if (clips == nullptr || !clips->is_array()) throw Invalid("clips must be a list");
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < clips->size(); ++i) {
        AnimationClip clip = ReadClip((*clips)[i], i);
        // Animator::AddClip replaces a clip of the same name, so a duplicate would otherwise
        // vanish without a word.
        if (!names.insert(clip.Name()).second) throw Invalid(fmt::format("two clips are named \"{}\"", clip.Name()));
        data.clips.push_back(std::move(clip));
    }
    // Triggers and the default come after the clips because they are checked against the full set
    // of names. They can name only clips of this description, not ones the animator already has.
    if (const json* triggers = Member(root, "triggers")) {
        if (!triggers->is_object()) throw Invalid("triggers must map trigger names to clip names");
        for (const auto& [trigger, clip] : triggers->items()) {
            const std::string clipName = Text(clip, "a trigger's clip");
            if (!names.contains(clipName)) {
                throw Invalid(fmt::format("trigger \"{}\" names no clip \"{}\"", trigger, clipName));
            }
            data.triggers[trigger] = clipName;
        }
    }
    if (const json* defaultNode = Member(root, "default")) {
        data.defaultClip = Text(*defaultNode, "default");
        if (!names.contains(data.defaultClip)) {
            throw Invalid(fmt::format("the default names no clip \"{}\"", data.defaultClip));
        }
    }
    return data;
}

} // namespace

// error is written only on failure and otherwise keeps what it held, so callers must test the
// result, not the text.
std::optional<AnimatorData> AnimatorData::Parse(std::string_view text, std::string& error) {
    try {
        return Read(JsonText::Parse(text));
    } catch (const json::exception& problem) {
        error = fmt::format("not JSON: {}", problem.what());
    } catch (const Invalid& problem) {
        error = problem.what();
    }
    return std::nullopt;
}

std::optional<AnimatorData> AnimatorData::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = fmt::format("cannot read {}", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    auto data = Parse(text.str(), error);
    // Puts the file in front of the place Parse reported, so the message leads from file to clip
    // to track.
    if (!data) error = fmt::format("{}: {}", file.string(), error);
    return data;
}

// Adds to what the animator has: clips and triggers of the same name are replaced, others stay,
// and the default changes only if one was given. Clips are copied, so one description can serve
// several animators. Nothing starts here; on an animator already enabled, the new default waits
// for the next enable or PlayDefault.
void AnimatorData::ApplyTo(Animator& animator) const {
    for (const AnimationClip& clip : clips) animator.AddClip(clip);
    for (const auto& [trigger, clip] : triggers) animator.MapTrigger(trigger, clip);
    if (!defaultClip.empty()) animator.SetDefaultClip(defaultClip);
}

} // namespace engine
