/*
 * Turns one image into draw commands: a textured quad when it has a sprite, otherwise a coloured
 * shape with optional shadow, gradient and outline. Draw picks the route from the fill: whole, a
 * straight cut or a radial fan. The whole and straight routes end in DrawWhole, while the fan
 * builds its own mesh in draw space. Setters go through FrameChanges so that a changed look is
 * noticed.
 */
#include "engine/ui/Image.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

DrawShape::Kind KindOf(Image::Shape shape) {
    switch (shape) {
    case Image::Shape::RoundedRectangle: return DrawShape::Kind::RoundedRectangle;
    case Image::Shape::Circle: return DrawShape::Kind::Circle;
    case Image::Shape::Rectangle: break;
    }
    return DrawShape::Kind::Rectangle;
}

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

} // namespace

// Also switches the shape to a rounded rectangle, even for radius 0, so a circle stops being one.
void Image::SetCornerRadius(float radius) {
    FrameChanges::Assign(cornerRadius, std::max(0.0f, radius));
    FrameChanges::Assign(shape, Shape::RoundedRectangle);
}

void Image::SetSprite(TextureId texture, Rect uvRect) {
    FrameChanges::Assign(sprite, texture);
    FrameChanges::Assign(uv, uvRect);
}

// Compares pointers, so setting the same material again marks nothing. The change has to be marked
// by hand here.
void Image::SetMaterial(std::shared_ptr<const Material> value) {
    if (material == value)
        return;
    material = std::move(value);
    FrameChanges::Mark();
}

Color Image::DrawColor() const {
    return material ? color.TintedBy(material->Tint()) : color;
}

void Image::SetOutline(float width, Color value) {
    FrameChanges::Assign(outlineWidth, std::max(0.0f, width));
    FrameChanges::Assign(outlineColor, value);
}

void Image::SetShadow(Vec2 offset, Color value) {
    FrameChanges::Assign(shadowOffset, offset);
    FrameChanges::Assign(shadowColor, value);
}

void Image::SetFillAmount(float amount) {
    FrameChanges::Assign(fillAmount, std::clamp(amount, 0.0f, 1.0f));
}

// The fill amount has no effect while the method is None. At 0 nothing is drawn, not even the
// shadow or outline.
void Image::Draw(DrawList& list, const DrawPlacement& placement, float alpha) {
    if (fillMethod == FillMethod::None || fillAmount >= 1.0f) {
        DrawWhole(list, placement, placement.rect, alpha);
        return;
    }
    if (fillAmount <= 0.0f)
        return;
    if (fillMethod == FillMethod::Radial)
        DrawRadialFill(list, placement, alpha);
    else
        DrawLinearFill(list, placement, alpha);
}

// The group alpha travels in the pose, while the image's own alpha is in the colour. With a
// sprite, the shape, shadow, gradient and outline are all skipped.
void Image::DrawWhole(DrawList& list, const DrawPlacement& placement, const Rect& rect, float alpha) {
    QuadPose pose = placement.pose;
    pose.alpha = alpha;
    const Color drawColor = DrawColor();
    if (sprite != NoTexture) {
        DrawImage& image = list.Image(sprite, rect, drawColor);
        image.uv = uv;
        image.repeat = repeat;
        image.pose = pose;
        return;
    }
    // Shadow, gradient and outline fade with the image's colour: at alpha 128 the factor is about
    // 0.5, so a shadow of alpha 100 is drawn at about 50.
    const float colorAlpha = drawColor.a / 255.0f;
    if (shadowColor.a > 0) {
        // The offset is in draw space, so positive y moves the shadow down and it does not turn
        // with the object. It is added before the shape to lie beneath it.
        const Rect shadowRect{rect.x + shadowOffset.x * placement.scale, rect.y + shadowOffset.y * placement.scale,
                               rect.width, rect.height};
        DrawShape& shadow = list.Rect(shadowRect, shadowColor.WithAlphaScaled(colorAlpha));
        shadow.kind = KindOf(shape);
        shadow.cornerRadius = cornerRadius * placement.scale;
        shadow.pose = pose;
    }
    DrawShape& drawn = list.Rect(rect, drawColor);
    drawn.kind = KindOf(shape);
    drawn.cornerRadius = cornerRadius * placement.scale;
    if (gradient.Active()) {
        drawn.gradient = gradient;
        // Scales the stops of the command's copy; the image's own gradient stays as set.
        for (Color& stop : drawn.gradient.colors)
            stop = stop.WithAlphaScaled(colorAlpha);
    }
    drawn.outlineWidth = outlineWidth * placement.scale;
    drawn.outlineColor = outlineColor.WithAlphaScaled(colorAlpha);
    drawn.pose = pose;
}

