#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A cover over whatever lies under it that the finger rubs away. The cover is a grid of cells
// over the object's rectangle; a round brush follows each stroke, joined from one pointer
// position to the next so a fast stroke leaves no gaps, and uncovers every cell whose centre
// it passes over. Only the covered cells are drawn, shaded and tinted by the graphic's colour.
class ScratchImage : public Graphic, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    static constexpr int kDefaultCellsPerSide = 64;

    // Each time brushing uncovers cells: the share still covered, from 1 towards 0. Clear()
    // covers the whole again without raising it.
    UIEvent<float> onCoveredChanged;
    // Once after each Clear(), when the covered share falls to the threshold.
    UIEvent<> onScratchingComplete;
    // A finger goes down on the cover while it takes touches, and that finger is lifted.
    UIEvent<> onStrokeStarted;
    UIEvent<> onStrokeStopped;

    // The brush's radius in the object's own units (design units at scale 1).
    float BrushRadius() const { return brushRadius; }
    void SetBrushRadius(float radius);
    // The covered share at or below which scratching counts as complete.
    float CompletionThreshold() const { return completionThreshold; }
    void SetCompletionThreshold(float share);
    int CellsPerSide() const { return cellsPerSide; }
    // Held to 1..1024 cells per side; the cover starts whole again.
    void SetCellsPerSide(int cells);

    // Covers every cell again and arms the completion event once more.
    void Clear();
    float CoveredShare() const;
    bool IsCovered(int column, int row) const;

    // The cover's own shading, tinted by the graphic's colour; none leaves it plain.
    const Gradient& GetGradient() const { return gradient; }
    void SetGradient(const Gradient& value);

    // Off: fingers leave the cover as it is (they still do not pass through it).
    bool TakesTouches() const { return takesTouches; }
    void SetTakesTouches(bool value) { takesTouches = value; }

    // The colour's alpha towards target over seconds of scaled time; at once when seconds is 0
    // or less or the object is inactive. A new fade replaces a running one.
    void FadeAlpha(float target, float seconds);

    // The brush swept along a segment of the object's own space, as a stroke step does.
    void Scratch(Vec2 fromLocal, Vec2 toLocal);

    void Draw(DrawList& list, const DrawPlacement& placement, float alpha) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnDisable() override;
    void StrokeTo(Vec2 screen);
    void EndStroke();
    // Uncovers the cells of one row within the brush's reach of the segment; how many it uncovered.
    int ScratchRow(int row, Vec2 from, Vec2 to, const Rect& rect, Vec2 cell);
    void RebuildCoverMesh(const Rect& rect);
    // A run of covered cells, cut where the shading has a key so its colours stay true.
    void AddCoverRun(const Rect& rect, float left, float right, float bottom, float top);
    Color ShadeAt(const Rect& rect, Vec2 local) const;
    Routine Fade(float from, float to, float seconds);

    float brushRadius = 60.0f;
    float completionThreshold = 0.05f;
    int cellsPerSide = kDefaultCellsPerSide;
    std::vector<std::uint8_t> covered = std::vector<std::uint8_t>(kDefaultCellsPerSide * kDefaultCellsPerSide, 1);
    int coveredCount = kDefaultCellsPerSide * kDefaultCellsPerSide;
    bool completed = false;
    bool takesTouches = true;

    bool stroking = false;
    Vec2 strokeAt;

    Gradient gradient;
    // Covered cells as quads of the object's space with their shading, a few per run of
    // covered cells in a row.
    std::vector<MeshVertex> coverVertices;
    Rect builtFor;
    bool coverDirty = true;

    RoutineHandle fading;
    float fadeTarget = 1.0f;
    bool fadeUnfinished = false;
};

} // namespace engine
