#pragma once
#include <functional>
#include "engine/core/FrameChanges.h"
#include "engine/render/TextureId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshBuilder.h"

namespace engine {

// A graphic made of triangles built in code: a populate callback, or an override of
// OnPopulateMesh in a derived graphic, fills the builder. The mesh is rebuilt only after
// SetVerticesDirty; every vertex colour is multiplied by the graphic's colour.
class Mesh : public Graphic {
public:
    using Populate = std::function<void(MeshBuilder&, const Rect& rect)>;

    void SetPopulate(Populate callback);
    void SetVerticesDirty() {
        dirty = true;
        FrameChanges::Mark();
    }
    void SetTexture(TextureId value) { FrameChanges::Assign(texture, value); }
    // The mesh as last built (building it first when dirty).
    const MeshBuilder& Built();

    void Draw(DrawList& list, const DrawPlacement& placement, float alpha) override;

protected:
    // Fills the builder (already cleared) for the object's rectangle.
    virtual void OnPopulateMesh(MeshBuilder& builder, const Rect& rect);

private:
    Populate populate;
    MeshBuilder builder;
    Rect builtFor;
    TextureId texture = NoTexture;
    bool dirty = true;
};

} // namespace engine
