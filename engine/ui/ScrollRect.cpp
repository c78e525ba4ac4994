/*
 * Moves a content object within its parent, which serves as the view. Drags, the wheel, page turns
 * and free motion each work out a wanted anchored position and hand it to SetContentPosition,
 * which holds the locked axes and raises onValueChanged. CalculateOffset tells how far a position
 * leaves the view uncovered, and the movement type decides how that is corrected. LateUpdate
 * carries on snapping, spring-back and inertia, and during a drag measures the velocity that
 * OnEndDrag reads as a flick.
 */
#include "engine/ui/ScrollRect.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutPass.h"

namespace engine {

namespace {

// Moves towards target like a critically damped spring; the caller keeps speed between calls.
// decay approximates exp(-x) and stays between 0 and 1 for a long dt. From 100 to 0 at rest, with
// smoothTime 0.2 and dt 0.1, x is 1, decay about 0.368 and the result about 73.7.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that crosses the target stops on it without speed, so the content does not swing to
    // the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

// How far an over-pulled content moves for a pull of overStretch: less and less, never past the view.
float RubberDelta(float overStretch, float viewSize) {
    // In a view of 1000, a pull of 1000 moves the content about 355 and a pull of 3000 about 623.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

} // namespace

void ScrollRect::SetContent(GameObject& value) {
    content = &value;
    // The token tells whether the object still exists, so the pointer is to be used through
    // Content(), which checks it.
    contentToken = value.Token();
}

RectTransform* ScrollRect::Content() const {
    return content != nullptr && contentToken.Alive() ? &content->transform() : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
    RectTransform* moved = Content();
    if (moved == nullptr || moved->gameObject().Parent() == nullptr)
        return nullptr;
    return &moved->gameObject().Parent()->transform();
}

void ScrollRect::SetVelocity(Vec2 value) {
    velocity = value;
    // A running snap would otherwise take over LateUpdate and the new velocity would go unused.
    snapping = false;
}

void ScrollRect::StopMovement() {
    velocity = {};
    snapping = false;
}

// Takes the content's corners into the view's space. Content must exist, so callers check first.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* moved = Content();
    const Rect rect = moved->GetRect();
    const Vec2 scale = moved->LocalScale();
    const Vec2 at = moved->LocalPosition();
    const Vec2 a = at + rect.Min().Scale(scale);
    const Vec2 b = at + rect.Max().Scale(scale);
    // A negative scale turns the corners round: 0 and 100 at scale -1 become 0 and -100, so they
    // are sorted again.
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Rect ScrollRect::ViewBounds() const {
    return Viewport()->GetRect();
}

// Gives the shift that brings the content, once moved by delta, back over the view. For a view 0
// to 100 and content 0 to 300, a delta of 20 gives -20 and a delta of -220 gives 20; axes that do
// not scroll stay 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == Movement::Unrestricted)
        return offset;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    // A content smaller than the view is held as if it filled it, about its pivot.
    const Vec2 pivot = Content()->Pivot();
    const Vec2 missing = view.Size() - bounds.Size();
    const Vec2 viewMin = view.Min();
    const Vec2 viewMax = view.Max();
    Vec2 min = bounds.Min() + delta;
    Vec2 max = bounds.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        const bool scrolls = axis == 0 ? horizontal : vertical;
        if (!scrolls)
            continue;
        if (missing[axis] > 0.0f) {
            // With a view of 100, content of 40 and pivot 1, all 60 missing units are added below,
            // so the content rests against the top.
            min[axis] -= missing[axis] * pivot[axis];
            max[axis] += missing[axis] * (1.0f - pivot[axis]);
        }
        if (min[axis] > viewMin[axis])
            offset[axis] = viewMin[axis] - min[axis];
        else if (max[axis] < viewMax[axis])
            offset[axis] = viewMax[axis] - max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* moved = Content();
    const Vec2 now = moved->AnchoredPosition();
    if (!horizontal)
        position.x = now.x;
    if (!vertical)
        position.y = now.y;
    // Without a real change no event is raised, so content at rest stays silent.
    if (position == now)
        return;
    moved->SetAnchoredPosition(position);
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
    if (Content() == nullptr || Viewport() == nullptr)
        return {};
    LayoutPass::Resolve();
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const Vec2 range = bounds.Size() - view.Size();
    // Content of 300 in a view of 100 has a range of 200; with its minimum 50 below the view's,
    // the position is 50 / 200 = 0.25. Content no larger than the view reads as 0.
    const Vec2 scrolled = view.Min() - bounds.Min();
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis)
        result[axis] = range[axis] > 0.0f ? scrolled[axis] / range[axis] : 0.0f;
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (Content() == nullptr || Viewport() == nullptr)
        return;
    LayoutPass::Resolve();
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const Vec2 range = bounds.Size() - view.Size();
    Vec2 moved = Content()->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // The reverse of NormalizedPosition: finds where the content's minimum should lie and
        // shifts the anchored position by the difference.
        const float wantedMin = view.Min()[axis] - position[axis] * std::max(0.0f, range[axis]);
        moved[axis] += wantedMin - bounds.Min()[axis];
    }
    // Leftover velocity or a snap would carry the content away again on the next LateUpdate.
    StopMovement();
    SetContentPosition(moved);
}

