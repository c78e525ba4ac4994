#pragma once

namespace engine {
class UIBuilder;
}

namespace PTQ {

class ChapterUnlockTransitionUI;

// Builds the chapter unlock transition into a page in the 1080x1920 portrait design, filling it
// and switched off: a caption over two chapter cards side by side, the next button's group,
// fireworks and confetti, and the clip that plays it all. The page switches it on to run it.
class ChapterUnlockTransitionLayout {
public:
    static constexpr const char* kClipName = "ChapterUnlockTransition";

    static ChapterUnlockTransitionUI& Build(const engine::UIBuilder& parent);
};

} // namespace PTQ
