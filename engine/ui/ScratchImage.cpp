/*
 * Keeps a square grid of covered flags and clears those whose centres a swept round brush reaches.
 * Pointer events become segments in the object's space, which Scratch narrows to rows and
 * ScratchRow to columns before testing distances. The count of covered cells is kept in step with
 * the flags, so the share and the completion need no scan. Clearing cells only marks the cover
 * dirty; Draw rebuilds its quads when the flags, the gradient or the rectangle have changed.
 */
#include "engine/ui/ScratchImage.h"
#include <algorithm>
#include <cmath>
#include "engine/core/FrameChanges.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr int kMostCellsPerSide = 1024;

// Projects the point on the segment and holds the result between the two ends, so the brush sweeps
// a shape with round caps. With from equal to to, as on a press, t stays 0 and the distance is to
// that single point.
float DistanceSquaredToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float lengthSquared = along.x * along.x + along.y * along.y;
    float t = 0.0f;
    if (lengthSquared > 0.0f) {
        const Vec2 offset = point - from;
        t = std::clamp((offset.x * along.x + offset.y * along.y) / lengthSquared, 0.0f, 1.0f);
    }
    const Vec2 nearest = from + along * t;
    const float dx = point.x - nearest.x;
    const float dy = point.y - nearest.y;
    return dx * dx + dy * dy;
}

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    // Rounds to the nearest value: 128 * 128 gives (16384 + 127) / 255 = 64.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

void ScratchImage::SetGradient(const Gradient& value) {
    // The cover's quads carry their shades, so a changed gradient needs a rebuild; the graphic's
    // colour does not, as Draw multiplies it in.
    if (FrameChanges::Assign(gradient, value))
        coverDirty = true;
}

void ScratchImage::SetBrushRadius(float radius) {
    brushRadius = std::max(0.0f, radius);
}

void ScratchImage::SetCompletionThreshold(float share) {
    completionThreshold = std::clamp(share, 0.0f, 1.0f);
}

void ScratchImage::SetCellsPerSide(int cells) {
    cellsPerSide = std::clamp(cells, 1, kMostCellsPerSide);
    // The flags are laid out by cellsPerSide, so they must be resized before they are indexed with
    // the new count.
    Clear();
}

void ScratchImage::Clear() {
    covered.assign(static_cast<std::size_t>(cellsPerSide) * cellsPerSide, 1);
    coveredCount = cellsPerSide * cellsPerSide;
    completed = false;
    coverDirty = true;
    FrameChanges::Mark();
}

float ScratchImage::CoveredShare() const {
    return static_cast<float>(coveredCount) / static_cast<float>(cellsPerSide * cellsPerSide);
}

bool ScratchImage::IsCovered(int column, int row) const {
    if (column < 0 || row < 0 || column >= cellsPerSide || row >= cellsPerSide)
        return false;
    return covered[static_cast<std::size_t>(row) * cellsPerSide + column] != 0;
}

void ScratchImage::FadeAlpha(float target, float seconds) {
    // The old fade goes first, or two routines would both write the alpha.
    StopRoutine(fading);
    fadeTarget = std::clamp(target, 0.0f, 1.0f);
    // Remembers that the target is still ahead, so OnDisable can apply it if the routine is cut
    // off.
    fadeUnfinished = seconds > 0.0f && IsActiveAndEnabled();
    if (!fadeUnfinished) {
        SetAlpha(fadeTarget);
        return;
    }
    fading = StartRoutine(Fade(GetAlpha(), fadeTarget, seconds));
}

Routine ScratchImage::Fade(float from, float to, float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // The wait comes first, so the first step uses the next frame's time. From 0 to 1 over 0.5
        // seconds with frames of 0.2, alpha goes 0.4, 0.8 and then 1, as the share is capped.
        co_await NextFrame{};
        elapsed += Time::deltaTime;
        SetAlpha(from + (to - from) * std::min(elapsed / seconds, 1.0f));
    }
    fadeUnfinished = false;
}

void ScratchImage::OnDisable() {
    // The fade's routine has ended with the object; it lands where it was going, not halfway.
    if (fadeUnfinished)
        SetAlpha(fadeTarget);
    fadeUnfinished = false;
    // A stroke cut off here still raises onStrokeStopped, so each start heard by a listener gets
    // its end.
    EndStroke();
}

