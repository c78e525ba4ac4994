#pragma once
#include "game/ui/UIControlBase.h"

namespace PTQ {

// A full-screen page that says whether the advertising banner is wanted while it is up.
class AdjustRectTransformForSafeArea : public UIControlBase {
public:
    bool adjustForBannerAd = false;
};

} // namespace PTQ
