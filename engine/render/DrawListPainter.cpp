#include "engine/render/SdlDrawer.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Cached shapes, text runs and layouts unused for this many frames are let go.
constexpr std::uint64_t CacheIdleFrames = 600;

SDL_Color ToSdl(Color color, float alpha) {
    const Color scaled = color.WithAlphaScaled(alpha);
    return {scaled.r, scaled.g, scaled.b, scaled.a};
}

bool AllSpaces(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

// Places points of a command: design units, turned and squashed about the centre of rect,
// then mapped into output pixels.
class SdlDrawer::Pose {
public:
    Pose(const RectF& rect, const QuadPose& pose, const DesignViewport& viewport)
        : rect(rect), center(rect.Center()), squash(pose.squashX), viewport(viewport) {
        const double radians = pose.rotationDegrees * std::numbers::pi / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }

    // A point given as a fraction of the rect.
    SDL_FPoint At(PointF fraction) const {
        return Map({rect.x + fraction.x * rect.width, rect.y + fraction.y * rect.height});
    }

    SDL_FPoint Map(PointF design) const {
        const float dx = (design.x - center.x) * squash;
        const float dy = design.y - center.y;
        const PointF turned{center.x + dx * cosine - dy * sine, center.y + dx * sine + dy * cosine};
        const PointF pixels = viewport.ToPixels(turned);
        return {pixels.x, pixels.y};
    }

    const RectF& Rect() const { return rect; }

private:
    RectF rect;
    PointF center;
    float squash;
    float cosine = 1.0f;
    float sine = 0.0f;
    const DesignViewport& viewport;
};

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer(renderer), fonts(std::move(fonts)) {}

SdlDrawer::~SdlDrawer() {
    for (auto& [id, texture] : textures) SDL_DestroyTexture(texture.texture);
}

void SdlDrawer::BeginFrame(PixelSize output, Color clear) {
    viewport = DesignViewport::Fit(output);
    stats.commandsDrawn = 0;
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlDrawer::Draw(const DrawList& list) {
    const std::size_t depth = clips.size();
    for (const DrawList::Command& command : list.Commands()) {
        const bool isClip = std::holds_alternative<PushClip>(command) || std::holds_alternative<PopClip>(command);
        if (!isClip && !clips.empty() && SDL_RectEmpty(&clips.back())) continue;
        std::visit([this](const auto& each) { DrawCommand(each); }, command);
        ++stats.commandsDrawn;
    }
    if (clips.size() != depth) {
        Log::Warning(fmt::format("[Render] Draw list left {} clip rectangles open", clips.size() - depth));
        clips.resize(std::min(depth, clips.size()));
        ApplyClip();
    }
}

void SdlDrawer::EndFrame() {
    ++stats.frames;
    ++frame;
    for (const TextureId id : shapes.Evict(frame, CacheIdleFrames)) ReleaseTexture(id);
    for (const TextureId id : texts.Evict(frame, CacheIdleFrames)) ReleaseTexture(id);
    std::erase_if(layouts, [this](const auto& entry) { return frame - entry.second.lastUsedFrame > CacheIdleFrames; });
}

// ---- Shapes ----

void SdlDrawer::DrawCommand(const DrawShape& shape) {
    if (shape.rect.Empty()) return;
    const RectF pixels = viewport.ToPixels(shape.rect);
    const int width = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.height)));
    const float outline = std::max(0.0f, shape.outlineWidth * viewport.Scale());
    const Gradient* gradient = shape.gradient.Active() ? &shape.gradient : nullptr;

    if (shape.kind == DrawShape::Kind::Rectangle && outline <= 0.0f) {
        FillPlain(shape);
        return;
    }
    ShapeMask mask{shape.kind, width, height, shape.cornerRadius * viewport.Scale(), outline, false};
    FillMasked(shape, mask, shape.color, gradient);
    if (outline > 0.0f) {
        mask.ring = true;
        FillMasked(shape, mask, shape.outlineColor, nullptr);
    }
}

