#pragma once
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class RectTransform;

// A view that scrolls its content under the finger: the content is a child of the viewport
// (the content's parent) and moves by its anchored position. Let go, it glides on and slows
// down; pulled past an edge it stretches and springs back. As a pager it settles on whole
// pages (one viewport each), a quick flick turning one page.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    // Seconds the spring takes to pull an over-pulled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    bool snapToPages = false;
    // Off, fingers and the wheel leave the content alone; pages still turn from code.
    bool takesInput = true;
    // Seconds a page takes to settle.
    float snapTime = 0.18f;
    // Design units per second above which a let-go turns a page.
    float flickSpeed = 900.0f;
    // Design units one wheel step scrolls.
    float scrollSensitivity = 80.0f;

    UIEvent<Vec2> onValueChanged;
    UIEvent<int> onPageChanged;

    void SetContent(GameObject& content);
    RectTransform* Content() const;

    Vec2 Velocity() const { return velocity; }
    // Design units per second the content glides on at, slowing down as after a let-go.
    void SetVelocity(Vec2 value);
    void StopMovement();
    // 0 at the left or bottom end, 1 at the right or top end, per axis.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);

    int PageCount();
    int CurrentPage();
    void GoToPage(int page, bool animate = true);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // A pager turns one page per wheel step; a list moves by scrollSensitivity.
    void OnScroll(const PointerEvent& event) override;

private:
    void LateUpdate() override;
    void OnDisable() override;
    RectTransform* Viewport() const;
    // The content's rectangle in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content moved by delta would sit past the view's edges, to be moved back.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    Vec2 PagePosition(int page);
    int PageAxis() const { return horizontal ? 0 : 1; }
    float PageSize() const;

    GameObject* content = nullptr;
    LifetimeToken contentToken;
    Vec2 velocity;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 previousPosition;
    bool dragging = false;
    bool snapping = false;
    int dragStartPage = 0;
    // The page the pager settles on, or last settled on.
    int targetPage = 0;
    Vec2 snapVelocity;
};

} // namespace engine
