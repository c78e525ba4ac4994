#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"

namespace engine {

class GameObject;

// Plays one of its named clips on its object and the object's children, advanced with the
// tweens each frame. Triggers name the clip they start; the default clip plays whenever the
// animator is enabled. Clip events go by name to the object's AnimationEventReceivers.
class Animator : public Component {
public:
    float speed = 1.0f;
    bool unscaledTime = false;

    // A clip of the same name is replaced.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view clipName) const;
    void SetDefaultClip(std::string clipName);
    void MapTrigger(std::string trigger, std::string clipName);

    // Starts the trigger's clip from its beginning; an unknown trigger is logged and ignored.
    void SetTrigger(std::string_view trigger);
    // Starts the clip from its beginning, its first pose at once. While the animator is off, the
    // clip waits to play in place of the default when it is next enabled.
    void Play(std::string_view clipName);
    // Starts the default clip again.
    void PlayDefault() { Play(defaultClip); }
    // Stays in the pose it has.
    void Stop();

    bool IsPlaying() const { return playing; }
    // The clip last started, or empty.
    const std::string& CurrentClip() const { return current; }
    float ClipTime() const { return time; }

private:
    struct Binding {
        GameObject* object;
        LifetimeToken life;
    };

    void OnEnable() override;
    void OnDisable() override;

    const AnimationClip* FindClip(std::string_view clipName) const;
    void Begin(const AnimationClip& clip);
    void Advance(float scaledSeconds, float unscaledSeconds);
    void Sample(const AnimationClip& clip, float at);
    // Tells the events in (from, to]; false when an event changed what plays.
    bool TellEvents(const AnimationClip& clip, float from, float to);

    std::vector<AnimationClip> clips;
    std::map<std::string, std::string, std::less<>> triggers;
    std::string defaultClip;
    std::optional<std::string> pendingClip;
    std::string current;
    std::vector<Binding> bindings;
    float time = 0.0f;
    float told = -1.0f; // events up to this time have been told this pass
    bool playing = false;
    std::size_t generation = 0;
    std::size_t playerId = 0;
};

} // namespace engine
