/*
 * Turns a DrawList into calls on a PaintDevice. BeginFrame fits the viewport and drops old clips,
 * Draw visits the commands in order, and EndFrame advances the frame counter and lets idle cache
 * entries go. Masked shapes and text runs become textures, kept in two caches and copied with a
 * tint; turned or squashed quads and meshes are gathered in `vertices` and `indices` and sent by
 * Flush. Textures from the caches and from callers are both registered in `textures`, which tells
 * what exists and what the destructor must destroy.
 */
#include "engine/render/DrawListPainter.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// A stretch of texture coordinates that lies within one copy of the texture: where it falls in
// the drawn span (0..1) and its coordinates inside the texture (0..1).
struct WrapPiece {
    float spanFrom, spanTo, uvFrom, uvTo;
};
// Enough for the longest span that is cut, which has length 7: from 0.5 to 7.5 gives a half, six
// whole copies and a half, so 8 pieces.
constexpr int kMaxWrapPieces = 8;

// Cuts [from, to] where it crosses a whole texture, so a scrolled texture wraps round instead
// of smearing its edge texels. A span inside 0..1, a flipped one or one too long to cut stays whole.
int WrapPieces(float from, float to, WrapPiece (&pieces)[kMaxWrapPieces]) {
    const float length = to - from;
    // A length of zero or less would give the loop below nothing to walk, and the quad would
    // vanish.
    if ((from >= 0.0f && to <= 1.0f) || length <= 0.0f || length > kMaxWrapPieces - 1) {
        pieces[0] = {0.0f, 1.0f, from, to};
        return 1;
    }
    int count = 0;
    // From 0.75 to 1.25 the first piece covers 0 to 0.5 of the span with coordinates 0.75 to 1,
    // the second 0.5 to 1 with coordinates 0 to 0.25. The test on count also ends the loop where
    // start is so large that adding 1 to a float no longer changes it.
    for (float start = from; start < to && count < kMaxWrapPieces;) {
        const float base = std::floor(start);
        const float end = std::min(to, base + 1.0f);
        pieces[count++] = {(start - from) / length, (end - from) / length, start - base, end - base};
        start = end;
    }
    return count;
}

// Cached shapes, text runs and layouts unused for this many frames are let go.
constexpr std::uint64_t CacheIdleFrames = 600;
// Pixels the caches may hold before the least recently used entries go: a few screens' worth
// at the window's size, since every texture is held in memory by the device as well.
constexpr std::size_t kShapeCacheBytes = 16u << 20;
constexpr std::size_t kTextCacheBytes = 8u << 20;
// Layouts kept at most; text that scales makes a new one every frame.
constexpr std::size_t kMostLayouts = 512;
// A shape texture or a font larger than this is a layout fault, not a picture: it is refused.
constexpr float LargestShapePixels = 8192.0f;
constexpr int LargestFontPixels = 1024;

// Keeps NaN and infinity away from std::lround, whose result for them is unspecified.
bool Finite(const Rect& rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

SDL_Color ToSdl(Color color, float alpha = 1.0f) {
    const Color scaled = color.WithAlphaScaled(alpha);
    return {scaled.r, scaled.g, scaled.b, scaled.a};
}

// An empty run counts as well, as all_of is true over nothing.
bool AllSpaces(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Packs bytes in the order R, G, B, A into words with alpha on top. Shifts make the result
// independent of the machine's byte order: 255, 128, 0, 64 becomes 0x40FF8000.
std::vector<std::uint32_t> ToArgb(std::span<const std::uint8_t> rgba) {
    std::vector<std::uint32_t> argb(rgba.size() / 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return argb;
}

SDL_Point RoundPoint(Vec2 p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))}; }

} // namespace

// Places points of a command: design units, turned and squashed about the centre of rect,
// then mapped into output pixels.
class DrawListPainter::Pose {
public:
    Pose(const Rect& rect, const QuadPose& pose, const DesignViewport& viewport)
        : rect(rect), center(rect.Center()), squash(pose.squashX), viewport(viewport) {
        const double radians = pose.rotationDegrees * std::numbers::pi / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }

    // A point given as a fraction of the rect.
    SDL_FPoint At(Vec2 fraction) const {
        return Map({rect.x + fraction.x * rect.width, rect.y + fraction.y * rect.height});
    }

    SDL_FPoint Map(Vec2 design) const {
        // The squash comes before the turn, so it acts along the rect's own horizontal axis. With
        // y pointing down the turn is clockwise: at 90 degrees a point 10 to the right of the
        // centre lands 10 below it.
        const float dx = (design.x - center.x) * squash;
        const float dy = design.y - center.y;
        const Vec2 turned{center.x + dx * cosine - dy * sine, center.y + dx * sine + dy * cosine};
        const Vec2 pixels = viewport.ToPixels(turned);
        return {pixels.x, pixels.y};
    }

    // The corners of a part of the rect given as fractions: top-left, top-right, bottom-left, bottom-right.
    void Corners(Vec2 from, Vec2 to, SDL_FPoint out[4]) const {
        // AddQuad expects its points in this same order.
        out[0] = At(from);
        out[1] = At({to.x, from.y});
        out[2] = At({from.x, to.y});
        out[3] = At(to);
    }

private:
    Rect rect;
    Vec2 center;
    float squash;
    float cosine = 1.0f;
    float sine = 0.0f;
    // Held by reference, so a Pose is made for one command and must not outlive the viewport it
    // was given.
    const DesignViewport& viewport;
};

// fonts may be null: text is then skipped, with a single warning.
DrawListPainter::DrawListPainter(PaintDevice& device, std::shared_ptr<FontLibrary> fonts)
    : device(device), fonts(std::move(fonts)), shapes(kShapeCacheBytes), texts(kTextCacheBytes) {}

DrawListPainter::~DrawListPainter() {
    // Goes to the device directly, because ReleaseTexture would erase from the map this loop is
    // walking.
    for (const auto& [id, size] : textures) device.DestroyTexture(id);
}

void DrawListPainter::BeginFrame(Vec2i output, Color clear) {
    viewport = DesignViewport::Fit(output);
    // Only the counts of a single frame start again; the totals of frames and created textures run
    // on.
    stats.commandsDrawn = 0;
    stats.standInsDrawn = 0;
    clips.clear();
    device.SetClip(nullptr);
    device.Clear(clear);
}

void DrawListPainter::Draw(const DrawList& list) {
    const std::size_t depth = clips.size();
    for (const DrawList::Command& command : list.Commands()) {
        const bool isClip = std::holds_alternative<PushClip>(command) || std::holds_alternative<PopClip>(command);
        // Nothing can show under an empty clip, so drawing commands are passed over. Clip commands
        // still run, or a later pop would remove the wrong rectangle.
        if (!isClip && !clips.empty() && SDL_RectEmpty(&clips.back())) continue;
        std::visit([this](const auto& each) { DrawCommand(each); }, command);
        // Counts visited commands, including clip commands and those whose handler then refuses to
        // draw.
        ++stats.commandsDrawn;
    }
    if (clips.size() > depth) {
        Log::Warning(fmt::format("[Render] Draw list left {} clip rectangles open", clips.size() - depth));
        clips.resize(depth);
        ApplyClip();
    }
}

void DrawListPainter::EndFrame() {
    ++stats.frames;
    // Advanced before the clean-up, so what the frame just drawn has used is one frame old here. A
    // layout last used at frame 100 is kept at 700 and dropped at 701.
    ++frame;
    // The caches only name the textures they let go; the device's copies are destroyed here.
    for (const TextureId id : shapes.Evict(frame, CacheIdleFrames)) ReleaseTexture(id);
    for (const TextureId id : texts.Evict(frame, CacheIdleFrames)) ReleaseTexture(id);
    std::erase_if(layouts, [this](const auto& entry) { return frame - entry.second.lastUsedFrame > CacheIdleFrames; });
    if (layouts.size() > kMostLayouts) DropOldestLayouts();
}