void ScratchImage::Scratch(Vec2 from, Vec2 to) {
    const Rect rect = transform().GetRect();
    // A rectangle without size would make the cell size zero, and the rows below are found by
    // dividing by it.
    if (coveredCount == 0 || rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    const Vec2 cell{rect.width / static_cast<float>(cellsPerSide), rect.height / static_cast<float>(cellsPerSide)};
    // Rows whose centres lie within the brush's reach of the segment, top and bottom.
    const float low = std::min(from.y, to.y) - brushRadius - rect.y;
    const float high = std::max(from.y, to.y) + brushRadius - rect.y;
    // Row centres lie at (row + 0.5) * cell.y. With cells 10 high, low 12 and high 38 give
    // ceil(0.7) = 1 and floor(3.3) = 3, the rows centred on 15, 25 and 35. A brush wholly outside
    // the grid leaves firstRow above lastRow, so nothing is visited.
    const int firstRow = std::max(0, static_cast<int>(std::ceil(low / cell.y - 0.5f)));
    const int lastRow = std::min(cellsPerSide - 1, static_cast<int>(std::floor(high / cell.y - 0.5f)));
    int uncovered = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        uncovered += ScratchRow(row, from, to, rect, cell);
    if (uncovered == 0)
        return;
    // The count and the dirty flag are settled before the events go out, so a handler may read
    // CoveredShare or call Clear.
    coveredCount -= uncovered;
    coverDirty = true;
    FrameChanges::Mark();
    onCoveredChanged.Invoke(CoveredShare());
    // A handler may have covered it all again, which re-arms the completion instead.
    if (!completed && CoveredShare() <= completionThreshold) {
        // Set before the event, so a handler that scratches further does not raise it again, and
        // one that calls Clear leaves it armed.
        completed = true;
        onScratchingComplete.Invoke();
    }
}

int ScratchImage::ScratchRow(int row, Vec2 from, Vec2 to, const Rect& rect, Vec2 cell) {
    const float centreY = rect.y + (static_cast<float>(row) + 0.5f) * cell.y;
    // The part of the segment within the brush's reach of this row's centre line bounds the
    // columns to look at, so a step costs the cells near it, not the whole grid.
    float first = 0.0f;
    float last = 1.0f;
    const float rise = to.y - from.y;
    if (rise != 0.0f) {
        // Shares of the segment at which it crosses the brush's reach below and above the centre
        // line. A stroke from y 0 to 100 with centre 50 and radius 10 gives 0.4 and 0.6; a
        // downward stroke gives them in reverse, hence the swap.
        float a = (centreY - brushRadius - from.y) / rise;
        float b = (centreY + brushRadius - from.y) / rise;
        if (a > b)
            std::swap(a, b);
        first = std::max(first, a);
        last = std::min(last, b);
        if (first > last)
            return 0;
    } else if (std::fabs(from.y - centreY) > brushRadius) {
        return 0;
    }
    const float startX = from.x + (to.x - from.x) * first;
    const float endX = from.x + (to.x - from.x) * last;
    // The clipped part widened by the radius is a generous bound: it holds every cell in reach and
    // some that are not, so each cell still gets the exact distance test.
    const float left = std::min(startX, endX) - brushRadius - rect.x;
    const float right = std::max(startX, endX) + brushRadius - rect.x;
    const int firstColumn = std::max(0, static_cast<int>(std::ceil(left / cell.x - 0.5f)));
    const int lastColumn = std::min(cellsPerSide - 1, static_cast<int>(std::floor(right / cell.x - 0.5f)));
    const float reachSquared = brushRadius * brushRadius;
    int uncovered = 0;
    std::uint8_t* cells = covered.data() + static_cast<std::size_t>(row) * cellsPerSide;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // Cells already uncovered are not counted again, which keeps coveredCount exact.
        if (cells[column] == 0)
            continue;
        const Vec2 centre{rect.x + (static_cast<float>(column) + 0.5f) * cell.x, centreY};
        if (DistanceSquaredToSegment(centre, from, to) <= reachSquared) {
            cells[column] = 0;
            ++uncovered;
        }
    }
    return uncovered;
}

void ScratchImage::OnPointerDown(const PointerEvent& event) {
    if (!takesTouches || !IsActiveAndEnabled())
        return;
    const auto local = transform().ScreenToLocal(event.position);
    if (!local)
        return;
    stroking = true;
    strokeAt = *local;
    onStrokeStarted.Invoke();
    // A segment with equal ends, so a tap without movement already rubs out a round spot.
    Scratch(strokeAt, strokeAt);
}

void ScratchImage::OnDrag(const PointerEvent& event) {
    StrokeTo(event.position);
}

void ScratchImage::OnPointerUp(const PointerEvent& event) {
    // The last stretch up to the lift is rubbed out before the stroke ends.
    StrokeTo(event.position);
    EndStroke();
}

