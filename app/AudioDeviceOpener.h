#pragma once
#include <filesystem>
#include <memory>
#include "engine/core/AppService.h"
#include "engine/core/OwnedThread.h"

namespace engine {
class DeferredAudioBackend;
}

namespace PTQ {

// Opens the sound device once the first frame is on screen, on a worker, since probing the
// device takes longer than the whole first frame. The game's sound plays silently until then
// and moves onto the device on the frame after it opens; with no device it stays silent.
class AudioDeviceOpener : public engine::AppService {
public:
    AudioDeviceOpener(std::shared_ptr<engine::DeferredAudioBackend> audio, std::filesystem::path soundsFolder);

    // After the UI's render stage, so after the first frame is presented.
    void Render() override;

private:
    std::shared_ptr<engine::DeferredAudioBackend> audio;
    std::filesystem::path soundsFolder;
    engine::OwnedThread opening;
};

} // namespace PTQ