// Keeps the most recently used half, so the cut is not made again on every frame.
void DrawListPainter::DropOldestLayouts() {
    std::vector<std::uint64_t> used;
    used.reserve(layouts.size());
    for (const auto& [key, cached] : layouts) used.push_back(cached.lastUsedFrame);
    // Index 255 in falling order, the 256th most recent use. It exists because EndFrame calls this
    // only with more than 512 layouts.
    const auto cut = used.begin() + static_cast<std::ptrdiff_t>(kMostLayouts / 2 - 1);
    std::nth_element(used.begin(), cut, used.end(), std::greater<>());
    const std::uint64_t oldestKept = *cut;
    // Layouts that share the cut's frame all stay, so more than half can remain: if one frame used
    // all 600, none is dropped.
    std::erase_if(layouts, [oldestKept](const auto& entry) { return entry.second.lastUsedFrame < oldestKept; });
}

// ---- Shapes ----

void DrawListPainter::DrawCommand(const DrawShape& shape) {
    if (shape.rect.Empty() || !Finite(shape.rect)) return;
    const Rect pixels = viewport.ToPixels(shape.rect);
    const float outline = std::max(0.0f, shape.outlineWidth * viewport.Scale());
    // A plain rectangle needs no texture, so it leaves before the size limit and may be of any
    // size.
    if (shape.kind == DrawShape::Kind::Rectangle && outline <= 0.0f && !shape.gradient.Active()) {
        FillPlain(shape);
        return;
    }
    if (pixels.width > LargestShapePixels || pixels.height > LargestShapePixels) {
        Log::Warning(fmt::format("[Render] Shape of {}x{} pixels refused", pixels.width, pixels.height));
        return;
    }
    ShapeMask mask;
    mask.kind = shape.kind;
    // At least one pixel, so a thin shape does not vanish: a width of 0.3 rounds to 0 and is drawn
    // as 1.
    mask.width = std::max(1, static_cast<int>(std::lround(pixels.width)));
    mask.height = std::max(1, static_cast<int>(std::lround(pixels.height)));
    mask.radius = shape.cornerRadius * viewport.Scale();
    mask.inset = outline;
    // A gradient is baked into the shape's texture; a plain colour tints a white one.
    if (shape.gradient.Active()) {
        // The stops' common fade goes into the tint, so a gradient fading in keeps one texture.
        mask.gradient = shape.gradient;
        // Stops with alpha 128 and 64 become 255 and 128, and the tint carries the missing 128 /
        // 255. If all stops are clear, the fill is left out, which also avoids dividing by zero,
        // but an outline is still drawn.
        std::uint8_t strongest = 0;
        for (const Color& stop : mask.gradient.colors) strongest = std::max(strongest, stop.a);
        if (strongest > 0) {
            for (Color& stop : mask.gradient.colors) {
                stop.a = static_cast<std::uint8_t>(std::lround(stop.a * 255.0f / strongest));
            }
            FillMasked(shape, mask, Color::White().WithAlphaScaled(shape.pose.alpha * strongest / 255.0f));
        }
    } else {
        FillMasked(shape, mask, shape.color.WithAlphaScaled(shape.pose.alpha));
    }
    if (outline > 0.0f) {
        // The outline reuses the mask's size and radius and is drawn over the fill. Its gradient
        // is emptied so that outlineColor alone gives the colour.
        mask.ring = true;
        mask.gradient = {};
        FillMasked(shape, mask, shape.outlineColor.WithAlphaScaled(shape.pose.alpha));
    }
}