void SdlDrawer::FillPlain(const DrawShape& shape) {
    const Pose pose(shape.rect, shape.pose, viewport);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!shape.gradient.Active() && !shape.pose.Transforms()) {
        const SDL_Color color = ToSdl(shape.color, shape.pose.alpha);
        const RectF pixels = viewport.ToPixels(shape.rect);
        const SDL_FRect rect{pixels.x, pixels.y, pixels.width, pixels.height};
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    if (shape.gradient.Active()) {
        AddGradientQuads(pose, shape.gradient, shape.pose.alpha);
    } else {
        const SDL_Color color = ToSdl(shape.color, shape.pose.alpha);
        const SDL_Color corners[4] = {color, color, color, color};
        AddQuad(pose, {0, 0}, {1, 1}, {0, 0}, {1, 1}, corners);
    }
    Flush(nullptr);
}

void SdlDrawer::FillMasked(const DrawShape& shape, const ShapeMask& mask, Color color, const Gradient* gradient) {
    const TextureId id = ShapeTexture(mask);
    if (id == NoTexture) return;
    const Pose pose(shape.rect, shape.pose, viewport);
    if (!gradient && !shape.pose.Transforms()) {
        CopyPixelExact(id, viewport.ToPixels(PointF{shape.rect.x, shape.rect.y}), color.WithAlphaScaled(shape.pose.alpha),
                       pose, false);
        return;
    }
    if (gradient) {
        AddGradientQuads(pose, *gradient, shape.pose.alpha);
    } else {
        const SDL_Color tint = ToSdl(color, shape.pose.alpha);
        const SDL_Color corners[4] = {tint, tint, tint, tint};
        AddQuad(pose, {0, 0}, {1, 1}, {0, 0}, {1, 1}, corners);
    }
    SDL_Texture* texture = Native(id);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    Flush(texture);
}

void SdlDrawer::AddGradientQuads(const Pose& pose, const Gradient& gradient, float alpha) {
    const std::size_t strips = gradient.colors.size() - 1;
    const bool vertical = gradient.direction == Gradient::Direction::Vertical;
    for (std::size_t i = 0; i < strips; ++i) {
        const float from = static_cast<float>(i) / strips;
        const float to = static_cast<float>(i + 1) / strips;
        const SDL_Color start = ToSdl(gradient.colors[i], alpha);
        const SDL_Color end = ToSdl(gradient.colors[i + 1], alpha);
        const PointF a = vertical ? PointF{0.0f, from} : PointF{from, 0.0f};
        const PointF b = vertical ? PointF{1.0f, to} : PointF{to, 1.0f};
        // Corners: top-left, top-right, bottom-left, bottom-right.
        const SDL_Color vertical4[4] = {start, start, end, end};
        const SDL_Color horizontal4[4] = {start, end, start, end};
        AddQuad(pose, a, b, a, b, vertical ? vertical4 : horizontal4);
    }
}

// ---- Images and meshes ----

