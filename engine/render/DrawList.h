#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <utility>
#include <vector>
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureId.h"

namespace engine {

// Draw commands of one frame, in painter's order. Every position and size is in design
// units (1080x1920 portrait, y down); the renderer maps them into its output (see
// DesignViewport). The UI fills a list by walking its tree; renderers only consume it.

// Rotation and a horizontal squash of a quad about its centre (a card flip about the vertical
// axis is squashX = cos(angle)), and an alpha multiplied into every colour of the command.
struct QuadPose {
    float rotationDegrees = 0.0f; // clockwise on screen
    float squashX = 1.0f;
    float alpha = 1.0f;

    bool Transforms() const { return rotationDegrees != 0.0f || squashX != 1.0f; }
    friend bool operator==(const QuadPose&, const QuadPose&) = default;
};

// Two or more colours spread evenly from top to bottom or from left to right.
struct Gradient {
    enum class Direction { Vertical, Horizontal };

    Gradient() = default;
    Gradient(Direction direction, std::vector<Color> colors, std::vector<float> positions = {})
        : direction(direction), colors(std::move(colors)), positions(std::move(positions)) {}

    Direction direction = Direction::Vertical;
    std::vector<Color> colors;
    // Where each key sits on 0..1, rising; empty spreads the keys evenly. Ignored unless there
    // is one per colour.
    std::vector<float> positions;

    bool Active() const { return colors.size() >= 2; }
    bool Placed() const { return !positions.empty() && positions.size() == colors.size(); }
    // The colour at t, linear between neighbouring keys and held before the first key and after
    // the last. One key is that colour everywhere; no key is clear.
    Color ColorAt(float t) const;
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

// A drawn shape with anti-aliased edges: a rectangle, a rounded rectangle, or the ellipse
// inscribed in rect (a circle when rect is square). Filled with color, or with gradient when
// it has two colours or more. An outline of outlineWidth lies inside the edge.
struct DrawShape {
    enum class Kind { Rectangle, RoundedRectangle, Circle };

    Kind kind = Kind::Rectangle;
    Rect rect;
    float cornerRadius = 0.0f;
    Color color = Color::White();
    Gradient gradient;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    QuadPose pose;

    friend bool operator==(const DrawShape&, const DrawShape&) = default;
};

// A textured quad: the uv rectangle (0..1 of the texture) is tinted and repeated repeat.x by
// repeat.y times across rect; a fractional repeat shows part of the last tile.
struct DrawImage {
    TextureId texture = NoTexture;
    Rect rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color tint = Color::White();
    Vec2 repeat{1.0f, 1.0f};
    QuadPose pose;

    friend bool operator==(const DrawImage&, const DrawImage&) = default;
};

struct MeshVertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;

    friend bool operator==(const MeshVertex&, const MeshVertex&) = default;
};

// Triangles with a colour per vertex, optionally textured. indices index vertices three at a
// time; with no indices the vertices are taken three at a time.
struct DrawMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::int32_t> indices;
    TextureId texture = NoTexture;
    float alpha = 1.0f;

    friend bool operator==(const DrawMesh&, const DrawMesh&) = default;
};

// Text set in box by style. The pose turns and squashes it about the box centre.
struct DrawText {
    std::string text;
    Rect box;
    TextStyle style;
    QuadPose pose;

    friend bool operator==(const DrawText&, const DrawText&) = default;
};

// Clip rectangles nest: each push intersects with the current clip, each pop restores it.
struct PushClip {
    Rect rect;

    friend bool operator==(const PushClip&, const PushClip&) = default;
};
struct PopClip {
    friend bool operator==(const PopClip&, const PopClip&) = default;
};

class DrawList {
public:
    using Command = std::variant<DrawShape, DrawImage, DrawMesh, DrawText, PushClip, PopClip>;

    // Builders: each appends one command and returns it for further settings. The builder
    // named Rect hides the type inside the class, hence engine::Rect.
    DrawShape& Rect(const engine::Rect& rect, Color color);
    DrawShape& RoundedRect(const engine::Rect& rect, float cornerRadius, Color color);
    DrawShape& Circle(const engine::Rect& rect, Color color);
    DrawImage& Image(TextureId texture, const engine::Rect& rect, Color tint = Color::White());
    DrawMesh& Mesh(std::vector<MeshVertex> vertices, std::vector<std::int32_t> indices = {},
                   TextureId texture = NoTexture);
    DrawText& Text(std::string text, const engine::Rect& box, const TextStyle& style);
    void PushClipRect(const engine::Rect& rect);
    void PopClipRect();

    void Add(Command command);
    void Clear();

    const std::vector<Command>& Commands() const { return commands; }
    bool Empty() const { return commands.empty(); }
    std::size_t Size() const { return commands.size(); }

    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    template <typename T>
    T& Push(T command);

    std::vector<Command> commands;
};

} // namespace engine
