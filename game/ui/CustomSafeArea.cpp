/*
 * Applies the safe area once at Awake, to the chosen edges.
 */
#include "game/ui/CustomSafeArea.h"
#include "engine/ui/ScreenMetrics.h"

namespace PTQ {

void CustomSafeArea::Awake() {
    ApplySafeArea(engine::ScreenMetrics::SafeArea(), top, bottom);
}

} // namespace PTQ
