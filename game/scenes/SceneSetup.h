#pragma once
#include <filesystem>
#include <memory>
#include "game/backgrounds/BackgroundVariantKind.h"

namespace engine {
class AudioBackend;
}

namespace PTQ {

// What the scene builders need from the app that runs them.
struct SceneSetup {
    std::filesystem::path dataDir;
    std::shared_ptr<engine::AudioBackend> audio;
    // The capture configurations exist only in developer builds; the game always has its own.
    BackgroundVariantKind backgrounds = BackgroundVariantKind::Regular;
};

} // namespace PTQ
