/*
 * Keeps one renderer and one folder in static state: Use sets both, and Save builds a path from
 * them, so Use has to come first.
 */
#include "engine/render/ScreenCapture.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

void ScreenCapture::Use(Renderer* used, std::filesystem::path into) {
    renderer = used;
    folder = std::move(into);
}

bool ScreenCapture::Save(std::string_view fileName) {
    // Directories in the name are dropped: shots/a.png is saved as a.png.
    const std::filesystem::path file = folder / std::filesystem::path(fileName).filename();
    if (renderer == nullptr) {
        Log::Error(fmt::format("[ScreenCapture] no renderer to capture {} from", file.string()));
        return false;
    }
    return renderer->SaveScreenshot(file.string());
}

} // namespace engine
