#pragma once
#include <vector>
#include "game/localization/FontAsset.h"
#include "game/localization/FontType.h"
#include "game/localization/LocalizeFontMatData.h"

namespace Tormelin::Localization {

// The font a language uses for one weight, with its looks.
struct LocalizeFontsData {
    FontType fontType = FontType::Regular;
    FontAsset fontAsset;
    std::vector<LocalizeFontMatData> fontMats;
};

} // namespace Tormelin::Localization