void SdlDrawer::DrawCommand(const DrawImage& image) {
    SDL_Texture* texture = Native(image.texture);
    if (!texture || image.rect.Empty() || image.repeat.x <= 0.0f || image.repeat.y <= 0.0f) return;
    const PixelSize size = TextureSize(image.texture);
    const SDL_Color tint = ToSdl(image.tint, image.pose.alpha);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);

    const bool single = image.repeat.x == 1.0f && image.repeat.y == 1.0f;
    if (single && !image.pose.Transforms()) {
        const SDL_Rect source{static_cast<int>(std::lround(image.uv.x * size.width)),
                              static_cast<int>(std::lround(image.uv.y * size.height)),
                              static_cast<int>(std::lround(image.uv.width * size.width)),
                              static_cast<int>(std::lround(image.uv.height * size.height))};
        const RectF pixels = viewport.ToPixels(image.rect);
        const SDL_FRect target{pixels.x, pixels.y, pixels.width, pixels.height};
        SDL_RenderCopyF(renderer, texture, &source, &target);
        return;
    }

    const Pose pose(image.rect, image.pose, viewport);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Color tinted[4] = {tint, tint, tint, tint};
    const int columns = static_cast<int>(std::ceil(image.repeat.x));
    const int rows = static_cast<int>(std::ceil(image.repeat.y));
    for (int row = 0; row < rows; ++row) {
        const float tileHeight = std::min(1.0f, image.repeat.y - row);
        for (int column = 0; column < columns; ++column) {
            const float tileWidth = std::min(1.0f, image.repeat.x - column);
            const PointF from{column / image.repeat.x, row / image.repeat.y};
            const PointF to{(column + tileWidth) / image.repeat.x, (row + tileHeight) / image.repeat.y};
            const PointF uvFrom{image.uv.x, image.uv.y};
            const PointF uvTo{image.uv.x + image.uv.width * tileWidth, image.uv.y + image.uv.height * tileHeight};
            AddQuad(pose, from, to, uvFrom, uvTo, tinted);
        }
    }
    Flush(texture);
}

