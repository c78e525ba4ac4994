/*
 * Does a renderer's bookkeeping without producing pixels. CreateTexture checks the byte count,
 * hands out an id and records the size under it; UpdateTexture and TextureSize answer from that
 * record, and ReleaseTexture removes it. The frame calls just move counters.
 */
#include "engine/render/NullRenderer.h"
#include "engine/core/Log.h"

namespace engine {

NullRenderer::NullRenderer(Vec2i output) : output(output) {}

void NullRenderer::BeginFrame(Color) { stats.commandsDrawn = 0; }

void NullRenderer::Draw(const DrawList& list) { stats.commandsDrawn += list.Size(); }

void NullRenderer::EndFrame() { ++stats.frames; }

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Warning("[Render] No screenshot without a renderer that draws: " + path);
    return false;
}

TextureId NullRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // The cast comes first so that the product is worked out in size_t rather than int; a 2x3
    // texture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("[Render] Texture pixels do not match their size");
        return NoTexture;
    }
    const TextureId id = nextTexture++;
    textures[id] = {width, height};
    ++stats.texturesCreated;
    stats.texturesAlive = textures.size();
    return id;
}

bool NullRenderer::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    const Vec2i size = TextureSize(texture);
    // CreateTexture refuses zero widths, so a width of 0 here means an unknown id.
    if (size.x == 0 || rgba.size() != static_cast<std::size_t>(size.x) * size.y * 4) {
        Log::Error("[Render] Texture update does not match a live texture");
        return false;
    }
    // The pixels are checked and then dropped, since sizes are all that is stored.
    return true;
}

void NullRenderer::ReleaseTexture(TextureId texture) {
    textures.erase(texture);
    stats.texturesAlive = textures.size();
}

Vec2i NullRenderer::TextureSize(TextureId texture) const {
    const auto found = textures.find(texture);
    return found == textures.end() ? Vec2i{} : found->second;
}

} // namespace engine
