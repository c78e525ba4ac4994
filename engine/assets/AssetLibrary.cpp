/*
 * Keeps loaded textures and templates by name and owns the textures, which it hands back to
 * TextureLoader when one is replaced or the library is cleared.
 */
#include "engine/assets/AssetLibrary.h"
#include "engine/render/TextureLoader.h"

namespace engine {

void AssetLibrary::AddTexture(const std::string& name, TextureId texture) {
    if (texture == NoTexture)
        return;
    const auto [at, added] = textures.try_emplace(name, texture);
    // Adding the same texture under its name again has to stop here, or the release below would
    // free the very texture the entry keeps.
    if (added || at->second == texture)
        return;
    TextureLoader::Release(at->second);
    at->second = texture;
}

TextureId AssetLibrary::Texture(std::string_view name) {
    const auto found = textures.find(name);
    return found == textures.end() ? NoTexture : found->second;
}

void AssetLibrary::AddTemplate(const Template& value) {
    if (value.IsEmpty())
        return;
    templates.insert_or_assign(value.Name(), value);
}

Template AssetLibrary::FindTemplate(std::string_view name) {
    const auto found = templates.find(name);
    return found == templates.end() ? Template{} : found->second;
}

void AssetLibrary::Clear() {
    for (const auto& [name, texture] : textures)
        TextureLoader::Release(texture);
    textures.clear();
    templates.clear();
}

} // namespace engine
