/*
 * Visits UI graphics in drawing order: canvases are sorted first, then each tree is walked depth
 * first, parents before children. Alpha, raycast blocking and the clip rectangle travel down in a
 * State passed by value, so what one child changes never reaches its siblings. For a canvas that
 * has a parent, StateAbove rebuilds what the objects above would have handed down. Every clip push
 * is paired with a pop, and a pushed rectangle is already cut to the masks above it.
 */
#include "engine/ui/CanvasWalk.h"
#include <algorithm>
#include <tuple>
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

namespace {

bool Overrides(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    // A disabled canvas does not count as overriding; the walk then reaches it and stops there, so
    // its subtree stays hidden.
    return canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting();
}

std::optional<Rect> Clipped(const std::optional<Rect>& clip, const Rect& by) {
    // No clip means unbounded, so the first mask's rectangle is taken whole.
    return clip ? clip->Intersect(by) : by;
}

} // namespace

Rect CanvasWalk::Bounds(const DrawPlacement& placement) {
    const Rect& r = placement.local;
    // All four corners are needed, since after a rotation any of them can be the outermost.
    // Corners landing at (2,0), (4,2), (0,2) and (2,4) give a box at (0,0) sized 4 by 4.
    const Vec2 corners[4] = {placement.ToDraw({r.x, r.y}), placement.ToDraw({r.x + r.width, r.y}),
                               placement.ToDraw({r.x, r.y + r.height}),
                               placement.ToDraw({r.x + r.width, r.y + r.height})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

std::vector<Canvas*> CanvasWalk::SortedCanvases() {
    struct Entry {
        int layer;
        int order;
        std::vector<std::size_t> path;
        Canvas* canvas;
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->IsShown() || !canvas->IsSortingRoot())
            continue;
        entries.push_back({SortingLayers::IndexOf(canvas->SortingLayer()), canvas->SortingOrder(),
                           canvas->gameObject().TreePath(), canvas});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Layer decides before order, so layer 0 with order 9 comes before layer 1 with order 0.
        // Paths compare element by element with a prefix first: {0}, then {0, 2}, then {1}.
        return std::tie(a.layer, a.order, a.path) < std::tie(b.layer, b.order, b.path);
    });
    std::vector<Canvas*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries)
        sorted.push_back(entry.canvas);
    return sorted;
}

void CanvasWalk::Walk(Visitor& visitor) {
    for (Canvas* canvas : SortedCanvases()) {
        GameObject& root = canvas->gameObject();
        // Starts at the parent because WalkObject applies the root's own groups and mask; counting
        // them here too would turn an alpha of 0.5 into 0.25.
        const State above = root.Parent() != nullptr ? StateAbove(*root.Parent()) : State{};
        if (above.clip)
            visitor.OnPushClip(*above.clip);
        WalkObject(visitor, root, above);
        if (above.clip)
            visitor.OnPopClip();
    }
}

CanvasWalk::State CanvasWalk::StateAbove(const GameObject& object) {
    State state;
    state.alpha = CanvasGroup::AlphaAt(object);
    state.blocksRaycasts = CanvasGroup::BlocksRaycastsAt(object);
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        const Mask* mask = at->GetComponent<Mask>();
        // Intersection gives the same rectangle in either order, so masks can be gathered from the
        // bottom up.
        if (mask != nullptr && mask->Enabled())
            state.clip = Clipped(state.clip, Bounds(DrawPlacement::For(at->transform())));
    }
    return state;
}

void CanvasWalk::WalkObject(Visitor& visitor, GameObject& object, State state) {
    if (!object.ActiveInHierarchy())
        return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled())
        return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled())
            continue;
        // An inherited 0.5 and a group at 0.4 give 0.2, or 0.4 when the group ignores its parents.
        state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
        state.blocksRaycasts =
            group->IgnoreParentGroups() ? group->BlocksRaycasts() : state.blocksRaycasts && group->BlocksRaycasts();
    }
    // A group faded out entirely draws nothing, but its graphics still take the pointer.
    std::optional<DrawPlacement> placement;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled())
            continue;
        // Computed at most once per object, and only when a graphic or a mask needs it.
        if (!placement)
            placement = DrawPlacement::For(object.transform());
        visitor.OnGraphic({graphic, *placement, state.alpha, state.blocksRaycasts, state.clip});
    }
    const Mask* mask = object.GetComponent<Mask>();
    const bool clips = mask != nullptr && mask->IsActiveAndEnabled();
    if (clips) {
        if (!placement)
            placement = DrawPlacement::For(object.transform());
        // Comes after the object's own graphics, so a mask clips its children but not the graphics
        // beside it.
        state.clip = Clipped(state.clip, Bounds(*placement));
        visitor.OnPushClip(*state.clip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        // An overriding canvas has its own entry in SortedCanvases, so descending into it here
        // would draw it twice.
        if (!Overrides(child))
            WalkObject(visitor, child, state);
    }
    // Tests the flag kept from before the children were visited, so the pop matches the push even
    // if the mask's state has changed since.
    if (clips)
        visitor.OnPopClip();
}

} // namespace engine
