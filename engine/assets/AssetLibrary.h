#pragma once
#include <map>
#include <string>
#include <string_view>
#include "engine/core/Template.h"
#include "engine/render/TextureId.h"

namespace engine {

// The art the game has loaded, by name: built-in art at start, a pack's art once unpacked.
// Records keep only the names, so nothing holds a texture the renderer has dropped.
// Main thread only.
class AssetLibrary {
public:
    static void AddTexture(const std::string& name, TextureId texture);
    // NoTexture when none of that name is loaded.
    static TextureId Texture(std::string_view name);

    static void AddTemplate(const Template& value);
    // An empty template when none of that name is loaded.
    static Template FindTemplate(std::string_view name);
    static bool HasTemplate(std::string_view name) { return !FindTemplate(name).IsEmpty(); }

    // Releases the textures; on the renderer's end and between tests.
    static void Clear();

private:
    static inline std::map<std::string, TextureId, std::less<>> textures;
    static inline std::map<std::string, Template, std::less<>> templates;
};

} // namespace engine
