#pragma once
#include <memory>
#include "engine/core/FrameChanges.h"
#include "engine/render/Material.h"
#include "engine/render/TextureId.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A rectangle of colour: a drawn shape (plain, rounded or round, with anti-aliased edges,
// an optional gradient, outline and drop shadow) or a sprite (a uv rectangle of a texture,
// tinted, optionally repeated). Fill amount shows only part of it, for bars and timers.
class Image : public Graphic {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    Shape GetShape() const { return shape; }
    void SetShape(Shape value) { FrameChanges::Assign(shape, value); }
    float CornerRadius() const { return cornerRadius; }
    // Sets the shape to a rounded rectangle as well.
    void SetCornerRadius(float radius);

    TextureId Sprite() const { return sprite; }
    // A sprite replaces the drawn shape; NoTexture goes back to the shape.
    void SetSprite(TextureId texture, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
    Rect Uv() const { return uv; }
    Vec2 Repeat() const { return repeat; }
    void SetRepeat(Vec2 times) { FrameChanges::Assign(repeat, times); }

    // Two colours or more replace the colour of a drawn shape; the colour's alpha still applies.
    const Gradient& GetGradient() const { return gradient; }
    void SetGradient(const Gradient& value) { FrameChanges::Assign(gradient, value); }
    // A shared material's "tint" multiplies the image's own colour; nullptr for none.
    const std::shared_ptr<const Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<const Material> value);
    // The colour drawn: the image's colour tinted by its material.
    Color DrawColor() const;
    void SetOutline(float width, Color outlineColor);
    // A copy of the shape under it, moved by offset (design units, y down) in this colour.
    void SetShadow(Vec2 offset, Color shadowColor);

    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { FrameChanges::Assign(fillMethod, value); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    // Horizontal: fills from the left (false) or the right (true); vertical: from the bottom or
    // the top; radial: from the top, clockwise (false) or counter-clockwise (true).
    bool FillFromEnd() const { return fillFromEnd; }
    void SetFillFromEnd(bool value) { FrameChanges::Assign(fillFromEnd, value); }

    void Draw(DrawList& list, const DrawPlacement& placement, float alpha) override;
    bool HitTest(Vec2 local) const override;

private:
    void DrawWhole(DrawList& list, const DrawPlacement& placement, const Rect& rect, float alpha);
    void DrawLinearFill(DrawList& list, const DrawPlacement& placement, float alpha);
    void DrawRadialFill(DrawList& list, const DrawPlacement& placement, float alpha);
    Color ColorAt(const Rect& local, Vec2 point) const;

    Shape shape = Shape::Rectangle;
    float cornerRadius = 0.0f;
    TextureId sprite = NoTexture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Vec2 repeat{1.0f, 1.0f};
    Gradient gradient;
    std::shared_ptr<const Material> material;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset;
    Color shadowColor = Color::Clear();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;
};

} // namespace engine
