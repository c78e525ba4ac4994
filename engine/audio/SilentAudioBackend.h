/*
 * Declares a sound backend whose state is plain bookkeeping: a table of clip lengths, a list of
 * running effects and a single music slot. The play and stop calls edit that state, Advance ages
 * it, and the read-only accessors let a test compare it with what it expects.
 */
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps the books of a real mixer: which clips play, loop and are muted,
// and when each ends, on a clock the caller advances. For tests and headless runs.
class SilentAudioBackend : public AudioBackend {
public:
    // One started effect; position is in seconds from the start of the clip.
    struct PlayingEffect {
        EffectId id = 0;
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        float position = 0.0f;
    };

    explicit SilentAudioBackend(std::filesystem::path soundsFolder);

    bool LoadClip(std::string_view name) override;
    bool HasClip(std::string_view name) const override;
    float ClipLength(std::string_view name) const override;

    EffectId PlayEffect(std::string_view clip, float volume, bool loop) override;
    void StopEffect(EffectId effect) override;
    bool IsEffectPlaying(EffectId effect) const override;
    void StopAllEffects() override;
    void SetEffectsMuted(bool muted) override;

    bool PlayMusic(std::string_view clip, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    bool IsMusicPlaying() const override;
    std::string MusicClip() const override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override;

    void Advance(float seconds) override;

    // What tests look at.
    const std::vector<PlayingEffect>& PlayingEffects() const { return effects; }
    int PlayCount(std::string_view clip) const;
    bool EffectsMuted() const { return effectsMuted; }
    bool MusicMuted() const { return musicMuted; }
    bool MusicPaused() const { return musicPaused; }
    bool MusicLooping() const { return musicLoop; }
    float MusicVolume() const { return musicVolume; }
    float MusicPosition() const { return musicPosition; }

private:
    std::filesystem::path soundsFolder;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, float, std::less<>> clipLengths;
    std::map<std::string, int, std::less<>> playCounts;
    // In start order. Looping entries stay until they are stopped.
    std::vector<PlayingEffect> effects;
    // The last id given out. StopAllEffects does not reset it, so an old id does not match an
    // effect started afterwards.
    EffectId lastEffect = 0;
    bool effectsMuted = false;

    // Empty when no music is set.
    std::string musicClip;
    bool musicPlaying = false;
    // True only while musicPlaying is also true.
    bool musicPaused = false;
    bool musicLoop = false;
    bool musicMuted = false;
    float musicVolume = 1.0f;
    float musicPosition = 0.0f;
};

} // namespace engine
