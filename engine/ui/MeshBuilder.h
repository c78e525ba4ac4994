#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"

namespace engine {

// Triangles a mesh graphic builds in its object's own space (y up), one colour per vertex.
class MeshBuilder {
public:
    struct Vertex {
        Vec2 position;
        Color color = Color::White();
        Vec2 uv;
    };

    void Clear();
    // The new vertex's index.
    std::int32_t AddVertex(Vec2 position, Color color, Vec2 uv = {});
    void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
    // Two triangles a-b-c and c-d-a.
    void AddQuad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::int32_t>& Indices() const { return indices; }
    std::size_t VertexCount() const { return vertices.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> indices;
};

} // namespace engine
