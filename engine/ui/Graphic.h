#pragma once
#include "engine/core/Component.h"
#include "engine/core/FrameChanges.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/DrawPlacement.h"

namespace engine {

// Anything the UI draws: it has a colour and may take the pointer. The render pass asks it
// for its commands once a frame, in tree order, with the alpha of its fading groups.
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { FrameChanges::Assign(color, value); }
    float GetAlpha() const { return color.a / 255.0f; }
    void SetAlpha(float alpha);

    // Off: the pointer passes through to whatever is below.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    virtual void Draw(DrawList& list, const DrawPlacement& placement, float alpha) = 0;
    // Whether a point of the object's own space takes the pointer; the rectangle by default.
    virtual bool HitTest(Vec2 local) const;

protected:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace engine
