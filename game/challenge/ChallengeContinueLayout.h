#pragma once
#include "engine/core/Template.h"

namespace engine {
class UIBuilder;
}

namespace PTQ {

class ChallengeContinuePopup;
struct PopupTuning;

// The continue offer as the game draws it: the time's-up title, a clock whose needle keeps
// stepping with the seconds on offer beside it, the words left, and the ad and no buttons.
class ChallengeContinueLayout {
public:
    static engine::Template Popup(const PopupTuning& tuning);

private:
    static void AddTitle(const engine::UIBuilder& panel, ChallengeContinuePopup& popup);
    static void AddClock(const engine::UIBuilder& panel, ChallengeContinuePopup& popup);
    static void AddButtons(const engine::UIBuilder& panel, ChallengeContinuePopup& popup);
};

} // namespace PTQ
