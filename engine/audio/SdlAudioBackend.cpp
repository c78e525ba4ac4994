/*
 * Plays effects and music through SDL_mixer on one opened device. Open starts the audio subsystem
 * and the mixer, and the destructor shuts both down. Effects must be loaded with LoadClip before
 * they play, while music is opened on its first play and then kept. Effect ids count upwards, and
 * a table records the last id started on each mixing channel, which is how later calls get from an
 * id to its channel. Volumes are stored apart from the mutes, so unmuting restores them.
 */
#include "engine/audio/SdlAudioBackend.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fmt/format.h>
#include "engine/core/DataPath.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view Tag = "[Audio]";
constexpr int MixChannels = 16;
constexpr int OutputRate = 44100;

// Maps 0 to 1 onto the mixer's 0 to 128, clamped and rounded: 0.5 gives 64, and 1.5 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA's own complaints while SDL probes for a device, one line each.
void AlsaComplaint(const char* file, int line, const char* function, int error, const char* format, ...) {
    (void)file;
    (void)line;
    (void)error;
    // A longer message is cut to 511 characters.
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    Log::Debug(fmt::format("{} ALSA {}: {}", Tag, function ? function : "", text.data()));
}

// A machine without a sound card would otherwise get a page of ALSA errors on stderr while
// SDL looks for one; they go to the debug log instead. SDL loads ALSA itself, later, and gets
// this same copy of the library, which stays loaded for the handler's sake.
void QuietAlsa() {
    // The static initialiser runs once, so opening audio again does not install the handler again.
    static const bool quieted = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr) {
            return false;
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler != nullptr && setHandler(&AlsaComplaint) == 0;
    }();
    (void)quieted;
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::filesystem::path soundsFolder) {
    // Must come before SDL starts audio, as the probing that makes ALSA complain happens there.
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("{} No sound ({}); playing silently", Tag, SDL_GetError()));
        return nullptr;
    }
    if (Mix_OpenAudio(OutputRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(fmt::format("{} No sound device ({}); playing silently", Tag, Mix_GetError()));
        // Balances the init above, since no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    // Asks what the device was really opened with, as ClipLength depends on it. At 44100 Hz, two
    // channels and 16 bits, that is 44100 * 2 * 2 = 176400 bytes a second.
    Mix_QuerySpec(&rate, &format, &outputChannels);
    const int bytesPerSecond = rate * outputChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    // The same count sizes the channels table, so a mixer channel number is also an index into it.
    Mix_AllocateChannels(MixChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(soundsFolder), bytesPerSecond));
}

SdlAudioBackend::SdlAudioBackend(std::filesystem::path soundsFolder, int bytesPerSecond)
    : soundsFolder(std::move(soundsFolder)), bytesPerSecond(bytesPerSecond), channels(MixChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the music and chunks it reads are freed, and they are freed while the
    // mixer is still open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (const auto& [name, music] : musicStreams) {
        Mix_FreeMusic(music);
    }
    for (const auto& [name, chunk] : clips) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> SdlAudioBackend::ClipFile(std::string_view name) const {
    return DataPath::Resolve(soundsFolder.parent_path(), soundsFolder, std::string(name) + ".wav", Tag);
}

bool SdlAudioBackend::LoadClip(std::string_view name) {
    if (HasClip(name)) {
        return true;
    }
    const std::optional<std::filesystem::path> file = ClipFile(name);
    if (!file) {
        return false;
    }
    // SDL_mixer converts the samples to the device's format while loading, so the chunk's byte
    // length can be measured against bytesPerSecond.
    Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
    if (chunk == nullptr) {
        Log::Error(fmt::format("{} Cannot load clip {} from {}: {}", Tag, name, file->string(), Mix_GetError()));
        return false;
    }
    clips.emplace(std::string(name), chunk);
    return true;
}

bool SdlAudioBackend::HasClip(std::string_view name) const {
    return clips.find(name) != clips.end();
}

float SdlAudioBackend::ClipLength(std::string_view name) const {
    const auto found = clips.find(name);
    if (found == clips.end() || bytesPerSecond <= 0) {
        return 0.0f;
    }
    // At 176400 bytes a second, a chunk of 88200 bytes lasts 0.5 seconds.
    return static_cast<float>(found->second->alen) / static_cast<float>(bytesPerSecond);
}

