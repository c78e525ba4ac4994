/*
 * Turns fills, copies and triangles into writes on the target's pixels. Each draw call cuts its
 * area down to the clip, walks the remaining rows through Row, and works out a colour from a
 * constant, a texel or a mix of three vertices, which Blend then lays over what is there. The clip
 * is kept within the surface, and that is the only bounds check the pixel loops have. Textures are
 * copies held by id, with two flags set on upload that let Copy take shorter paths; a draw naming
 * an unknown id does nothing.
 */
#include "engine/render/SoftwarePaintDevice.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// x / 255, rounded, for x up to 255 * 255 * 2.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Straight-alpha "over": out = src * a + dst * (1 - a), alpha likewise. Red with blue and
// green with alpha are worked two at a time in one 32-bit word.
inline void Blend(std::uint32_t& pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // Zero alpha must leave the pixel bit for bit as it was, and full alpha replaces it, so both
    // skip the arithmetic.
    if (a == 0) return;
    if (a == 255) {
        pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
        return;
    }
    // The two weights add up to 255, so a channel's sum is at most 255 * 255 = 65025. That fits
    // its 16-bit half of the word and cannot carry into the neighbouring channel.
    const std::uint32_t keep = 255 - a;
    const std::uint32_t dst = pixel;
    std::uint32_t redBlue = ((r << 16) | b) * a + (dst & 0x00FF00FFu) * keep;
    // Div255 done on both halves at once; the mask drops the bits that the shift moves across from
    // the upper half. Red 255 at alpha 128 over black: 32640 + 128 + 127 = 32895, and >> 8 gives
    // 128.
    redBlue = ((redBlue + 0x00800080u + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // The source side of the alpha half is 255, not a, because it is multiplied by a here: alpha
    // 128 gives 128 over an empty pixel and stays 255 over an opaque one.
    std::uint32_t alphaGreen = ((255u << 16) | g) * a + ((dst >> 8) & 0x00FF00FFu) * keep;
    alphaGreen = ((alphaGreen + 0x00800080u + ((alphaGreen >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    pixel = (alphaGreen << 8) | redBlue;
}

// floor() without a library call, for pixel and texel positions; anything beyond the range
// any surface could have (NaN too) is held at its edge, so it converts safely.
inline int Floor(float value) {
    // Up to 2^24 a float holds every whole number exactly, so the comparison after the cast is
    // exact too.
    constexpr float Limit = 1 << 24;
    // Written as a negated test because every comparison with NaN is false: NaN lands here and
    // becomes -Limit before the cast, which would be undefined for it.
    if (!(value > -Limit)) value = -Limit;
    if (!(value < Limit)) value = Limit;
    // The cast rounds towards zero, which is one too high for negative fractions: -1.5 becomes -1,
    // and since -1.5 < -1 the result is -2.
    const int truncated = static_cast<int>(value);
    return value < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

// The pixels whose centres lie in [from, to).
inline int FirstCovered(float from) { return -Floor(0.5f - from); }

// An edge's line as A*x + B*y + C, computed from its endpoints in a fixed order, so the two
// triangles that share an edge get exactly opposite values and one of them owns the pixels on it.
struct Edge {
    // Scaled so that At gives twice the signed area of the triangle made by the edge and the
    // point: positive on the inner side, zero on the line.
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    bool owns = false; // on the line, the pixel belongs to this triangle

    Edge(SDL_FPoint from, SDL_FPoint to) {
        // Orders the endpoints by x, then y, so both triangles run the same float operations on
        // the same numbers and get the same rounding.
        const bool flip = to.x < from.x || (to.x == from.x && to.y < from.y);
        const SDL_FPoint p = flip ? to : from;
        const SDL_FPoint q = flip ? from : to;
        a = -(q.y - p.y);
        b = q.x - p.x;
        c = -(a * p.x + b * p.y);
        // Negation is exact in floating point, so turning the line back to the caller's direction
        // adds no rounding error.
        if (flip) {
            a = -a;
            b = -b;
            c = -c;
        }
        // Of two opposite edges, (a, b) and (-a, -b), exactly one passes this test. It picks edges
        // with the inside towards larger x, or for level edges towards larger y: the left and top
        // sides.
        owns = a > 0.0f || (a == 0.0f && b > 0.0f);
    }

    float At(float x, float y) const { return a * x + b * y + c; }
    bool Inside(float value) const { return value > 0.0f || (value == 0.0f && owns); }

    // Narrows [from, to) to the columns of row py that may lie inside this edge, with a pixel
    // to spare on each side; the exact test is still made for each pixel.
    void NarrowRow(float py, int& from, int& to) const {
        // The edge's value on this row at x = 0; moving right by one pixel adds a.
        const float rest = b * py + c;
        // A level edge has the whole row on one side. A row exactly on the line is kept, since
        // ownership decides it in Inside.
        if (a == 0.0f) {
            if (rest < 0.0f) to = from;
            return;
        }
        // Solves a * (x + 0.5) + rest = 0 for the column x. With a = 2 and rest = -6 the line is
        // at 3.0 and crossing is 2, so the row starts from column 1, while the first centre inside
        // is column 3's.
        const int crossing = Floor(-rest / a - 0.5f);
        if (a > 0.0f) {
            from = std::max(from, crossing - 1);
        } else {
            // The end is exclusive, so + 2 keeps one column past the crossing.
            to = std::min(to, crossing + 2);
        }
    }
};

// Lerps two packed pixels channel by channel; weight is 0..256 towards `to`.
inline std::uint32_t Lerp(std::uint32_t from, std::uint32_t to, std::uint32_t weight) {
    // The weights add up to 256, so a channel's sum is at most 65280 and stays within its half of
    // the word. Weight 0 gives `from` exactly.
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue = (((from & 0x00FF00FFu) * keep + (to & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen = ((((from >> 8) & 0x00FF00FFu) * keep + ((to >> 8) & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    return (alphaGreen << 8) | redBlue;
}

// Where a texture coordinate falls between two texels (clamped at the edges): bilinear sampling.
struct Tap {
    int first;
    int second;
    std::uint32_t weight; // 0..256 towards second
};

// The size must be at least 1, or the clamp range is empty.
inline Tap TapAt(float coordinate, int size) {
    // Texel centres sit at half positions, hence the - 0.5. In a texture 4 wide, coordinate 0.5
    // gives 1.5: halfway between texels 1 and 2, weight 128.
    const float texel = coordinate * size - 0.5f;
    const int first = Floor(texel);
    const float fraction = texel - first;
    // When Floor had to hold the position at its limit, or it is NaN, the fraction falls outside 0
    // to 1; weight 0 then picks the first texel alone.
    const auto weight = fraction > 0.0f && fraction < 1.0f ? static_cast<std::uint32_t>(fraction * 256.0f) : 0u;
    return {std::clamp(first, 0, size - 1), std::clamp(first + 1, 0, size - 1), weight};
}

// Mixes along x in both rows, then between the rows along y. Rows are tightly packed, so the width
// is also the step from one row to the next.
inline std::uint32_t Sample(const std::uint32_t* pixels, int width, const Tap& x, const Tap& y) {
    const std::uint32_t* top = pixels + static_cast<std::size_t>(y.first) * width;
    const std::uint32_t* bottom = pixels + static_cast<std::size_t>(y.second) * width;
    return Lerp(Lerp(top[x.first], top[x.second], x.weight), Lerp(bottom[x.first], bottom[x.second], x.weight), y.weight);
}

// A packed pixel multiplied channel by channel by a colour.
inline void Modulate(std::uint32_t texel, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a,
                     std::uint32_t& outR, std::uint32_t& outG, std::uint32_t& outB, std::uint32_t& outA) {
    outR = Div255(((texel >> 16) & 0xFF) * r);
    outG = Div255(((texel >> 8) & 0xFF) * g);
    outB = Div255((texel & 0xFF) * b);
    outA = Div255((texel >> 24) * a);
}

// Multiplying by 255 and dividing by 255 gives every channel back unchanged, so Modulate can be
// skipped for this tint.
inline bool IsPlain(SDL_Color tint) {
    return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
}

// A texture's texel drawn over a pixel, multiplied by the tint unless the tint is plain white.
inline void BlendTexel(std::uint32_t& pixel, std::uint32_t texel, SDL_Color tint, bool plain) {
    if (plain) {
        Blend(pixel, (texel >> 16) & 0xFF, (texel >> 8) & 0xFF, texel & 0xFF, texel >> 24);
        return;
    }
    std::uint32_t r, g, b, a;
    Modulate(texel, tint.r, tint.g, tint.b, tint.a, r, g, b, a);
    Blend(pixel, r, g, b, a);
}

} // namespace

// Drawing starts unclipped. The surface is only borrowed: nothing here frees it.
SoftwarePaintDevice::SoftwarePaintDevice(SDL_Surface* target) : target(target), clip{0, 0, target->w, target->h} {}

// The pitch counts bytes and may exceed width * 4 when rows are padded, so the step is made on a
// byte pointer before the cast.
std::uint32_t* SoftwarePaintDevice::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                            static_cast<std::size_t>(y) * target->pitch);
}

// Replaces pixels, alpha included, without blending, and ignores the clip. Filling row by row
// leaves any padding alone.
void SoftwarePaintDevice::Clear(Color color) {
    const std::uint32_t value = (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) |
                                (std::uint32_t{color.g} << 8) | color.b;
    for (int y = 0; y < target->h; ++y) std::fill_n(Row(y), target->w, value);
}

void SoftwarePaintDevice::SetClip(const SDL_Rect* rect) {
    const SDL_Rect whole{0, 0, target->w, target->h};
    // Null lifts the clip. A rectangle wholly off the surface gives an empty clip, so later draws
    // touch nothing, instead of leaving the previous clip in force.
    if (!rect || !SDL_IntersectRect(rect, &whole, &clip)) clip = rect ? SDL_Rect{0, 0, 0, 0} : whole;
}

void SoftwarePaintDevice::FillRect(const SDL_FRect& rect, SDL_Color color) {
    // Both ends round by the same rule, so rectangles that meet share no column and leave no gap:
    // x = 0.5 with width 2 covers columns 0 and 1, and one starting at 2.5 begins with column 2.
    const int left = std::max(clip.x, FirstCovered(rect.x));
    const int right = std::min(clip.x + clip.w, FirstCovered(rect.x + rect.w));
    const int top = std::max(clip.y, FirstCovered(rect.y));
    const int bottom = std::min(clip.y + clip.h, FirstCovered(rect.y + rect.h));
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = Row(y);
        for (int x = left; x < right; ++x) Blend(row[x], color.r, color.g, color.b, color.a);
    }
}

void SoftwarePaintDevice::Copy(TextureId id, SDL_Point at, SDL_Color tint) {
    const auto found = textures.find(id);
    if (found == textures.end()) return;
    const Texture& texture = found->second;
    const int left = std::max(clip.x, at.x);
    const int right = std::min(clip.x + clip.w, at.x + texture.size.x);
    const int top = std::max(clip.y, at.y);
    const int bottom = std::min(clip.y + clip.h, at.y + texture.size.y);
    // Also keeps a negative width from turning into a huge byte count in memcpy.
    if (left >= right || top >= bottom) return;
    const bool plain = IsPlain(tint);
    const int width = right - left;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* out = Row(y) + left;
        // Skips the part of the texture that was clipped away: with at.x = -3 and the clip at 0,
        // reading starts at the texture's column 3.
        const std::uint32_t* source =
            texture.pixels.data() + static_cast<std::size_t>(y - at.y) * texture.size.x + (left - at.x);
        // Each texel would overwrite its pixel anyway, so the whole row is copied at once.
        if (plain && texture.opaque) {
            std::memcpy(out, source, static_cast<std::size_t>(width) * 4);
            continue;
        }
        if (texture.white) {
            // Shapes and text are white coverage: the tint is the colour, coverage scales its alpha.
            for (int i = 0; i < width; ++i) {
                const std::uint32_t coverage = source[i] >> 24;
                if (coverage == 0) continue;
                // Coverage 128 under a tint of alpha 128 blends at 64. An opaque tint leaves
                // coverage as it is and skips the division.
                Blend(out[i], tint.r, tint.g, tint.b, tint.a == 255 ? coverage : Div255(coverage * tint.a));
            }
            continue;
        }
        for (int i = 0; i < width; ++i) {
            const std::uint32_t texel = source[i];
            if ((texel >> 24) == 0) continue;
            BlendTexel(out[i], texel, tint, plain);
        }
    }
}

// The parameter target hides the member of that name here; the surface is reached through Row. An
// empty destination returns before the steps divide by its size.
void SoftwarePaintDevice::CopyStretched(TextureId id, const SDL_FRect& uv, const SDL_FRect& target, SDL_Color tint) {
    const auto found = textures.find(id);
    if (found == textures.end() || target.w <= 0.0f || target.h <= 0.0f) return;
    const Texture& texture = found->second;
    const int left = std::max(clip.x, FirstCovered(target.x));
    const int right = std::min(clip.x + clip.w, FirstCovered(target.x + target.w));
    const int top = std::max(clip.y, FirstCovered(target.y));
    const int bottom = std::min(clip.y + clip.h, FirstCovered(target.y + target.h));
    if (left >= right || top >= bottom) return;
    const float stepU = uv.w / target.w;
    const float stepV = uv.h / target.h;
    // Columns repeat on every row: find their taps once.
    const bool plain = IsPlain(tint);
    std::vector<Tap> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        // Measured from the destination's own left edge, not the clipped one, so clipping never
        // shifts the picture. Stretching 4 texels over 8 pixels, the second column lands at 0.25:
        // texels 0 and 1 with weight 64.
        columns[x - left] = TapAt(uv.x + (x + 0.5f - target.x) * stepU, texture.size.x);
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = Row(y);
        const Tap tapY = TapAt(uv.y + (y + 0.5f - target.y) * stepV, texture.size.y);
        for (int x = left; x < right; ++x) {
            const std::uint32_t texel = Sample(texture.pixels.data(), texture.size.x, columns[x - left], tapY);
            BlendTexel(row[x], texel, tint, plain);
        }
    }
}

// NoTexture paints with the vertex colours alone. Indices must lie within vertices; they are used
// unchecked.
void SoftwarePaintDevice::Geometry(TextureId id, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    const Texture* texture = nullptr;
    if (id != NoTexture) {
        const auto found = textures.find(id);
        if (found == textures.end()) return;
        texture = &found->second;
    }
    // Adding to i rather than subtracting from the unsigned size keeps an empty list from wrapping
    // round. One or two leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    }
}

// Tests each pixel centre in the clipped bounding box against the three edges, and uses the same
// edge values as weights for colour and texture position.
void SoftwarePaintDevice::Triangle(const Texture* texture, const SDL_Vertex& v0, const SDL_Vertex& v1In,
                                   const SDL_Vertex& v2In) {
    const SDL_Vertex* v1 = &v1In;
    const SDL_Vertex* v2 = &v2In;
    const auto cross = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    float area = cross(v0.position, v1->position, v2->position);
    // A triangle with no area has no inside and would divide by zero below; one with infinite or
    // NaN corners has no usable weights.
    if (area == 0.0f || !std::isfinite(area)) return;
    // Both windings are drawn. Swapping two corners makes the area positive, which the edges need
    // for their inner side to be the positive one.
    if (area < 0.0f) {
        std::swap(v1, v2);
        area = -area;
    }
    // Each edge is named after the vertex opposite it; its value at a point is that vertex's weight.
    const Edge e0(v1->position, v2->position);
    const Edge e1(v2->position, v0.position);
    const Edge e2(v0.position, v1->position);

    const float minX = std::min({v0.position.x, v1->position.x, v2->position.x});
    const float maxX = std::max({v0.position.x, v1->position.x, v2->position.x});
    const float minY = std::min({v0.position.y, v1->position.y, v2->position.y});
    const float maxY = std::max({v0.position.y, v1->position.y, v2->position.y});
    const int left = std::max(clip.x, Floor(minX));
    // The + 2 makes the exclusive end reach one column past the largest corner; the edge tests
    // discard the excess.
    const int right = std::min(clip.x + clip.w, Floor(maxX) + 2);
    const int top = std::max(clip.y, Floor(minY));
    const int bottom = std::min(clip.y + clip.h, Floor(maxY) + 2);

    // The three edge values at a point add up to area, so scaled by this they become weights that
    // add up to 1, apart from rounding.
    const float inverseArea = 1.0f / area;
    const SDL_Color c0 = v0.color, c1 = v1->color, c2 = v2->color;
    // A flat triangle takes its colour directly, which saves the mixing and keeps rounding in the
    // weights from altering it.
    const bool sameColor = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                           c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = Row(y);
        const float py = y + 0.5f;
        int from = left;
        int to = right;
        for (const Edge* edge : {&e0, &e1, &e2}) edge->NarrowRow(py, from, to);
        for (int x = from; x < to; ++x) {
            const float px = x + 0.5f;
            const float w0 = e0.At(px, py), w1 = e1.At(px, py), w2 = e2.At(px, py);
            if (!e0.Inside(w0) || !e1.Inside(w1) || !e2.Inside(w2)) continue;
            const float l0 = w0 * inverseArea, l1 = w1 * inverseArea, l2 = w2 * inverseArea;
            float r, g, b, a;
            if (sameColor) {
                r = c0.r, g = c0.g, b = c0.b, a = c0.a;
            } else {
                r = c0.r * l0 + c1.r * l1 + c2.r * l2;
                g = c0.g * l0 + c1.g * l1 + c2.g * l2;
                b = c0.b * l0 + c1.b * l1 + c2.b * l2;
                a = c0.a * l0 + c1.a * l1 + c2.a * l2;
            }
            const auto channel = [](float value) {
                // Adds a half to round to nearest, and clamps because rounding in the weights can
                // push a mix slightly past either end.
                return static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            };
            if (!texture) {
                Blend(row[x], channel(r), channel(g), channel(b), channel(a));
                continue;
            }
            // Plain linear mixing across the triangle, with no perspective correction.
            const float u = v0.tex_coord.x * l0 + v1->tex_coord.x * l1 + v2->tex_coord.x * l2;
            const float v = v0.tex_coord.y * l0 + v1->tex_coord.y * l1 + v2->tex_coord.y * l2;
            const std::uint32_t texel = Sample(texture->pixels.data(), texture->size.x,
                                               TapAt(u, texture->size.x), TapAt(v, texture->size.y));
            std::uint32_t outR, outG, outB, outA;
            Modulate(texel, channel(r), channel(g), channel(b), channel(a), outR, outG, outB, outA);
            Blend(row[x], outR, outG, outB, outA);
        }
    }
}

bool SoftwarePaintDevice::CreateTexture(TextureId id, Vec2i size, const std::uint32_t* argb) {
    // The size has to be stored first, since UpdateTexture reads it to know how many pixels to
    // take. An id already in use gets the new size and pixels.
    textures[id].size = size;
    return UpdateTexture(id, argb);
}

// Expects size.x * size.y tightly packed pixels and copies them, so the caller's buffer may go
// afterwards. Returns false for an id that was never created.
bool SoftwarePaintDevice::UpdateTexture(TextureId id, const std::uint32_t* argb) {
    const auto found = textures.find(id);
    if (found == textures.end()) return false;
    Texture& texture = found->second;
    texture.pixels.assign(argb, argb + static_cast<std::size_t>(texture.size.x) * texture.size.y);
    // Both flags are worked out anew on each upload: Copy skips blending or ignores texel colour
    // on the strength of them, so a stale flag would draw wrongly.
    texture.opaque = std::all_of(texture.pixels.begin(), texture.pixels.end(),
                                 [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
    texture.white = std::all_of(texture.pixels.begin(), texture.pixels.end(),
                                [](std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu || (pixel >> 24) == 0; });
    return true;
}

// Erasing an unknown id does nothing.
void SoftwarePaintDevice::DestroyTexture(TextureId id) { textures.erase(id); }

} // namespace engine
