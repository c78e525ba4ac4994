/*
 * Resolves anchored rectangles through the chain of parents. GetRect, LocalPosition and the
 * matrices are worked out anew on each call, asking the parent in turn until a root falls back to
 * the design canvas. World and screen positions are reached by way of design space, with
 * ScreenSpace doing the last step. Setters store through FrameChanges::Assign, and those that can
 * change the resolved size then call CheckSize, which tells listeners and goes down to the
 * children.
 */
#include "engine/core/RectTransform.h"
#include <cmath>
#include <exception>
#include <numbers>
#include "engine/core/FrameChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenSpace.h"

namespace engine {

RectTransform* RectTransform::ParentTransform() const {
    GameObject* parent = owner.Parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

void RectTransform::SetAnchorMin(Vec2 value) {
    FrameChanges::Assign(anchorMin, value);
    CheckSize();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    FrameChanges::Assign(anchorMax, value);
    CheckSize();
}

// Both anchors are stored before the one CheckSize, so listeners do not see a size made of one new
// and one old anchor.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    FrameChanges::Assign(anchorMin, min);
    FrameChanges::Assign(anchorMax, max);
    CheckSize();
}

void RectTransform::StretchToParent() {
    FrameChanges::Assign(anchorMin, Vec2{0, 0});
    FrameChanges::Assign(anchorMax, Vec2{1, 1});
    FrameChanges::Assign(anchoredPosition, Vec2{0, 0});
    FrameChanges::Assign(sizeDelta, Vec2{0, 0});
    CheckSize();
}

// No CheckSize here: the pivot shifts the rectangle's corner in GetRect but has no part in its
// size.
void RectTransform::SetPivot(Vec2 value) {
    FrameChanges::Assign(pivot, value);
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    FrameChanges::Assign(anchoredPosition, value);
}

void RectTransform::SetSizeDelta(Vec2 value) {
    FrameChanges::Assign(sizeDelta, value);
    CheckSize();
}

void RectTransform::SetSize(Vec2 size) {
    // GetRect's size formula solved for sizeDelta: with a parent 800 wide, anchors 0.25 and 0.75
    // and a wanted width of 500, sizeDelta.x becomes 500 - 400 = 100.
    FrameChanges::Assign(sizeDelta, size - ParentRect().Size().Scale(anchorMax - anchorMin));
    CheckSize();
}

void RectTransform::SetLocalScale(Vec2 value) {
    FrameChanges::Assign(localScale, value);
}

void RectTransform::SetRotation(float degrees) {
    FrameChanges::Assign(rotation, degrees);
}

void RectTransform::SetRotationY(float degrees) {
    FrameChanges::Assign(rotationY, degrees);
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentTransform();
    return parent != nullptr ? parent->GetRect() : ScreenSpace::DesignRect();
}

Rect RectTransform::GetRect() const {
    // With a parent 800 wide, anchors 0.25 and 0.75, and sizeDelta.x = -20, the width is 400 - 20
    // = 380; a pivot of 0.5 then puts x at -190.
    const Vec2 size = ParentRect().Size().Scale(anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    const Rect parentRect = ParentRect();
    // The pivot picks the point between the anchors. In a parent spanning -400 to 400 with anchors
    // 0.25 and 0.75, pivot 0 gives -200 and pivot 0.5 gives 0.
    const Vec2 anchorPoint = parentRect.Min() + parentRect.Size().Scale(Vec2::Lerp(anchorMin, anchorMax, pivot));
    return anchorPoint + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
    // Shifts anchoredPosition by the distance still to go, so the anchor point need not be worked
    // out separately.
    SetAnchoredPosition(anchoredPosition + (position - LocalPosition()));
}

Affine2D RectTransform::LocalToParent() const {
    const float flip = static_cast<float>(std::cos(rotationY * std::numbers::pi / 180.0));
    // The rightmost factor applies first: scale, z rotation, the flip, then the move to the
    // pivot's place in the parent. The flip narrows x by the cosine, so 60 degrees halves the
    // width and 180 mirrors it.
    return Affine2D::Translation(LocalPosition()) * Affine2D::Scaling({flip, 1.0f}) * Affine2D::Rotation(rotation) *
           Affine2D::Scaling(localScale);
}

Affine2D RectTransform::LocalToDesign() const {
    const RectTransform* parent = ParentTransform();
    return parent != nullptr ? parent->LocalToDesign() * LocalToParent() : LocalToParent();
}

std::optional<Vec2> RectTransform::DesignToLocal(Vec2 design) const {
    // A flattened ancestor also leaves no inverse, since the matrix runs through the whole chain.
    const std::optional<Affine2D> inverse = LocalToDesign().Inverse();
    if (!inverse) {
        return std::nullopt;
    }
    return inverse->Apply(design);
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    return ScreenSpace::DesignToWorld(LocalToDesign(local));
}

std::optional<Vec2> RectTransform::WorldToLocal(Vec2 world) const {
    return DesignToLocal(ScreenSpace::WorldToDesign(world));
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    return ScreenSpace::DesignToScreen(LocalToDesign(local));
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
    return DesignToLocal(ScreenSpace::ScreenToDesign(screen));
}

std::optional<Vec2> RectTransform::SwitchToRectTransform(const RectTransform& to) const {
    return to.ScreenToLocal(LocalToScreen({0.0f, 0.0f}));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const std::optional<Vec2> local = ScreenToLocal(screen);
    // Tests in the object's own space, so the unrotated rectangle is enough whatever the rotation
    // and scale; without an inverse the answer is false.
    return local && GetRect().Contains(*local);
}

void RectTransform::SetDesignPosition(Vec2 design) {
    const RectTransform* parent = ParentTransform();
    // A root's parent space is design space, so the point needs no conversion.
    if (parent == nullptr) {
        SetLocalPosition(design);
        return;
    }
    // When the parent has no inverse, the object stays where it is.
    if (const std::optional<Vec2> inParent = parent->DesignToLocal(design)) {
        SetLocalPosition(*inParent);
    }
}

Vec2 RectTransform::WorldPosition() const {
    return ScreenSpace::DesignToWorld(DesignPosition());
}

void RectTransform::SetWorldPosition(Vec2 world) {
    SetDesignPosition(ScreenSpace::WorldToDesign(world));
}

std::array<Vec2, 4> RectTransform::DesignCorners() const {
    const Rect rect = GetRect();
    const Affine2D toDesign = LocalToDesign();
    return {toDesign.Apply({rect.x, rect.y}), toDesign.Apply({rect.x, rect.y + rect.height}),
            toDesign.Apply({rect.x + rect.width, rect.y + rect.height}), toDesign.Apply({rect.x + rect.width, rect.y})};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    std::array<Vec2, 4> corners = DesignCorners();
    for (Vec2& corner : corners) {
        corner = ScreenSpace::DesignToWorld(corner);
    }
    return corners;
}

// Multiplies the scales per axis and leaves rotation out, so under a rotated parent with unequal
// scales the result does not describe the true stretch.
Vec2 RectTransform::LossyScale() const {
    const RectTransform* parent = ParentTransform();
    return parent != nullptr ? parent->LossyScale().Scale(localScale) : localScale;
}

// A plain sum that is not wrapped: 270 under 180 gives 450. Flips and negative scales are not
// counted.
float RectTransform::WorldRotation() const {
    const RectTransform* parent = ParentTransform();
    return parent != nullptr ? parent->WorldRotation() + rotation : rotation;
}

std::size_t RectTransform::AddSizeChangedListener(LifetimeToken listenerOwner,
                                                  std::function<void(RectTransform&)> listener) {
    return listeners.Add(std::move(listenerOwner), std::move(listener));
}

void RectTransform::RemoveSizeChangedListener(std::size_t id) {
    listeners.Remove(id);
}

void RectTransform::CheckSize() {
    const Vec2 size = Size();
    // An unchanged size ends the walk here, because children's sizes depend on this transform only
    // through its size.
    if (size == lastSize) {
        return;
    }
    // Stored before the listeners run, so a listener that sets something without changing the size
    // does not set off another round.
    lastSize = size;
    listeners.Invoke(
        [this](const std::exception& error) {
            Log::Error("[RectTransform] a size-changed listener of '" + owner.Name() + "' threw: " + error.what());
        },
        *this);
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        owner.Child(i).transform().CheckSize();
    }
}

} // namespace engine
