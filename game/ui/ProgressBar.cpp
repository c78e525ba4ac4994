/*
 * Resizes the bar from a routine that each new SetProgress call replaces, so the last value set in
 * a frame wins.
 */
#include "game/ui/ProgressBar.h"
#include "engine/core/RectTransform.h"

namespace PTQ {

void ProgressBar::SetProgress(float progress) {
    StopRoutine(applying);
    applying = StartRoutine(ApplyAtEndOfFrame(progress));
}

engine::Routine ProgressBar::ApplyAtEndOfFrame(float progress) {
    co_await engine::EndOfFrame();
    if (barFillArea == nullptr || bar == nullptr) {
        co_return;
    }
    // With minSize 40 and a fill area of 400, progress 0.5 gives 40 + 360 * 0.5 = 220.
    const float width = minSize + (barFillArea->Size().x - minSize) * progress;
    bar->SetSize({width, bar->Size().y});
}

} // namespace PTQ
