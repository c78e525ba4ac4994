/*
 * Fits a chapter's thumbnail to a picture by narrowing the UV rectangle instead of resizing
 * anything: the longer axis is trimmed equally on both sides and the other is kept whole.
 */
#include "game/menus/ChapterThumbnail.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Image.h"
#include "game/core/PackInfo.h"

namespace PTQ {

void ChapterThumbnail::Show(engine::Image& picture, const PackInfo& chapter) {
    const engine::TextureId texture = engine::AssetLibrary::Texture(chapter.thumbnailTexture);
    if (texture == engine::NoTexture) {
        picture.SetSprite(engine::NoTexture);
        return;
    }
    const engine::Vec2i pixels = engine::TextureLoader::Size(texture);
    const engine::Vec2 frame = picture.transform().Size();
    engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // A frame or texture without a size would divide by zero below, so it keeps the full UV
    // rectangle.
    if (pixels.x > 0 && pixels.y > 0 && frame.x > 0.0f && frame.y > 0.0f) {
        const float textureShape = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
        const float frameShape = frame.x / frame.y;
        if (textureShape > frameShape) {
            // A 200x100 texture in a square frame gives shapes 2 and 1, so width is 0.5 and u runs
            // from 0.25 to 0.75.
            const float width = frameShape / textureShape;
            uv = {(1.0f - width) * 0.5f, 0.0f, width, 1.0f};
        } else {
            const float height = textureShape / frameShape;
            uv = {0.0f, (1.0f - height) * 0.5f, 1.0f, height};
        }
    }
    picture.SetSprite(texture, uv);
}

} // namespace PTQ