// Cuts the rectangle, texture area and repeat count by the same fraction, so the texture is
// cropped and not squeezed. A 200 wide image at 0.25 from the end keeps x 150 to 200 and the last
// quarter of its texture. Vertical fills grow from the bottom, or from the top with fillFromEnd.
void Image::DrawLinearFill(DrawList& list, const DrawPlacement& placement, float alpha) {
    const Rect whole = placement.local;
    Rect part = whole;
    Rect partUv = uv;
    Vec2 partRepeat = repeat;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = whole.width * fillAmount;
        partUv.width = uv.width * fillAmount;
        partRepeat.x = repeat.x * fillAmount;
        if (fillFromEnd) {
            part.x = whole.x + whole.width - part.width;
            partUv.x = uv.x + uv.width - partUv.width;
        }
    } else {
        part.height = whole.height * fillAmount;
        partUv.height = uv.height * fillAmount;
        partRepeat.y = repeat.y * fillAmount;
        if (fillFromEnd)
            part.y = whole.y + whole.height - part.height;
        else
            partUv.y = uv.y + uv.height - partUv.height; // textures run top down, local space bottom up
    }
    const Rect partRect = placement.RectFor(part);
    // A clip rectangle cannot turn, so a turned or squashed shape is drawn as a smaller shape
    // instead.
    const bool upright = placement.pose.rotationDegrees == 0.0f && placement.pose.squashX == 1.0f;
    if (sprite == NoTexture && upright) {
        // Clipping keeps the shape's own rounded ends on the part that shows.
        list.PushClipRect(partRect);
        DrawWhole(list, placement, placement.rect, alpha);
        list.PopClipRect();
        return;
    }
    // DrawWhole reads uv and repeat from the members, so they are swapped for this one call and
    // must be put back after it.
    const Rect keptUv = uv;
    const Vec2 keptRepeat = repeat;
    uv = partUv;
    repeat = partRepeat;
    DrawWhole(list, placement, partRect, alpha);
    uv = keptUv;
    repeat = keptRepeat;
}

