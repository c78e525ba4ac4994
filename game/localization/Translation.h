#pragma once
#include <string>

namespace Tormelin::Localization {

// One text of a table: the id the game asks for and the text shown in that language.
struct Translation {
    std::string id;
    std::string translatedWord;
};

} // namespace Tormelin::Localization
