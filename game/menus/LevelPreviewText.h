#pragma once
#include <vector>
#include "engine/core/Rectangle.h"
#include "engine/ui/Text.h"

namespace PTQ {

// A level's letters set out on a circle like the letter wheel: one upright letter per code
// point, the first straight above the centre and the others counter-clockwise at equal steps,
// each keeping the size the text's own layout gives it. That layout itself does not show.
class LevelPreviewText : public engine::Text {
public:
    // In the object's own units, about its pivot.
    float radius = 72.0f;

    // Where each letter is drawn, in the object's own space (y up), in letter order.
    std::vector<engine::Rect> LetterRects();

    void Draw(engine::DrawList& list, const engine::DrawPlacement& placement, float alpha) override;
};

} // namespace PTQ