// Draws without a mask. An upright rectangle goes to the device with its fractional position and
// size, unlike a masked shape, which is rounded to whole pixels; a turned or squashed one goes as
// two triangles.
void DrawListPainter::FillPlain(const DrawShape& shape) {
    const SDL_Color color = ToSdl(shape.color, shape.pose.alpha);
    if (!shape.pose.Transforms()) {
        const Rect pixels = viewport.ToPixels(shape.rect);
        device.FillRect({pixels.x, pixels.y, pixels.width, pixels.height}, color);
        return;
    }
    SDL_FPoint corners[4];
    Pose(shape.rect, shape.pose, viewport).Corners({0, 0}, {1, 1}, corners);
    AddQuad(corners, {0, 0}, {1, 1}, color);
    Flush(NoTexture);
}

void DrawListPainter::FillMasked(const DrawShape& shape, const ShapeMask& mask, Color tint) {
    const TextureId id = ShapeTexture(mask);
    if (id == NoTexture) return;
    const Pose pose(shape.rect, shape.pose, viewport);
    const Vec2 size{static_cast<float>(mask.width), static_cast<float>(mask.height)};
    CopyAt(id, viewport.ToPixels(shape.rect.Min()), size, tint, pose, shape.pose.Transforms());
}

// Copies a cached texture over pixelSize: one texel to one pixel when that is its own size, so
// its anti-aliased edges stay crisp, else scaled (a stand-in for a size in motion). Turned or
// squashed, it goes through geometry about the pose's centre instead.
void DrawListPainter::CopyAt(TextureId id, Vec2 pixelOrigin, Vec2 pixelSize, Color tint, const Pose& pose,
                             bool transformed) {
    const Vec2i size = TextureSize(id);
    const bool exact = pixelSize.x == static_cast<float>(size.x) && pixelSize.y == static_cast<float>(size.y);
    if (!exact) ++stats.standInsDrawn;
    if (!transformed) {
        const SDL_Point at = RoundPoint(pixelOrigin);
        if (exact) {
            device.Copy(id, at, ToSdl(tint));
        } else {
            const SDL_FRect target{static_cast<float>(at.x), static_cast<float>(at.y), pixelSize.x, pixelSize.y};
            device.CopyStretched(id, {0.0f, 0.0f, 1.0f, 1.0f}, target, ToSdl(tint));
        }
        return;
    }
    // Pose::Map works in design units and applies the viewport itself, so the pixel corners are
    // taken back first. A text run thus turns about the centre of its whole box, not about its
    // own.
    const Vec2 from = viewport.ToDesign(pixelOrigin);
    const Vec2 to = viewport.ToDesign(pixelOrigin + pixelSize);
    const SDL_FPoint points[4] = {pose.Map(from), pose.Map({to.x, from.y}), pose.Map({from.x, to.y}), pose.Map(to)};
    AddQuad(points, {0.0f, 0.0f}, {1.0f, 1.0f}, ToSdl(tint));
    Flush(id);
}

// ---- Images and meshes ----