float ScrollRect::PageSize() const {
    // At least 1, since page numbers come from dividing by it.
    return std::max(1.0f, ViewBounds().Size()[PageAxis()]);
}

int ScrollRect::PageCount() {
    if (Content() == nullptr || Viewport() == nullptr)
        return 0;
    LayoutPass::Resolve();
    // Rounded, so content slightly off a whole number of pages still counts well: 2950 over 1000
    // is 3.
    return std::max(1, static_cast<int>(std::lround(ContentBounds().Size()[PageAxis()] / PageSize())));
}

int ScrollRect::CurrentPage() {
    if (Content() == nullptr || Viewport() == nullptr)
        return 0;
    LayoutPass::Resolve();
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    // Pages run left to right, or top to bottom.
    const float scrolled = horizontal ? view.x - bounds.x : bounds.Max().y - view.Max().y;
    // The nearest page wins: 1600 over 1000 gives page 2. The clamp keeps content pulled past an
    // end on an existing page.
    return std::clamp(static_cast<int>(std::lround(scrolled / PageSize())), 0, PageCount() - 1);
}

// The anchored position that lines the page's leading edge up with the view's: page 2 at size 1000
// puts the content's left edge 2000 left of the view's. Layout must be resolved by then; GoToPage
// gets that through PageCount.
Vec2 ScrollRect::PagePosition(int page) {
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    Vec2 position = Content()->AnchoredPosition();
    if (horizontal)
        position.x += (view.x - page * PageSize()) - bounds.x;
    else
        position.y += (view.Max().y + page * PageSize()) - bounds.Max().y;
    return position;
}

