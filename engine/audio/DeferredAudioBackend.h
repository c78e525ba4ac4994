#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Sound that plays silently until the device is handed in, so the slow opening of the device
// stays off the first frame. What was asked of it meanwhile carries over onto the device: the
// loaded clips, the mutes and the volumes, the music and the looping effects; a short effect in
// flight is not worth starting late and ends silently. Main thread only.
class DeferredAudioBackend : public AudioBackend {
public:
    explicit DeferredAudioBackend(std::filesystem::path soundsFolder);

    // From now on plays through the device.
    void UseDevice(std::shared_ptr<AudioBackend> device);
    bool OnDevice() const { return device != nullptr; }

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
    AudioBackend& Active() { return device ? *device : silent; }
    const AudioBackend& Active() const { return device ? *device : static_cast<const AudioBackend&>(silent); }
    // The device's id of an effect the game knows by its id; 0 when it never reached the device.
    EffectId OnDeviceId(EffectId effect) const;

    SilentAudioBackend silent;
    std::shared_ptr<AudioBackend> device;
    std::vector<std::string> loadedClips;
    // Effects started while silent keep their ids; the device's ids come after them.
    EffectId silentIds = 0;
    std::map<EffectId, EffectId> carriedEffects;
};

} // namespace engine
