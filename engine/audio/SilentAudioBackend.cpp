/*
 * Tracks which clips would be sounding, and for how long, without producing sound. LoadClip stores
 * a clip's length from its WAV header; playing needs that entry, so a name that was not loaded is
 * refused with an error. Time passes in Advance alone, which moves effects and music along, drops
 * finished effects and stops finished music. Volume and mute are recorded but do not affect
 * timing.
 */
#include "engine/audio/SilentAudioBackend.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/audio/WavHeader.h"
#include "engine/core/DataPath.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view Tag = "[Audio]";

// Where a clip of `length` seconds is after `position` seconds; past the end when not looping.
float Wrapped(float position, float length, bool loop) {
    // fmod keeps the overshoot: a 2 second loop at 1.5 advanced by 1 reaches 2.5 and wraps to 0.5.
    // The length test keeps a zero length out of fmod, which would give NaN.
    return loop && length > 0.0f ? std::fmod(position, length) : position;
}

} // namespace

SilentAudioBackend::SilentAudioBackend(std::filesystem::path soundsFolder) : soundsFolder(std::move(soundsFolder)) {}

bool SilentAudioBackend::LoadClip(std::string_view name) {
    // A loaded clip is not read again, so its first length stays.
    if (HasClip(name)) {
        return true;
    }
    const std::optional<std::filesystem::path> file =
        DataPath::Resolve(soundsFolder.parent_path(), soundsFolder, std::string(name) + ".wav", Tag);
    // An unresolved path and an unreadable header both leave this empty, so one error branch
    // covers both.
    const std::optional<WavHeader> header = file ? WavHeader::Read(*file) : std::nullopt;
    if (!header) {
        Log::Error(fmt::format("{} Cannot load clip {} from {}", Tag, name, soundsFolder.string()));
        return false;
    }
    clipLengths.emplace(std::string(name), header->Seconds());
    return true;
}

bool SilentAudioBackend::HasClip(std::string_view name) const {
    return clipLengths.find(name) != clipLengths.end();
}

// An unknown clip gives 0, as does a loaded clip without samples; HasClip tells them apart.
float SilentAudioBackend::ClipLength(std::string_view name) const {
    const auto found = clipLengths.find(name);
    return found != clipLengths.end() ? found->second : 0.0f;
}

AudioBackend::EffectId SilentAudioBackend::PlayEffect(std::string_view clip, float volume, bool loop) {
    if (!HasClip(clip)) {
        Log::Error(fmt::format("{} Effect {} is not loaded", Tag, clip));
        return 0;
    }
    // The counter is raised before use, so ids start at 1 and 0 can mean refused. One clip may
    // play several times at once, each under its own id.
    effects.push_back({++lastEffect, std::string(clip), std::clamp(volume, 0.0f, 1.0f), loop, 0.0f});
    ++playCounts[std::string(clip)];
    return lastEffect;
}

void SilentAudioBackend::StopEffect(EffectId effect) {
    std::erase_if(effects, [effect](const PlayingEffect& playing) { return playing.id == effect; });
}

bool SilentAudioBackend::IsEffectPlaying(EffectId effect) const {
    return std::any_of(effects.begin(), effects.end(),
                       [effect](const PlayingEffect& playing) { return playing.id == effect; });
}

void SilentAudioBackend::StopAllEffects() {
    effects.clear();
}

void SilentAudioBackend::SetEffectsMuted(bool muted) {
    effectsMuted = muted;
}

// A refused clip leaves the current music as it was; an accepted one replaces it and starts at 0,
// even if it is the same clip.
bool SilentAudioBackend::PlayMusic(std::string_view clip, bool loop) {
    if (!HasClip(clip)) {
        Log::Error(fmt::format("{} Music {} is not loaded", Tag, clip));
        return false;
    }
    musicClip = std::string(clip);
    musicPlaying = true;
    // Without this, music started after a pause would begin paused.
    musicPaused = false;
    musicLoop = loop;
    musicPosition = 0.0f;
    ++playCounts[musicClip];
    return true;
}

void SilentAudioBackend::StopMusic() {
    musicClip.clear();
    musicPlaying = false;
    musicPaused = false;
    musicPosition = 0.0f;
}

void SilentAudioBackend::PauseMusic() {
    // With no music playing this stays false, so a later PlayMusic is not affected.
    musicPaused = musicPlaying;
}

void SilentAudioBackend::ResumeMusic() {
    musicPaused = false;
}

bool SilentAudioBackend::IsMusicPlaying() const {
    return musicPlaying && !musicPaused;
}

std::string SilentAudioBackend::MusicClip() const {
    return musicClip;
}

void SilentAudioBackend::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::SetMusicMuted(bool muted) {
    musicMuted = muted;
}

void SilentAudioBackend::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (PlayingEffect& effect : effects) {
        // A one-shot effect may run past its end here; the erase below relies on that. At 0.75 of
        // a 1 second clip, a step of 0.5 gives 1.25 and the effect goes.
        effect.position = Wrapped(effect.position + seconds, ClipLength(effect.clip), effect.loop);
    }
    std::erase_if(effects, [this](const PlayingEffect& effect) {
        return !effect.loop && effect.position >= ClipLength(effect.clip);
    });
    // Paused music keeps its position while the effects above move on.
    if (!IsMusicPlaying()) {
        return;
    }
    const float length = ClipLength(musicClip);
    musicPosition = Wrapped(musicPosition + seconds, length, musicLoop);
    if (!musicLoop && musicPosition >= length) {
        StopMusic();
    }
}

// Counts starts of effects and music together; loop passes add nothing and stopping takes nothing
// away.
int SilentAudioBackend::PlayCount(std::string_view clip) const {
    const auto found = playCounts.find(clip);
    return found != playCounts.end() ? found->second : 0;
}

} // namespace engine