void SdlDrawer::DrawCommand(const DrawMesh& mesh) {
    SDL_Texture* texture = mesh.texture == NoTexture ? nullptr : Native(mesh.texture);
    if (mesh.texture != NoTexture && !texture) return;
    for (const MeshVertex& vertex : mesh.vertices) {
        const PointF pixels = viewport.ToPixels(vertex.position);
        vertices.push_back({{pixels.x, pixels.y}, ToSdl(vertex.color, mesh.alpha), {vertex.uv.x, vertex.uv.y}});
    }
    const auto count = static_cast<std::int32_t>(mesh.vertices.size());
    if (mesh.indices.empty()) {
        for (std::int32_t i = 0; i + 2 < count; i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
    } else {
        const bool inRange = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                         [count](std::int32_t index) { return index >= 0 && index < count; });
        if (!inRange || mesh.indices.size() % 3 != 0) {
            Log::Error("[Render] Mesh indices do not name whole triangles of its vertices");
            vertices.clear();
            return;
        }
        indices.assign(mesh.indices.begin(), mesh.indices.end());
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    Flush(texture);
}

void SdlDrawer::AddQuad(const Pose& pose, PointF from, PointF to, PointF uvFrom, PointF uvTo,
                        const SDL_Color corners[4]) {
    const SDL_FPoint points[4] = {pose.At({from.x, from.y}), pose.At({to.x, from.y}), pose.At({from.x, to.y}),
                                  pose.At({to.x, to.y})};
    AddQuad(points, uvFrom, uvTo, corners);
}

void SdlDrawer::AddQuad(const SDL_FPoint points[4], PointF uvFrom, PointF uvTo, const SDL_Color corners[4]) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({points[0], corners[0], {uvFrom.x, uvFrom.y}});
    vertices.push_back({points[1], corners[1], {uvTo.x, uvFrom.y}});
    vertices.push_back({points[2], corners[2], {uvFrom.x, uvTo.y}});
    vertices.push_back({points[3], corners[3], {uvTo.x, uvTo.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

void SdlDrawer::Flush(SDL_Texture* texture) {
    if (!indices.empty()) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

// Copies a cached texture one texel to one pixel, so its anti-aliased edges stay crisp; turned
// or squashed, it goes through geometry about the pose's centre instead.
void SdlDrawer::CopyPixelExact(TextureId id, PointF pixelOrigin, Color tint, const Pose& pose, bool transformed) {
    SDL_Texture* texture = Native(id);
    if (!texture) return;
    const PixelSize size = TextureSize(id);
    const SDL_Color color = ToSdl(tint, 1.0f);
    if (!transformed) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const SDL_Rect target{static_cast<int>(std::lround(pixelOrigin.x)), static_cast<int>(std::lround(pixelOrigin.y)),
                              size.width, size.height};
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        return;
    }
    const PointF from = viewport.ToDesign(pixelOrigin);
    const PointF to = viewport.ToDesign(pixelOrigin + PointF{static_cast<float>(size.width), static_cast<float>(size.height)});
    const SDL_FPoint points[4] = {pose.Map(from), pose.Map({to.x, from.y}), pose.Map({from.x, to.y}), pose.Map(to)};
    const SDL_Color corners[4] = {color, color, color, color};
    AddQuad(points, {0.0f, 0.0f}, {1.0f, 1.0f}, corners);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    Flush(texture);
}

// ---- Text ----

void SdlDrawer::DrawCommand(const DrawText& text) {
    if (text.text.empty()) return;
    if (!fonts) {
        if (!warnedNoFonts) Log::Warning("[Render] Text skipped: the renderer was given no fonts");
        warnedNoFonts = true;
        return;
    }
    const LaidOutText& layout = LayoutFor(text);
    const TextStyle& style = text.style;
    const float scale = viewport.Scale();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    const int outline = style.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
    const Pose pose(text.box, text.pose, viewport);
    const bool transformed = text.pose.Transforms();
    const float alpha = text.pose.alpha;
    const PointF outlineShift{-static_cast<float>(outline), -static_cast<float>(outline)};

    for (const LaidOutText::Run& run : layout.runs) {
        if (AllSpaces(run.text)) continue;
        const TextureId fill = TextTexture(text, pixelSize, 0, run.text);
        const TextureId stroke = outline > 0 ? TextTexture(text, pixelSize, outline, run.text) : NoTexture;
        const PointF origin = viewport.ToPixels(PointF{text.box.x + run.position.x, text.box.y + run.position.y});
        if (style.shadow) {
            const PointF shadow = origin + style.shadowOffset * scale;
            if (stroke != NoTexture) {
                CopyPixelExact(stroke, shadow + outlineShift, style.shadowColor.WithAlphaScaled(alpha), pose, transformed);
            } else {
                CopyPixelExact(fill, shadow, style.shadowColor.WithAlphaScaled(alpha), pose, transformed);
            }
        }
        if (stroke != NoTexture) {
            CopyPixelExact(stroke, origin + outlineShift, style.outlineColor.WithAlphaScaled(alpha), pose, transformed);
        }
        CopyPixelExact(fill, origin, run.color.WithAlphaScaled(alpha), pose, transformed);
    }
}

const LaidOutText& SdlDrawer::LayoutFor(const DrawText& text) {
    const TextStyle& style = text.style;
    const Color color = style.color;
    const std::string key = fmt::format("{}\x1f{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}x{}:{:02x}{:02x}{:02x}{:02x}", text.text,
                                        style.face, static_cast<int>(style.weight), style.size,
                                        static_cast<int>(style.horizontal), static_cast<int>(style.vertical), style.wrap,
                                        style.bestFit, style.minSize, style.maxSize, style.lineSpacing, style.richText,
                                        text.box.width, text.box.height, color.r, color.g, color.b, color.a);
    auto found = layouts.find(key);
    if (found == layouts.end()) {
        LaidOutText laid = TextLayout::Layout(*fonts, text.text, style, {0.0f, 0.0f, text.box.width, text.box.height});
        found = layouts.emplace(key, CachedLayout{std::move(laid), frame}).first;
    }
    found->second.lastUsedFrame = frame;
    return found->second.text;
}

TextureId SdlDrawer::TextTexture(const DrawText& text, int pixelSize, int outline, const std::string& run) {
    const std::string key = fmt::format("{}:{}:{}:{}\x1f{}", text.style.face, static_cast<int>(text.style.weight),
                                        pixelSize, outline, run);
    if (const TextureCache::Entry* entry = texts.Find(key, frame)) return entry->texture;
    TTF_Font* font = fonts->Get(text.style.face, text.style.weight, pixelSize, outline);
    if (!font) return NoTexture;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error(std::string("[Render] Cannot draw text: ") + TTF_GetError());
        return NoTexture;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const PixelSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("[Render] Cannot create text texture: ") + SDL_GetError());
        return NoTexture;
    }
    const TextureId id = AddTexture(texture, size);
    ++stats.textTexturesCreated;
    texts.Insert(key, id, size, frame);
    return id;
}

// ---- Clipping ----

void SdlDrawer::DrawCommand(const PushClip& clip) {
    const RectF pixels = viewport.ToPixels(clip.rect);
    const int left = static_cast<int>(std::lround(pixels.x));
    const int top = static_cast<int>(std::lround(pixels.y));
    SDL_Rect rect{left, top, std::max(0, static_cast<int>(std::lround(pixels.Right())) - left),
                  std::max(0, static_cast<int>(std::lround(pixels.Bottom())) - top)};
    if (!clips.empty()) {
        SDL_Rect overlap{};
        if (!SDL_IntersectRect(&clips.back(), &rect, &overlap)) overlap = {0, 0, 0, 0};
        rect = overlap;
    }
    clips.push_back(rect);
    ApplyClip();
}

void SdlDrawer::DrawCommand(const PopClip&) {
    if (clips.empty()) {
        Log::Warning("[Render] Clip rectangle popped that was never pushed");
        return;
    }
    clips.pop_back();
    ApplyClip();
}

void SdlDrawer::ApplyClip() {
    // SDL reads an empty rectangle as "no clipping"; commands under an empty clip are skipped instead.
    if (clips.empty() || SDL_RectEmpty(&clips.back())) {
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer, &clips.back());
    }
}

// ---- Textures ----

TextureId SdlDrawer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error(fmt::format("[Render] Texture of {}x{} given {} bytes", width, height, rgba.size()));
        return NoTexture;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error(std::string("[Render] Cannot create texture: ") + SDL_GetError());
        return NoTexture;
    }
    // Stored in the renderer's own format so copies need no conversion.
    std::vector<std::uint8_t> native(rgba.size());
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, SDL_PIXELFORMAT_ARGB8888,
                      native.data(), width * 4);
    SDL_UpdateTexture(texture, nullptr, native.data(), width * 4);
    return AddTexture(texture, {width, height});
}

