#pragma once
#include <filesystem>
#include <memory>

namespace engine {
class AudioBackend;
}

namespace PTQ {

// What the scene builders need from the app that runs them.
struct SceneSetup {
    std::filesystem::path dataDir;
    std::shared_ptr<engine::AudioBackend> audio;
};

} // namespace PTQ