void ScrollRect::GoToPage(int page, bool animate) {
    if (Content() == nullptr || Viewport() == nullptr)
        return;
    page = std::clamp(page, 0, PageCount() - 1);
    // Pages are told when the page settled on changes, wherever the finger left the content.
    const bool changed = page != targetPage;
    velocity = {};
    // Stored before the events go out, so a handler that turns pages works from the new page.
    targetPage = page;
    if (animate) {
        snapping = true;
        snapVelocity = {};
    } else {
        snapping = false;
        SetContentPosition(PagePosition(page));
    }
    if (changed)
        onPageChanged.Invoke(page);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!takesInput || Content() == nullptr || Viewport() == nullptr)
        return;
    const auto local = Viewport()->ScreenToLocal(event.position);
    if (!local)
        return;
    LayoutPass::Resolve();
    dragging = true;
    snapping = false;
    velocity = {};
    pointerStart = *local;
    contentStart = Content()->AnchoredPosition();
    // Without this the first velocity measured in the drag would include movement from before it.
    previousPosition = contentStart;
    // A flick turns one page from here, however far the drag itself went.
    dragStartPage = snapToPages ? CurrentPage() : 0;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging || Content() == nullptr || Viewport() == nullptr)
        return;
    const auto local = Viewport()->ScreenToLocal(event.position);
    if (!local)
        return;
    // Measured from the start of the drag and not from the last event, so resistance at an edge
    // does not add up and pulling back brings the content under the pointer again.
    Vec2 position = contentStart + (*local - pointerStart);
    const Vec2 offset = CalculateOffset(position - Content()->AnchoredPosition());
    if (movementType == Movement::Clamped) {
        position += offset;
    } else if (movementType == Movement::Elastic) {
        // Adding the offset puts the content at the edge, and RubberDelta then gives part of the
        // pull back. Pulled 100 past the edge of a 1000 view, offset is -100 and RubberDelta about
        // -52, which leaves the content 52 past it.
        position += offset;
        const Vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    if (!dragging)
        return;
    dragging = false;
    if (!snapToPages || Content() == nullptr || Viewport() == nullptr)
        return;
    // LateUpdate measures this during the drag, and only with inertia on.
    const float along = velocity[PageAxis()];
    int page = CurrentPage();
    if (std::fabs(along) >= flickSpeed) {
        // Content moving left (or up) brings the next page in.
        const int step = horizontal ? (along < 0.0f ? 1 : -1) : (along > 0.0f ? 1 : -1);
        // Counted from the starting page: a flick from page 2 ends on 3 even when the drag had
        // already passed halfway to it.
        page = std::clamp(dragStartPage + step, 0, PageCount() - 1);
    }
    GoToPage(page, true);
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    if (!takesInput || Content() == nullptr || Viewport() == nullptr || dragging)
        return;
    LayoutPass::Resolve();
    Vec2 delta = event.scrollDelta;
    // A wheel on a list that only runs sideways moves it sideways.
    if (horizontal && !vertical && delta.x == 0.0f)
        delta.x = -delta.y;
    if (snapToPages) {
        const float step = horizontal ? delta.x : -delta.y;
        // Steps count from the target and not from the page in view, so quick wheel steps add up
        // while a snap is still running.
        if (step != 0.0f)
            GoToPage(targetPage + (step > 0.0f ? 1 : -1), true);
        return;
    }
    StopMovement();
    // The wheel turned away shows what is above: the content moves down.
    Vec2 position = Content()->AnchoredPosition() - delta * scrollSensitivity;
    // The wheel stops at the edge in Elastic too, with no over-pull.
    if (movementType != Movement::Unrestricted)
        position += CalculateOffset(position - Content()->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging = false;
    StopMovement();
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = Content();
    if (moved == nullptr || Viewport() == nullptr)
        return;
    // Unscaled time keeps scrolling alive while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0.0f)
        return;
    LayoutPass::Resolve();
    Vec2 position = moved->AnchoredPosition();
    if (snapping && !dragging) {
        const Vec2 target = PagePosition(targetPage);
        for (int axis = 0; axis < 2; ++axis)
            position[axis] = SmoothDamp(position[axis], target[axis], snapVelocity[axis], snapTime, dt);
        // The spring nears its target ever more slowly, so the last half unit is taken at once and
        // the snap can end.
        if ((position - target).Length() < 0.5f) {
            position = target;
            snapping = false;
        }
        SetContentPosition(position);
        previousPosition = moved->AnchoredPosition();
        // A snap has the frame to itself: limits and inertia do not act on it.
        return;
    }
    const Vec2 offset = CalculateOffset({});
    if (!dragging && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = velocity[axis];
            const float out = offset[axis];
            if (movementType == Movement::Elastic && out != 0.0f) {
                // The target is the edge itself, and the velocity left from the drag feeds the
                // spring, so a fast release swings further out before returning.
                position[axis] = SmoothDamp(position[axis], position[axis] + out, speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, two frames of half a second also leave 0.1.
                speed *= std::pow(decelerationRate, dt);
                // Decay alone would approach zero without arriving, and the content would creep
                // on.
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                position[axis] += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        // Inertia may have passed an edge within this step, so the excess is cut before the
        // position is applied.
        if (movementType == Movement::Clamped)
            position += CalculateOffset(position - moved->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging && inertia) {
        const Vec2 measured = (moved->AnchoredPosition() - previousPosition) / dt;
        // A blend evens out jumps between frames: at dt 0.02 it moves a fifth of the way to the
        // new measure, and from 0.1 up it takes it whole. A pointer held still before the lift
        // lets the speed fade.
        velocity = Vec2::Lerp(velocity, measured, std::min(1.0f, dt * 10.0f));
    }
    previousPosition = moved->AnchoredPosition();
}

} // namespace engine
