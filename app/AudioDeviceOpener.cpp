#include "app/AudioDeviceOpener.h"
#include <SDL.h>
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/MainThread.h"

namespace PTQ {

AudioDeviceOpener::AudioDeviceOpener(std::shared_ptr<engine::DeferredAudioBackend> audio,
                                     std::filesystem::path soundsFolder)
    : audio(std::move(audio)), soundsFolder(std::move(soundsFolder)) {}

void AudioDeviceOpener::Render() {
    if (opening.Started()) {
        return;
    }
    // The reply holds the backend itself, so it is safe however late it is drained.
    opening.Start("audio device", [audio = audio, sounds = soundsFolder] {
        std::shared_ptr<engine::AudioBackend> device = engine::SdlAudioBackend::Open(sounds);
        // SDL keeps per-thread state (its error text) that only its own threads free.
        SDL_TLSCleanup();
        if (device) {
            engine::MainThread::Post([audio, device] { audio->UseDevice(device); });
        }
    });
}

} // namespace PTQ