void DrawListPainter::DrawCommand(const DrawImage& image) {
    // A repeat of zero or less must stop here, since the tile positions below are divided by it.
    if (!textures.contains(image.texture) || image.rect.Empty() || image.repeat.x <= 0.0f || image.repeat.y <= 0.0f) {
        return;
    }
    const Pose pose(image.rect, image.pose, viewport);
    const SDL_Color tint = ToSdl(image.tint, image.pose.alpha);
    // A repeat of 2.5 gives three columns; the last has a tileWidth of 0.5, covers 0.8 to 1 of the
    // rect and shows the left half of the uv rectangle.
    const int columns = static_cast<int>(std::ceil(image.repeat.x));
    const int rows = static_cast<int>(std::ceil(image.repeat.y));
    for (int row = 0; row < rows; ++row) {
        const float tileHeight = std::min(1.0f, image.repeat.y - row);
        // A row's vertical pieces are the same for each of its tiles.
        WrapPiece down[kMaxWrapPieces];
        const int downCount = WrapPieces(image.uv.y, image.uv.y + image.uv.height * tileHeight, down);
        for (int column = 0; column < columns; ++column) {
            const float tileWidth = std::min(1.0f, image.repeat.x - column);
            const Vec2 from{column / image.repeat.x, row / image.repeat.y};
            const Vec2 to{(column + tileWidth) / image.repeat.x, (row + tileHeight) / image.repeat.y};
            WrapPiece across[kMaxWrapPieces];
            const int acrossCount = WrapPieces(image.uv.x, image.uv.x + image.uv.width * tileWidth, across);
            for (int v = 0; v < downCount; ++v) {
                for (int u = 0; u < acrossCount; ++u) {
                    // A piece's span is relative to its tile and is turned into a fraction of the
                    // whole rect here: in a tile from 0.5 to 1, a piece that ends at 0.5 ends at
                    // 0.75 of the rect.
                    const Vec2 pieceFrom{from.x + (to.x - from.x) * across[u].spanFrom,
                                         from.y + (to.y - from.y) * down[v].spanFrom};
                    const Vec2 pieceTo{from.x + (to.x - from.x) * across[u].spanTo, from.y + (to.y - from.y) * down[v].spanTo};
                    const Vec2 uvFrom{across[u].uvFrom, down[v].uvFrom};
                    const Vec2 uvTo{across[u].uvTo, down[v].uvTo};
                    if (!image.pose.Transforms()) {
                        const SDL_FPoint topLeft = pose.At(pieceFrom);
                        const SDL_FPoint bottomRight = pose.At(pieceTo);
                        // A flipped uv rectangle stays whole in WrapPieces and reaches the device
                        // with a negative width or height.
                        device.CopyStretched(image.texture, {uvFrom.x, uvFrom.y, uvTo.x - uvFrom.x, uvTo.y - uvFrom.y},
                                             {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                                             tint);
                        continue;
                    }
                    SDL_FPoint corners[4];
                    pose.Corners(pieceFrom, pieceTo, corners);
                    AddQuad(corners, uvFrom, uvTo, tint);
                }
            }
        }
    }
    // Sends the turned or squashed tiles as one batch. Upright tiles were copied one by one above
    // and left no indices, so nothing is sent for them.
    Flush(image.texture);
}

void DrawListPainter::DrawCommand(const DrawMesh& mesh) {
    if (mesh.texture != NoTexture && !textures.contains(mesh.texture)) return;
    const auto count = static_cast<std::int32_t>(mesh.vertices.size());
    if (!mesh.indices.empty()) {
        const bool inRange = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                         [count](std::int32_t index) { return index >= 0 && index < count; });
        // Checked before the shared buffers are touched, so a refused mesh leaves nothing behind
        // for the next command.
        if (!inRange || mesh.indices.size() % 3 != 0) {
            Log::Error("[Render] Mesh indices do not name whole triangles of its vertices");
            return;
        }
        // The indices can be taken as they are because Flush leaves `vertices` empty, so the
        // mesh's vertex 0 is also the buffer's.
        indices.assign(mesh.indices.begin(), mesh.indices.end());
    } else {
        // One or two vertices left over form no triangle: 7 vertices give the indices 0 to 5.
        for (std::int32_t i = 0; i + 2 < count; i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
    }
    for (const MeshVertex& vertex : mesh.vertices) {
        const Vec2 pixels = viewport.ToPixels(vertex.position);
        vertices.push_back({{pixels.x, pixels.y}, ToSdl(vertex.color, mesh.alpha), {vertex.uv.x, vertex.uv.y}});
    }
    Flush(mesh.texture);
}

// Appends four corners and two triangles that share the diagonal from top-right to bottom-left.
// Offsetting by base lets many quads gather before one Flush: a second quad gets 4, 5, 6 and 5, 7,
// 6.
void DrawListPainter::AddQuad(const SDL_FPoint points[4], Vec2 uvFrom, Vec2 uvTo, SDL_Color color) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({points[0], color, {uvFrom.x, uvFrom.y}});
    vertices.push_back({points[1], color, {uvTo.x, uvFrom.y}});
    vertices.push_back({points[2], color, {uvFrom.x, uvTo.y}});
    vertices.push_back({points[3], color, {uvTo.x, uvTo.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

// Empties both buffers even when nothing is sent. A mesh of one or two vertices has no indices,
// and its vertices would otherwise shift those of the next mesh.
void DrawListPainter::Flush(TextureId texture) {
    if (!indices.empty()) device.Geometry(texture, vertices, indices);
    vertices.clear();
    indices.clear();
}

// ---- Text ----

void DrawListPainter::DrawCommand(const DrawText& text) {
    if (text.text.empty()) return;
    if (!fonts) {
        if (!warnedNoFonts) Log::Warning("[Render] Text skipped: the renderer was given no fonts");
        warnedNoFonts = true;
        return;
    }
    const TextStyle& style = text.style;
    const float scale = viewport.Scale();
    // Best fit may settle on any size up to maxSize, so the largest possible size is checked
    // before the layout is made.
    const float largest = (style.bestFit ? std::max(style.size, style.maxSize) : style.size) * scale;
    // Written as a negated comparison so that NaN is refused as well.
    if (!(largest <= LargestFontPixels) || !Finite(text.box)) {
        Log::Warning(fmt::format("[Render] Text at {} pixels refused", largest));
        return;
    }
    // A reference into the layout map; nothing in the loop below changes that map.
    const LaidOutText& layout = LayoutFor(text);
    // The layout is in design units, and only here does its font size become whole pixels, at
    // least 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    const int outline =
        style.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
    const Pose pose(text.box, text.pose, viewport);
    const bool transformed = text.pose.Transforms();
    const float alpha = text.pose.alpha;
    // The outlined texture starts this far up and to the left, so that its border surrounds the
    // fill.
    const Vec2 outlineShift{-static_cast<float>(outline), -static_cast<float>(outline)};

    // Each run is painted from back to front: shadow, outline, fill. Runs without visible
    // characters are skipped before a texture is made for them.
    for (const LaidOutText::Run& run : layout.runs) {
        if (AllSpaces(run.text)) continue;
        const TextRunTexture fill = TextTexture(style, pixelSize, 0, run.text);
        if (fill.texture == NoTexture) continue;
        const TextRunTexture stroke =
            outline > 0 ? TextTexture(style, pixelSize, outline, run.text) : TextRunTexture{};
        const Vec2 origin = viewport.ToPixels(Vec2{text.box.x + run.position.x, text.box.y + run.position.y});
        // A stand-in drawn at another pixel size is scaled, its outline with it.
        const auto copy = [&](const TextRunTexture& drawn, Vec2 at, Color color) {
            const Vec2i size = TextureSize(drawn.texture);
            // A run wanted at 30 pixels but cached at 20 has scale 1.5: a 100x24 texture covers
            // 150x36, and an outline shift of 2 pixels becomes 3.
            const Vec2 scaled{size.x * drawn.scale, size.y * drawn.scale};
            const Vec2 shift = drawn.outline ? outlineShift * drawn.scale : Vec2{};
            CopyAt(drawn.texture, at + shift, scaled, color, pose, transformed);
        };
        if (style.shadow) {
            const Vec2 shadow = origin + style.shadowOffset * scale;
            // The shadow is cast from the outlined run if there is one, so it has the full outer
            // shape.
            copy(stroke.texture != NoTexture ? stroke : fill, shadow, style.shadowColor.WithAlphaScaled(alpha));
        }
        if (stroke.texture != NoTexture) copy(stroke, origin, style.outlineColor.WithAlphaScaled(alpha));
        copy(fill, origin, run.color.WithAlphaScaled(alpha));
    }
}

const LaidOutText& DrawListPainter::LayoutFor(const DrawText& text) {
    const TextStyle& style = text.style;
    const Color color = style.color;
    // The key must hold whatever the layout depends on; a style field that TextLayout reads but
    // the key lacks would bring back a stale layout. Outline and shadow are applied while drawing
    // and stay out, as do the box's position and the output scale.
    const std::string key = fmt::format("{}\x1f{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}x{}:{:02x}{:02x}{:02x}{:02x}", text.text,
                                        style.face, static_cast<int>(style.weight), style.size,
                                        static_cast<int>(style.horizontal), static_cast<int>(style.vertical), style.wrap,
                                        style.bestFit, style.minSize, style.maxSize, style.lineSpacing, style.richText,
                                        text.box.width, text.box.height, color.r, color.g, color.b, color.a);
    auto found = layouts.find(key);
    if (found == layouts.end()) {
        // Laid out with the box at the origin, so text that only moves keeps its layout;
        // DrawCommand adds the position.
        LaidOutText laid = TextLayout::Layout(*fonts, text.text, style, {0.0f, 0.0f, text.box.width, text.box.height});
        found = layouts.emplace(key, CachedLayout{std::move(laid), frame}).first;
    }
    found->second.lastUsedFrame = frame;
    return found->second.text;
}

DrawListPainter::TextRunTexture DrawListPainter::TextTexture(const TextStyle& style, int pixelSize, int outline,
                                                             const std::string& run) {
    const std::string family = fmt::format("{}:{}:{}\x1f{}", style.face, static_cast<int>(style.weight), outline, run);
    const std::string key = fmt::format("{}:{}", pixelSize, family);
    const Vec2i drawnAt{pixelSize, pixelSize};
    if (const TextureCache::Entry* entry = texts.FindOrStandIn(key, family, drawnAt, frame)) {
        return {entry->texture, static_cast<float>(pixelSize) / entry->drawnAt.x, outline > 0};
    }
    TTF_Font* font = fonts->Get(style.face, style.weight, pixelSize, outline);
    if (!font) return {};
    // Drawn in white because the tint gives the colour when the texture is copied, so one texture
    // serves runs of any colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255});
    // Converted to the packed ARGB words that AddTexture takes.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!surface) {
        // SDL_ttf shares SDL's error text, so this also reports a failed conversion.
        Log::Error(std::string("[Render] Cannot draw text: ") + TTF_GetError());
        return {};
    }
    const Vec2i size{surface->w, surface->h};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.x) * size.y);
    // Copied row by row, because a surface's pitch can be larger than its width times 4.
    for (int y = 0; y < size.y; ++y) {
        SDL_memcpy(pixels.data() + static_cast<std::size_t>(y) * size.x,
                   static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                   static_cast<std::size_t>(size.x) * 4);
    }
    SDL_FreeSurface(surface);
    const TextureId id = AddTexture(size, pixels.data());
    if (id == NoTexture) return {};
    ++stats.textTexturesCreated;
    // Adding an entry can push others out of the cache, and their textures must be released here.
    for (const TextureId old : texts.Insert(key, family, drawnAt, id, size, frame)) ReleaseTexture(old);
    return {id, 1.0f, outline > 0};
}

// ---- Clipping ----

void DrawListPainter::DrawCommand(const PushClip& clip) {
    const Rect pixels = viewport.ToPixels(clip.rect);
    // The edges are rounded rather than the size, so clips that touch in design units also touch
    // in pixels. From 10.4 with a width of 10.4 the edges are 10 and 21, a width of 11, where the
    // rounded width would be 10.
    const int left = static_cast<int>(std::lround(pixels.x));
    const int top = static_cast<int>(std::lround(pixels.y));
    SDL_Rect rect{left, top, std::max(0, static_cast<int>(std::lround(pixels.Max().x)) - left),
                  std::max(0, static_cast<int>(std::lround(pixels.Max().y)) - top)};
    if (!clips.empty()) {
        SDL_Rect overlap{};
        // Without an overlap an empty rectangle goes on the stack, and clips nested in it come out
        // empty too.
        if (!SDL_IntersectRect(&clips.back(), &rect, &overlap)) overlap = {0, 0, 0, 0};
        rect = overlap;
    }
    // The stack holds rectangles already cut by their parents, so a pop restores the outer clip
    // just by removing the last one.
    clips.push_back(rect);
    ApplyClip();
}

void DrawListPainter::DrawCommand(const PopClip&) {
    if (clips.empty()) {
        Log::Warning("[Render] Clip rectangle popped that was never pushed");
        return;
    }
    clips.pop_back();
    ApplyClip();
}

void DrawListPainter::ApplyClip() {
    // SDL reads an empty rectangle as "no clipping"; commands under an empty clip are skipped instead.
    if (clips.empty() || SDL_RectEmpty(&clips.back())) {
        device.SetClip(nullptr);
    } else {
        device.SetClip(&clips.back());
    }
}

// ---- Textures ----

TextureId DrawListPainter::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // Four bytes per pixel are required exactly, since the device is given a bare pointer and the
    // size. The cast makes the product std::size_t, so it does not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error(fmt::format("[Render] Texture of {}x{} given {} bytes", width, height, rgba.size()));
        return NoTexture;
    }
    // The temporary vector lives until the whole call has ended, so the pointer stays valid inside
    // AddTexture.
    return AddTexture({width, height}, ToArgb(rgba).data());
}