void ScratchImage::StrokeTo(Vec2 screen) {
    if (!stroking || !takesTouches || !IsActiveAndEnabled())
        return;
    const auto local = transform().ScreenToLocal(screen);
    if (!local)
        return;
    const Vec2 from = strokeAt;
    strokeAt = *local;
    Scratch(from, strokeAt);
}

void ScratchImage::EndStroke() {
    // A lift after OnDisable has ended the stroke must not raise the event a second time.
    if (!stroking)
        return;
    stroking = false;
    onStrokeStopped.Invoke();
}

void ScratchImage::RebuildCoverMesh(const Rect& rect) {
    coverVertices.clear();
    // Recorded before the early return, so a rectangle without area does not ask for a rebuild on
    // each draw.
    builtFor = rect;
    coverDirty = false;
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    const float cellWidth = rect.width / static_cast<float>(cellsPerSide);
    const float cellHeight = rect.height / static_cast<float>(cellsPerSide);
    for (int row = 0; row < cellsPerSide; ++row) {
        const std::uint8_t* cells = covered.data() + static_cast<std::size_t>(row) * cellsPerSide;
        const float bottom = rect.y + static_cast<float>(row) * cellHeight;
        const float top = bottom + cellHeight;
        // Both paths through the body advance column, so the loop header does not.
        for (int column = 0; column < cellsPerSide;) {
            if (cells[column] == 0) {
                ++column;
                continue;
            }
            // A run becomes one strip instead of a quad per cell: flags 1 1 0 1 give the runs 0 to
            // 2 and 3 to 4.
            const int runStart = column;
            while (column < cellsPerSide && cells[column] != 0)
                ++column;
            AddCoverRun(rect, rect.x + static_cast<float>(runStart) * cellWidth,
                        rect.x + static_cast<float>(column) * cellWidth, bottom, top);
        }
    }
}

void ScratchImage::AddCoverRun(const Rect& rect, float left, float right, float bottom, float top) {
    float from = left;
    // Adds four corners in the order bottom-left, top-left, top-right, bottom-right, which the
    // indices in Draw rely on, then starts the next quad at this one's right edge.
    const auto quadTo = [&](float to) {
        for (const Vec2 corner : {Vec2{from, bottom}, Vec2{from, top}, Vec2{to, top}, Vec2{to, bottom}})
            coverVertices.push_back({corner, ShadeAt(rect, corner), {}});
        from = to;
    };
    if (gradient.Active() && gradient.direction == Gradient::Direction::Horizontal) {
        const std::size_t spans = gradient.colors.size() - 1;
        // Inner keys only, as the outer ones lie on the rectangle's edges. Three colours over a
        // width of 100 put a key at 50, so a run from 20 to 80 is cut into 20 to 50 and 50 to 80.
        for (std::size_t key = 1; key < spans; ++key) {
            const float x = rect.x + rect.width * static_cast<float>(key) / static_cast<float>(spans);
            if (x > from && x < right)
                quadTo(x);
        }
    }
    quadTo(right);
}

Color ScratchImage::ShadeAt(const Rect& rect, Vec2 local) const {
    if (!gradient.Active())
        return Color::White();
    // The share runs from 0 at the top or left to 1 at the bottom or right; y points up, so the
    // vertical one is measured down from the top edge.
    const float t = gradient.direction == Gradient::Direction::Vertical ? (rect.y + rect.height - local.y) / rect.height
                                                                        : (local.x - rect.x) / rect.width;
    return gradient.ColorAt(t);
}

void ScratchImage::Draw(DrawList& list, const DrawPlacement& placement, float alpha) {
    const Rect rect = transform().GetRect();
    if (coverDirty || !(rect == builtFor))
        RebuildCoverMesh(rect);
    if (coverVertices.empty() || color.a == 0)
        return;
    std::vector<MeshVertex> vertices;
    vertices.reserve(coverVertices.size());
    for (const MeshVertex& corner : coverVertices) {
        const Color shade = corner.color;
        vertices.push_back({placement.ToDraw(corner.position),
                            {Multiply(shade.r, color.r), Multiply(shade.g, color.g), Multiply(shade.b, color.b),
                             Multiply(shade.a, color.a)},
                            {}});
    }
    std::vector<std::int32_t> indices;
    indices.reserve(coverVertices.size() / 4 * 6);
    // Each group of four corners becomes two triangles: 0 1 2 and 2 3 0, then 4 5 6 and 6 7 4.
    for (std::int32_t quad = 0; quad < static_cast<std::int32_t>(coverVertices.size()); quad += 4)
        indices.insert(indices.end(), {quad, quad + 1, quad + 2, quad + 2, quad + 3, quad});
    DrawMesh& mesh = list.Mesh(std::move(vertices), std::move(indices));
    mesh.alpha = alpha;
}

} // namespace engine
