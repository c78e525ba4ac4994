/*
 * Collects vertices and the index triples that join them; an index must come from AddVertex since
 * the last Clear.
 */
#include "engine/ui/MeshBuilder.h"

namespace engine {

void MeshBuilder::Clear() {
    vertices.clear();
    indices.clear();
}

std::int32_t MeshBuilder::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices.push_back({position, color, uv});
    return static_cast<std::int32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    // Both triangles run the same way round and share the edge a-c.
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

} // namespace engine
