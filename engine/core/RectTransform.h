#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>
#include "engine/core/Affine2D.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// Where an object sits inside its parent's rectangle (a root: inside the design canvas, see
// ScreenSpace). Spaces are y up. The anchors are fractions of the parent's rectangle; with both
// anchors equal the size is sizeDelta, otherwise sizeDelta is added to the anchored span.
// anchoredPosition places the pivot relative to the anchor point that the pivot picks between
// the anchors. Scale and rotation apply about the pivot: rotation about z (degrees,
// counter-clockwise), then about the vertical axis (a card flip: at 90 degrees it is edge-on).
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    GameObject& gameObject() const { return owner; }

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 LocalScale() const { return localScale; }
    float Rotation() const { return rotation; }
    float RotationY() const { return rotationY; }

    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    // Anchors at the parent's corners, no margins: fills the parent.
    void StretchToParent();
    // anchoredPosition stays, so the rectangle moves around the pivot point.
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);
    // Sets the resolved size with the anchors as they are.
    void SetSize(Vec2 size);
    void SetLocalScale(Vec2 value);
    void SetRotation(float degrees);
    void SetRotationY(float degrees);

    // The resolved rectangle in its own space, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // The parent's rectangle in the parent's space (the design canvas for a root).
    Rect ParentRect() const;
    // The pivot in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // Own space to the parent's space, and to design space through every ancestor.
    Affine2D LocalToParent() const;
    Affine2D LocalToDesign() const;

    Vec2 LocalToDesign(Vec2 local) const { return LocalToDesign().Apply(local); }
    std::optional<Vec2> DesignToLocal(Vec2 design) const;
    Vec2 LocalToWorld(Vec2 local) const;
    std::optional<Vec2> WorldToLocal(Vec2 world) const;
    Vec2 LocalToScreen(Vec2 local) const;
    // Nothing when the object is squashed flat (a card edge-on, a zero scale).
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    // This pivot carried through screen space into `to`'s own space (measured from its pivot);
    // nothing when `to` is squashed flat.
    std::optional<Vec2> SwitchToRectTransform(const RectTransform& to) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The pivot in design space, and moving it there.
    Vec2 DesignPosition() const { return LocalToDesign().Apply({0, 0}); }
    void SetDesignPosition(Vec2 design);
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> DesignCorners() const;
    std::array<Vec2, 4> WorldCorners() const;
    // Scale and z rotation as they add up through the ancestors.
    Vec2 LossyScale() const;
    float WorldRotation() const;

    // Called with the transform whenever its resolved size changes (its own values, its parent's
    // size, a new parent or a new window). Dropped once the owner's token expires.
    std::size_t AddSizeChangedListener(LifetimeToken listenerOwner, std::function<void(RectTransform&)> listener);
    void RemoveSizeChangedListener(std::size_t id);

    // Tells this transform and its subtree to compare their sizes with the last known ones.
    void CheckSize();

private:
    RectTransform* ParentTransform() const;

    GameObject& owner;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 localScale{1.0f, 1.0f};
    float rotation = 0.0f;
    float rotationY = 0.0f;
    Vec2 lastSize{100.0f, 100.0f};
    ListenerList<RectTransform&> listeners;
};

} // namespace engine
