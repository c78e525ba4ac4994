/*
 * Picks one scale at creation; both limits are inclusive, so 1.8 counts as tall and 1.4 as wide,
 * and an aspect left at 0 gets wideScale.
 */
#include "game/ui/ResolutionFixerUI.h"
#include "engine/core/RectTransform.h"
#include "game/core/Debugger.h"

namespace PTQ {

void ResolutionFixerUI::Awake() {
    Debugger::Log("aspect:" + Debugger::ToText(aspect));
    float scale = defaultScale;
    if (aspect >= 1.8f) {
        scale = tallScale;
    } else if (aspect <= 1.4f) {
        scale = wideScale;
    }
    transform().SetLocalScale({scale, scale});
}

} // namespace PTQ
