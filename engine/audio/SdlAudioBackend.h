#pragma once
#include <filesystem>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The device's audio through SDL_mixer: effects on mixing channels, music on its one stream.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr (and logged) when there is none, so the app can go silent.
    static std::unique_ptr<SdlAudioBackend> Open(std::filesystem::path soundsFolder);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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

private:
    struct Channel {
        EffectId effect = 0;
        float volume = 1.0f;
    };

    SdlAudioBackend(std::filesystem::path soundsFolder, int bytesPerSecond);
    // Nothing for a name that leads out of the data folder.
    std::optional<std::filesystem::path> ClipFile(std::string_view name) const;
    int ChannelOf(EffectId effect) const;
    void ApplyMusicVolume();

    std::filesystem::path soundsFolder;
    int bytesPerSecond;
    std::map<std::string, Mix_Chunk*, std::less<>> clips;
    std::map<std::string, Mix_Music*, std::less<>> musicStreams;
    std::vector<Channel> channels;
    EffectId lastEffect = 0;
    bool effectsMuted = false;
    std::string musicClip;
    float musicVolume = 1.0f;
    bool musicMuted = false;
};

} // namespace engine
