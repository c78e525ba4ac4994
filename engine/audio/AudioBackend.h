#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Where sounds go: effects on mixing channels (they may overlap) and one music stream. Clips
// are loaded by name from the backend's sounds folder ("btn_click" is btn_click.wav).
// Main thread only.
class AudioBackend {
public:
    // Names one playing effect; 0 is no effect.
    using EffectId = std::uint64_t;

    virtual ~AudioBackend() = default;

    // False (and logged) when the file is missing or unreadable.
    virtual bool LoadClip(std::string_view name) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    // In seconds; 0 for a clip that is not loaded.
    virtual float ClipLength(std::string_view name) const = 0;

    // Volume from 0 to 1. Returns 0 when the clip is not loaded or no channel is free.
    virtual EffectId PlayEffect(std::string_view clip, float volume, bool loop) = 0;
    virtual void StopEffect(EffectId effect) = 0;
    virtual bool IsEffectPlaying(EffectId effect) const = 0;
    virtual void StopAllEffects() = 0;
    // A muted effect keeps playing, silently.
    virtual void SetEffectsMuted(bool muted) = 0;

    // Replaces whatever music is on the stream; false when the clip cannot be played.
    virtual bool PlayMusic(std::string_view clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    // True while music plays, muted or not; false when stopped, finished or paused.
    virtual bool IsMusicPlaying() const = 0;
    // The clip on the music stream, playing or paused; empty when none.
    virtual std::string MusicClip() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Muted music keeps playing, silently, and keeps its volume for when it is unmuted.
    virtual void SetMusicMuted(bool muted) = 0;

    // Moves the backend's own clock; the device backend plays in real time and ignores it.
    virtual void Advance(float seconds) = 0;
};

} // namespace engine
