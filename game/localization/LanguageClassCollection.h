#pragma once
#include "game/core/LanguageType.h"
#include "game/localization/LanguageData.h"

namespace Tormelin::Localization {

// A language of the collection and its table.
struct LanguageClassCollection {
    LanguageType _type = LanguageType::English;
    LanguageData data;
};

} // namespace Tormelin::Localization
