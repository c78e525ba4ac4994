#pragma once
#include "game/ui/SafeArea.h"

namespace PTQ {

// A safe-area panel that may keep to the safe area at the top, the bottom or both; an edge
// switched off reaches the screen's edge.
class CustomSafeArea : public SafeArea {
public:
    bool top = true;
    bool bottom = true;

private:
    void Awake() override;
};

} // namespace PTQ
