#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

class Renderer;

// Saves what the screen shows, for tools that capture the game's own pictures. The app names
// the renderer and the folder a bare file name lands in. Main thread only.
class ScreenCapture {
public:
    // Not owned; nullptr when the renderer goes.
    static void Use(Renderer* renderer, std::filesystem::path folder);
    // The last finished frame as a PNG under the folder; false, logged, when there is no
    // renderer or it cannot save.
    static bool Save(std::string_view fileName);

private:
    static inline Renderer* renderer = nullptr;
    static inline std::filesystem::path folder;
};

} // namespace engine
