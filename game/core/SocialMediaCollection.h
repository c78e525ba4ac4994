#pragma once
#include <vector>
#include "game/core/SocialPromoData.h"

namespace PTQ {

// The social promotion row, filled by its reader from the remote key "social_promo_data".
struct SocialMediaCollection {
    std::vector<SocialPromoData> data;
    // The row shows from this level on.
    int levelNum = 0;
};

} // namespace PTQ
