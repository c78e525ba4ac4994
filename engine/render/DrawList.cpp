/*
 * Builds the command list of a frame and evaluates gradients. A shape, image, mesh or text builder
 * fills a command, moves it to the end of the vector and returns a reference to the stored one for
 * further settings. That reference holds only until the next command is added or the list is
 * cleared, since a growing vector moves its elements.
 */
#include "engine/render/DrawList.h"
#include <algorithm>

namespace engine {

Color Gradient::ColorAt(float t) const {
    if (colors.empty())
        return Color::Clear();
    if (colors.size() == 1)
        return colors.front();
    if (Placed()) {
        // NaN lands on the first key.
        if (!(t > positions.front()))
            return colors.front();
        for (std::size_t key = 1; key < positions.size(); ++key) {
            if (t > positions[key])
                continue;
            const float span = positions[key] - positions[key - 1];
            // Here t lies above the previous key and not above this one. With keys at 0, 0.25 and
            // 1, t = 0.4375 gives a span of 0.75 and 0.25 of the way along it.
            const float along = span > 0.0f ? (t - positions[key - 1]) / span : 1.0f;
            return Color::Lerp(colors[key - 1], colors[key], along);
        }
        return colors.back();
    }
    // Written so that NaN lands on the first key rather than on an index out of range.
    const float clamped = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    const float scaled = clamped * static_cast<float>(colors.size() - 1);
    // With three colours, t = 0.75 gives scaled 1.5: index 1, halfway to the third colour. At t =
    // 1 scaled is 2, and holding the index at 1 keeps index + 1 in range while the fraction of 1
    // still gives the last colour.
    const std::size_t index = std::min(static_cast<std::size_t>(scaled), colors.size() - 2);
    return Color::Lerp(colors[index], colors[index + 1], scaled - static_cast<float>(index));
}

template <typename T>
T& DrawList::Push(T command) {
    commands.emplace_back(std::move(command));
    return std::get<T>(commands.back());
}

DrawShape& DrawList::Rect(const engine::Rect& rect, Color color) {
    DrawShape shape;
    shape.rect = rect;
    shape.color = color;
    return Push(std::move(shape));
}

DrawShape& DrawList::RoundedRect(const engine::Rect& rect, float cornerRadius, Color color) {
    // Rect has already stored the command, so the lines below change it in place within the list.
    DrawShape& shape = Rect(rect, color);
    shape.kind = DrawShape::Kind::RoundedRectangle;
    shape.cornerRadius = cornerRadius;
    return shape;
}

DrawShape& DrawList::Circle(const engine::Rect& rect, Color color) {
    DrawShape& shape = Rect(rect, color);
    shape.kind = DrawShape::Kind::Circle;
    return shape;
}

DrawImage& DrawList::Image(TextureId texture, const engine::Rect& rect, Color tint) {
    DrawImage image;
    image.texture = texture;
    image.rect = rect;
    image.tint = tint;
    return Push(std::move(image));
}

DrawMesh& DrawList::Mesh(std::vector<MeshVertex> vertices, std::vector<std::int32_t> indices,
                         TextureId texture) {
    DrawMesh mesh;
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(indices);
    mesh.texture = texture;
    return Push(std::move(mesh));
}

DrawText& DrawList::Text(std::string text, const engine::Rect& box, const TextStyle& style) {
    DrawText run;
    run.text = std::move(text);
    run.box = box;
    run.style = style;
    return Push(std::move(run));
}

// Pushes and pops are not paired up here; DrawListPainter warns about a clip left open and about a
// pop without a push.
void DrawList::PushClipRect(const engine::Rect& rect) { commands.emplace_back(PushClip{rect}); }

void DrawList::PopClipRect() { commands.emplace_back(PopClip{}); }

void DrawList::Add(Command command) { commands.push_back(std::move(command)); }

void DrawList::Clear() { commands.clear(); }

} // namespace engine
