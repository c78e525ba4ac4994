#pragma once
#include <string>
#include "game/core/LanguageType.h"

namespace PTQ {

// One language's lettering of a praise word. The praise is drawn as styled text, so the
// "sprite" is the text it spells.
struct LocalizedSprite {
    Tormelin::Localization::LanguageType language = Tormelin::Localization::LanguageType::English;
    std::string sprite;
};

} // namespace PTQ
