/*
 * Turns a list of triangles into one mesh on the draw list. Drawing asks for the built mesh, which
 * is refilled only when it is marked dirty or the rectangle differs from the last one used, and
 * then places and tints a copy of its vertices.
 */
#include "engine/ui/Mesh.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to the nearest value, so 255 changes nothing: 255 * 128 gives (32640 +
    // 127) / 255 = 128.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

void Mesh::SetPopulate(Populate callback) {
    populate = std::move(callback);
    SetVerticesDirty();
}

void Mesh::OnPopulateMesh(MeshBuilder& into, const Rect& rect) {
    if (populate)
        populate(into, rect);
}

const MeshBuilder& Mesh::Built() {
    const Rect rect = transform().GetRect();
    // A new size changes what a rectangle-relative mesh looks like, so it rebuilds too.
    if (dirty || !(rect == builtFor)) {
        builder.Clear();
        OnPopulateMesh(builder, rect);
        builtFor = rect;
        dirty = false;
    }
    return builder;
}

void Mesh::Draw(DrawList& list, const DrawPlacement& placement, float alpha) {
    const MeshBuilder& built = Built();
    if (built.Indices().empty())
        return;
    // The built vertices stay unplaced and untinted, so moving or recolouring the graphic needs no
    // rebuild.
    std::vector<MeshVertex> vertices;
    vertices.reserve(built.VertexCount());
    for (const MeshBuilder::Vertex& vertex : built.Vertices()) {
        const Color c = vertex.color;
        vertices.push_back({placement.ToDraw(vertex.position),
                            {Multiply(c.r, color.r), Multiply(c.g, color.g), Multiply(c.b, color.b), Multiply(c.a, color.a)},
                            vertex.uv});
    }
    DrawMesh& mesh = list.Mesh(std::move(vertices), built.Indices(), texture);
    mesh.alpha = alpha;
}

} // namespace engine