void Image::DrawRadialFill(DrawList& list, const DrawPlacement& placement, float alpha) {
    const Rect r = placement.local;
    const Vec2 centre = r.Center();
    const float halfW = r.width * 0.5f;
    const float halfH = r.height * 0.5f;
    // Local space has y up, so the fill starts at the top (90 degrees) and a negative sweep runs
    // clockwise; fillFromEnd reverses it.
    const float sweep = 360.0f * fillAmount * (fillFromEnd ? 1.0f : -1.0f);
    const float start = 90.0f;

    std::vector<float> angles;
    // One step per 5 degrees, at least two: a fill of 0.25 gives 18 steps over 90 degrees.
    const int steps = std::max(2, static_cast<int>(std::ceil(72.0f * fillAmount)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    if (shape != Shape::Circle) {
        // The corners must be vertices, or the fan would cut across them.
        const float corner = std::atan2(halfH, halfW) / degreesToRadians;
        for (float base : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner}) {
            // The sweep may run from -270 to 450, so each corner is also tried one turn lower and
            // higher. For a square filled 0.25 clockwise the range is 0 to 90, and only the corner
            // at 45 falls inside.
            for (float turn : {-360.0f, 0.0f, 360.0f}) {
                const float angle = base + turn;
                const float lo = std::min(start, start + sweep);
                const float hi = std::max(start, start + sweep);
                if (angle > lo && angle < hi)
                    angles.push_back(angle);
            }
        }
        // The added corners must take their place along the rim, since the triangles join
        // neighbouring vertices.
        std::sort(angles.begin(), angles.end());
    }

    std::vector<MeshVertex> vertices;
    vertices.reserve(angles.size() + 1);
    const auto vertexAt = [&](Vec2 local) {
        MeshVertex vertex;
        // Positions already include the turn and squash, so the mesh is given only the alpha and
        // no pose.
        vertex.position = placement.ToDraw(local);
        vertex.color = ColorAt(r, local);
        vertex.uv = {uv.x + uv.width * (local.x - r.x) / r.width,
                     uv.y + uv.height * (1.0f - (local.y - r.y) / r.height)};
        return vertex;
    };
    vertices.push_back(vertexAt(centre));
    for (float angle : angles) {
        const Vec2 direction{std::cos(angle * degreesToRadians), std::sin(angle * degreesToRadians)};
        Vec2 edge;
        if (shape == Shape::Circle) {
            // Separate half sizes make an ellipse when the rectangle is not square.
            edge = {centre.x + direction.x * halfW, centre.y + direction.y * halfH};
        } else {
            // Distance along the ray to the vertical and horizontal sides; the nearer one is the
            // edge. With half sizes 100 and 50 at 45 degrees these are about 141 and 71, giving
            // the point (50, 50) from the centre. A ray parallel to a side gets a huge distance so
            // the other wins.
            const float tx = std::fabs(direction.x) > 1e-6f ? halfW / std::fabs(direction.x) : 1e30f;
            const float ty = std::fabs(direction.y) > 1e-6f ? halfH / std::fabs(direction.y) : 1e30f;
            edge = centre + direction * std::min(tx, ty);
        }
        vertices.push_back(vertexAt(edge));
    }
    std::vector<std::int32_t> indices;
    // Vertex 0 is the centre; each triangle joins it to two neighbouring rim points.
    for (std::int32_t i = 1; i + 1 < static_cast<std::int32_t>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    DrawMesh& mesh = list.Mesh(std::move(vertices), std::move(indices), sprite);
    mesh.alpha = alpha;
}

// The gradient runs from 0 at the top or left to 1 at the bottom or right: 25 units up in a height
// of 100 gives 0.75. A sprite ignores it, as in DrawWhole.
Color Image::ColorAt(const Rect& local, Vec2 point) const {
    const Color drawColor = DrawColor();
    if (!gradient.Active() || sprite != NoTexture)
        return drawColor;
    const float t = gradient.direction == Gradient::Direction::Vertical
                        ? (local.y + local.height - point.y) / std::max(local.height, 1e-6f)
                        : (point.x - local.x) / std::max(local.width, 1e-6f);
    return gradient.ColorAt(t).WithAlphaScaled(drawColor.a / 255.0f);
}

// A circle without a sprite tests its ellipse: in 200 by 100, an offset of (60, 30) gives 0.72 and
// hits, (90, 40) gives 1.45 and misses. The fill amount is not considered, so the empty part of a
// bar still takes the pointer.
bool Image::HitTest(Vec2 local) const {
    if (shape != Shape::Circle || sprite != NoTexture)
        return Graphic::HitTest(local);
    const Rect r = transform().GetRect();
    const Vec2 c = r.Center();
    const float nx = (local.x - c.x) / std::max(r.width * 0.5f, 1e-6f);
    const float ny = (local.y - c.y) / std::max(r.height * 0.5f, 1e-6f);
    return nx * nx + ny * ny <= 1.0f;
}

} // namespace engine
