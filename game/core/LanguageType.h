#pragma once

namespace Tormelin::Localization {

// The languages the game is translated into; stored by name, numbered as the tables are.
enum class LanguageType { English = 0, Russian = 1, Portuguese = 2 };

} // namespace Tormelin::Localization