bool DrawListPainter::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    const Vec2i size = TextureSize(texture);
    // TextureSize gives an empty size for an id that is not registered, which refuses a texture
    // already released.
    if (size.x == 0 || rgba.size() != static_cast<std::size_t>(size.x) * size.y * 4) {
        Log::Error(fmt::format("[Render] Texture update of {} bytes does not match texture {}", rgba.size(), texture));
        return false;
    }
    return device.UpdateTexture(texture, ToArgb(rgba).data());
}

// Takes the next id and registers the size only once the device has made the texture. A failed
// attempt uses up its id, and ids are not handed out again after a release.
TextureId DrawListPainter::AddTexture(Vec2i size, const std::uint32_t* argb) {
    const TextureId id = nextTexture++;
    if (!device.CreateTexture(id, size, argb)) return NoTexture;
    textures[id] = size;
    ++stats.texturesCreated;
    stats.texturesAlive = textures.size();
    return id;
}

void DrawListPainter::ReleaseTexture(TextureId id) {
    // Erasing first makes a second release of the same id do nothing.
    if (textures.erase(id) == 0) return;
    device.DestroyTexture(id);
    stats.texturesAlive = textures.size();
}

RenderStats DrawListPainter::Stats() const {
    // The cache figures are filled into a copy at the time of asking; `stats` itself does not
    // track them.
    RenderStats now = stats;
    now.cachedBytes = shapes.Bytes() + texts.Bytes();
    now.cacheByteBudget = shapes.Budget() + texts.Budget();
    return now;
}

Vec2i DrawListPainter::TextureSize(TextureId id) const {
    const auto found = textures.find(id);
    return found == textures.end() ? Vec2i{} : found->second;
}

TextureId DrawListPainter::ShapeTexture(const ShapeMask& mask) {
    const std::string key = mask.Key();
    const std::string family = mask.Family();
    const Vec2i size{mask.width, mask.height};
    if (const TextureCache::Entry* entry = shapes.FindOrStandIn(key, family, size, frame)) return entry->texture;
    const std::vector<std::uint32_t> pixels = mask.Rasterize();
    const TextureId id = AddTexture(size, pixels.data());
    // A failed texture is not cached, so the next draw of the shape tries again.
    if (id == NoTexture) return NoTexture;
    ++stats.shapeTexturesCreated;
    for (const TextureId old : shapes.Insert(key, family, size, id, size, frame)) ReleaseTexture(old);
    return id;
}

} // namespace engine