AudioBackend::EffectId SdlAudioBackend::PlayEffect(std::string_view clip, float volume, bool loop) {
    const auto found = clips.find(clip);
    if (found == clips.end()) {
        Log::Error(fmt::format("{} Effect {} is not loaded", Tag, clip));
        return 0;
    }
    // Channel -1 takes the first free one, and -1 loops repeat without end. With all channels busy
    // the call returns -1 and the effect is dropped; no playing effect is cut off for it.
    const int channel = Mix_PlayChannel(-1, found->second, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels.size())) {
        Log::Debug(fmt::format("{} No free channel for {}", Tag, clip));
        return 0;
    }
    // Overwriting the entry retires the id of the effect that used this channel before, so a late
    // StopEffect with the old id cannot stop the new sound.
    channels[static_cast<std::size_t>(channel)] = {++lastEffect, volume};
    // A mixer channel keeps its volume between sounds, so it is set for each effect. The table
    // holds the requested volume even while muted.
    Mix_Volume(channel, effectsMuted ? 0 : MixVolume(volume));
    return lastEffect;
}

int SdlAudioBackend::ChannelOf(EffectId effect) const {
    // Unused channels hold effect 0, so without this check the id 0 would match one of them.
    if (effect == 0) {
        return -1;
    }
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        if (channels[channel].effect == effect) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

void SdlAudioBackend::StopEffect(EffectId effect) {
    const int channel = ChannelOf(effect);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

bool SdlAudioBackend::IsEffectPlaying(EffectId effect) const {
    const int channel = ChannelOf(effect);
    // An entry stays in the table after its effect ends, so the mixer has to say whether the
    // channel is still sounding.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::StopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudioBackend::SetEffectsMuted(bool muted) {
    effectsMuted = muted;
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        // Sets idle channels too, which does no harm because PlayEffect sets the volume again.
        Mix_Volume(static_cast<int>(channel), muted ? 0 : MixVolume(channels[channel].volume));
    }
}

bool SdlAudioBackend::PlayMusic(std::string_view clip, bool loop) {
    // Music has its own cache, apart from clips, so it needs no LoadClip. A stream stays open for
    // replays until the destructor frees it.
    auto found = musicStreams.find(clip);
    if (found == musicStreams.end()) {
        const std::optional<std::filesystem::path> file = ClipFile(clip);
        Mix_Music* music = file ? Mix_LoadMUS(file->c_str()) : nullptr;
        if (music == nullptr) {
            Log::Error(fmt::format("{} Cannot load music {}: {}", Tag, clip, file ? Mix_GetError() : "not in the data"));
            return false;
        }
        found = musicStreams.emplace(std::string(clip), music).first;
    }
    if (Mix_PlayMusic(found->second, loop ? -1 : 0) != 0) {
        Log::Error(fmt::format("{} Cannot play music {}: {}", Tag, clip, Mix_GetError()));
        return false;
    }
    musicClip = std::string(clip);
    ApplyMusicVolume();
    return true;
}

void SdlAudioBackend::StopMusic() {
    Mix_HaltMusic();
    musicClip.clear();
}

void SdlAudioBackend::PauseMusic() {
    Mix_PauseMusic();
}

void SdlAudioBackend::ResumeMusic() {
    Mix_ResumeMusic();
}

bool SdlAudioBackend::IsMusicPlaying() const {
    // SDL_mixer counts paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

std::string SdlAudioBackend::MusicClip() const {
    // musicClip keeps its name when music ends by itself, so the mixer is asked first; paused
    // music still gives its name.
    return Mix_PlayingMusic() != 0 ? musicClip : std::string();
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    // Stored even while muted, when ApplyMusicVolume keeps the stream at 0.
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void SdlAudioBackend::SetMusicMuted(bool muted) {
    musicMuted = muted;
    ApplyMusicVolume();
}

void SdlAudioBackend::ApplyMusicVolume() {
    Mix_VolumeMusic(musicMuted ? 0 : MixVolume(musicVolume));
}

void SdlAudioBackend::Advance(float) {}

} // namespace engine
