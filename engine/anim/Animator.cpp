/*
 * Plays clips by name. Play or OnEnable hands a clip to Begin, which finds the tracks' objects and
 * shows the first pose; the callback registered with TweenRunner then drives Advance, which moves
 * the time, samples the tracks and tells events. Receivers may restart, stop or destroy the
 * animator during such a call. The generation counter, raised by Begin and Stop, and the lifetime
 * token let TellEvents notice this, and Advance must then return at once.
 */
#include "engine/anim/Animator.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::AddClip(AnimationClip clip) {
    for (AnimationClip& existing : clips) {
        if (existing.Name() == clip.Name()) {
            existing = std::move(clip);
            return;
        }
    }
    clips.push_back(std::move(clip));
}

bool Animator::HasClip(std::string_view clipName) const {
    return FindClip(clipName) != nullptr;
}

void Animator::SetDefaultClip(std::string clipName) {
    defaultClip = std::move(clipName);
}

void Animator::MapTrigger(std::string trigger, std::string clipName) {
    triggers[std::move(trigger)] = std::move(clipName);
}

void Animator::SetTrigger(std::string_view trigger) {
    const auto found = triggers.find(trigger);
    if (found == triggers.end()) {
        Log::Warning(fmt::format("[Animator] no clip for trigger \"{}\" on \"{}\"", trigger, gameObject().Name()));
        return;
    }
    Play(found->second);
}

void Animator::Play(std::string_view clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (clip == nullptr) {
        Log::Error(fmt::format("[Animator] no clip \"{}\" on \"{}\"", clipName, gameObject().Name()));
        return;
    }
    if (!IsActiveAndEnabled()) {
        // A later Play while still off overwrites this one, so only the last request is kept.
        pendingClip = clip->Name();
        return;
    }
    Begin(*clip);
}

void Animator::Stop() {
    playing = false;
    // Raised even though nothing new starts, so that a TellEvents under way tells no further
    // events.
    ++generation;
}

void Animator::OnEnable() {
    playerId = TweenRunner::Instance().AddPlayer(Token(), [this](float scaled, float unscaled) {
        Advance(scaled, unscaled);
    });
    // The waiting clip is used up here, so the next enable goes back to the default. With neither
    // set, FindClip gets an empty name and nothing starts.
    const std::string first = pendingClip.value_or(defaultClip);
    pendingClip.reset();
    if (const AnimationClip* clip = FindClip(first)) Begin(*clip);
}

void Animator::OnDisable() {
    TweenRunner::Instance().RemovePlayer(playerId);
    playerId = 0;
    Stop();
}

const AnimationClip* Animator::FindClip(std::string_view clipName) const {
    if (clipName.empty()) return nullptr;
    const auto found = std::find_if(clips.begin(), clips.end(),
        [clipName](const AnimationClip& clip) { return clip.Name() == clipName; });
    return found == clips.end() ? nullptr : &*found;
}

void Animator::Begin(const AnimationClip& clip) {
    ++generation;
    current = clip.Name();
    time = 0.0f;
    // Below 0, so that an event at time 0 lies in (told, time] and is told on the first Advance.
    told = -1.0f;
    playing = true;
    bindings.clear();
    for (const AnimationTrack& track : clip.Tracks()) {
        GameObject* object = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
        if (object == nullptr) {
            Log::Warning(fmt::format("[Animator] clip \"{}\" on \"{}\" has no object \"{}\"", clip.Name(),
                gameObject().Name(), track.path));
        }
        // Pushed even when the object is missing, because Sample pairs bindings with tracks by
        // index. The token shows later whether the object still lives.
        bindings.push_back({object, object != nullptr ? object->Token() : LifetimeToken{}});
    }
    Sample(clip, 0.0f);
}

void Animator::Advance(float scaledSeconds, float unscaledSeconds) {
    if (!playing) return;
    const AnimationClip* clip = FindClip(current);
    if (clip == nullptr) {
        playing = false;
        return;
    }
    const std::size_t playingNow = generation;
    const float length = clip->Length();
    // A negative speed counts as 0: clips do not run backwards.
    float next = time + (unscaledTime ? unscaledSeconds : scaledSeconds) * std::max(speed, 0.0f);

    // A looping clip without length takes the path below and ends after one step; here next >=
    // length would hold forever.
    if (clip->Loops() && length > 0.0f) {
        // Whole passes skipped in one long frame are not told again; the pass it lands in is.
        while (next >= length) {
            // The rest of the old pass is told before wrapping. With length 1 and next at 3.5,
            // events up to 1 are told, next becomes 2.5 and then 0.5 by fmod, and the new pass is
            // told up to 0.5.
            if (!TellEvents(*clip, told, length)) return;
            next -= length;
            told = -1.0f;
            if (next >= length) next = std::fmod(next, length);
        }
        time = next;
        Sample(*clip, time);
        TellEvents(*clip, told, time);
        return;
    }

    time = std::min(next, length);
    // Sampled before telling, so receivers find the pose of this moment and a clip they start is
    // not overwritten by the old one.
    Sample(*clip, time);
    if (!TellEvents(*clip, told, time)) return;
    if (time >= length && generation == playingNow) playing = false;
}

void Animator::Sample(const AnimationClip& clip, float at) {
    const auto tracks = clip.Tracks();
    for (std::size_t i = 0; i < tracks.size() && i < bindings.size(); ++i) {
        if (bindings[i].object == nullptr || !bindings[i].life.Alive()) continue;
        ApplyAnimatedProperty(*bindings[i].object, tracks[i].property, tracks[i].curve.Evaluate(at));
    }
}

bool Animator::TellEvents(const AnimationClip& clip, float from, float to) {
    const std::size_t playingNow = generation;
    const LifetimeToken self = Token();
    for (const AnimationEvent& event : clip.Events()) {
        if (event.time <= from || event.time > to) continue;
        // Set before the receivers run, because one that starts a clip resets told in Begin and
        // that value must stand. The range tested is the parameter from, so a second event at the
        // same time is still told.
        told = event.time;
        const auto receivers = gameObject().GetComponents<AnimationEventReceiver>();
        bool heard = false;
        for (AnimationEventReceiver* receiver : receivers) {
            // The list was gathered before the first call, and an earlier receiver may have
            // destroyed or disabled a later one.
            if (receiver->IsDestroyed() || !receiver->IsActiveAndEnabled()) continue;
            heard = true;
            receiver->OnAnimationEvent(event.name);
            // A receiver may start another clip, or switch this animator off.
            if (!self.Alive() || generation != playingNow) return false;
        }
        if (!heard) {
            Log::Warning(fmt::format("[Animator] event \"{}\" of clip \"{}\" on \"{}\" has no receiver", event.name,
                clip.Name(), gameObject().Name()));
        }
    }
    told = std::max(told, to);
    return true;
}

} // namespace engine
