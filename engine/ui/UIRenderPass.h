#pragma once
#include "engine/render/DrawList.h"

namespace engine {

// Fills a draw list with every canvas, back to front. Groups faded out entirely add nothing.
class UIRenderPass {
public:
    static void Fill(DrawList& list);
};

} // namespace engine
