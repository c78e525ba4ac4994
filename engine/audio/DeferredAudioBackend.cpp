/*
 * Forwards each call to a silent backend until UseDevice supplies a real one, then to that device
 * for good. UseDevice replays the silent state onto the device. Effect ids handed out before the
 * switch must stay valid after it, so ids are translated on the way in and out, while the other
 * calls pass straight through.
 */
#include "engine/audio/DeferredAudioBackend.h"
#include <algorithm>

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(std::filesystem::path soundsFolder) : silent(std::move(soundsFolder)) {}

// A null device, or a second one, changes nothing. The silent state is read throughout and cleared
// only at the end.
void DeferredAudioBackend::UseDevice(std::shared_ptr<AudioBackend> opened) {
    if (!opened || device) {
        return;
    }
    device = std::move(opened);
    // Clips come first, since the effects below need them loaded; the mutes and the volume follow,
    // so nothing starts at the wrong loudness.
    for (const std::string& clip : loadedClips) {
        device->LoadClip(clip);
    }
    device->SetEffectsMuted(silent.EffectsMuted());
    device->SetMusicVolume(silent.MusicVolume());
    device->SetMusicMuted(silent.MusicMuted());
    for (const SilentAudioBackend::PlayingEffect& effect : silent.PlayingEffects()) {
        if (effect.loop) {
            // A failed start stores 0, which OnDeviceId then reports as not on the device.
            carriedEffects[effect.id] = device->PlayEffect(effect.clip, effect.volume, true);
        }
    }
    if (const std::string music = silent.MusicClip(); !music.empty() && device->PlayMusic(music, silent.MusicLooping()) &&
                                                      silent.MusicPaused()) {
        device->PauseMusic();
    }
    silent.StopAllEffects();
    silent.StopMusic();
}

bool DeferredAudioBackend::LoadClip(std::string_view name) {
    // Keeps a name from entering loadedClips twice and being loaded twice at the switch.
    if (HasClip(name)) {
        return true;
    }
    if (!Active().LoadClip(name)) {
        return false;
    }
    loadedClips.emplace_back(name);
    return true;
}

bool DeferredAudioBackend::HasClip(std::string_view name) const {
    return Active().HasClip(name);
}

float DeferredAudioBackend::ClipLength(std::string_view name) const {
    return Active().ClipLength(name);
}

AudioBackend::EffectId DeferredAudioBackend::PlayEffect(std::string_view clip, float volume, bool loop) {
    if (!device) {
        const EffectId played = silent.PlayEffect(clip, volume, loop);
        // The highest silent id so far; max keeps a failed play, which returns 0, from lowering
        // it.
        silentIds = std::max(silentIds, played);
        return played;
    }
    const EffectId played = device->PlayEffect(clip, volume, loop);
    // Device ids are shifted past the silent ones: with silentIds at 5, device id 1 becomes 6. A
    // failure must stay 0, or it would pass for effect 5.
    return played == 0 ? 0 : silentIds + played;
}

AudioBackend::EffectId DeferredAudioBackend::OnDeviceId(EffectId effect) const {
    // Undoes the shift of PlayEffect: with silentIds at 5, effect 6 is device id 1, while 3 is
    // looked up among the carried loops.
    if (effect > silentIds) {
        return effect - silentIds;
    }
    const auto carried = carriedEffects.find(effect);
    return carried != carriedEffects.end() ? carried->second : 0;
}

void DeferredAudioBackend::StopEffect(EffectId effect) {
    if (!device) {
        silent.StopEffect(effect);
    } else if (const EffectId onDevice = OnDeviceId(effect); onDevice != 0) {
        device->StopEffect(onDevice);
    }
}

bool DeferredAudioBackend::IsEffectPlaying(EffectId effect) const {
    if (!device) {
        return silent.IsEffectPlaying(effect);
    }
    const EffectId onDevice = OnDeviceId(effect);
    return onDevice != 0 && device->IsEffectPlaying(onDevice);
}

void DeferredAudioBackend::StopAllEffects() {
    Active().StopAllEffects();
}

void DeferredAudioBackend::SetEffectsMuted(bool muted) {
    Active().SetEffectsMuted(muted);
}

bool DeferredAudioBackend::PlayMusic(std::string_view clip, bool loop) {
    return Active().PlayMusic(clip, loop);
}

void DeferredAudioBackend::StopMusic() {
    Active().StopMusic();
}

void DeferredAudioBackend::PauseMusic() {
    Active().PauseMusic();
}

void DeferredAudioBackend::ResumeMusic() {
    Active().ResumeMusic();
}

bool DeferredAudioBackend::IsMusicPlaying() const {
    return Active().IsMusicPlaying();
}

std::string DeferredAudioBackend::MusicClip() const {
    return Active().MusicClip();
}

void DeferredAudioBackend::SetMusicVolume(float volume) {
    Active().SetMusicVolume(volume);
}

void DeferredAudioBackend::SetMusicMuted(bool muted) {
    Active().SetMusicMuted(muted);
}

void DeferredAudioBackend::Advance(float seconds) {
    Active().Advance(seconds);
}

} // namespace engine
