#pragma once
#include "engine/core/Template.h"

namespace engine {
class UIBuilder;
}

namespace PTQ {

class ChallengeTriggerFTUE;
class ChallengeTriggerPopup;
struct PopupTuning;

// The challenge offer as the game draws it: a shining ribbon over falling coins, a clock, the
// message, play and power-play buttons, the close button with its hint bubble, and the
// explanation pages over it all but the close button.
class ChallengeTriggerLayout {
public:
    static engine::Template Popup(const PopupTuning& tuning);

private:
    static void AddTitle(const engine::UIBuilder& panel, ChallengeTriggerPopup& popup);
    static void AddClock(const engine::UIBuilder& panel);
    static void AddButtons(const engine::UIBuilder& panel, ChallengeTriggerPopup& popup);
    static ChallengeTriggerFTUE& AddExplanation(const engine::UIBuilder& panel);
    static void AddClose(const engine::UIBuilder& panel, ChallengeTriggerPopup& popup);
};

} // namespace PTQ
