#pragma once

namespace engine {
class UIBuilder;
}

namespace PTQ {

class ScratchCardUI;

// Builds the chapter's scratch card into a page in the 1080x1920 portrait design, filling it
// and hidden: a glow and sparkles behind a card with the title, the cover over the reward, the
// coming-soon line and the doubling, no-thanks and continue buttons, and the hand of the idle
// hint. The page runs it with ScratchCardUI::StartAnimation.
class ScratchCardLayout {
public:
    static ScratchCardUI& Build(const engine::UIBuilder& parent);
};

} // namespace PTQ