TextureId SdlDrawer::AddTexture(SDL_Texture* texture, PixelSize size) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextTexture++;
    textures[id] = {texture, size};
    ++stats.texturesCreated;
    stats.texturesAlive = textures.size();
    return id;
}

void SdlDrawer::ReleaseTexture(TextureId id) {
    const auto found = textures.find(id);
    if (found == textures.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures.erase(found);
    stats.texturesAlive = textures.size();
}

PixelSize SdlDrawer::TextureSize(TextureId id) const {
    const auto found = textures.find(id);
    return found == textures.end() ? PixelSize{} : found->second.size;
}

SDL_Texture* SdlDrawer::Native(TextureId id) const {
    const auto found = textures.find(id);
    return found == textures.end() ? nullptr : found->second.texture;
}

RenderStats SdlDrawer::Stats() const { return stats; }

TextureId SdlDrawer::ShapeTexture(const ShapeMask& mask) {
    const std::string key = mask.Key();
    if (const TextureCache::Entry* entry = shapes.Find(key, frame)) return entry->texture;
    const std::vector<std::uint8_t> pixels = mask.Rasterize();
    const TextureId id = CreateTexture(mask.width, mask.height, pixels);
    if (id == NoTexture) return NoTexture;
    ++stats.shapeTexturesCreated;
    shapes.Insert(key, id, {mask.width, mask.height}, frame);
    return id;
}

} // namespace engine
