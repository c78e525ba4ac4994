#pragma once
#include "game/core/LanguageType.h"
#include "game/core/LevelsCollectionData.h"

namespace PTQ {

// The files of one language: its level chapters, its challenge levels or its word list.
struct LevelLanguageData {
    Tormelin::Localization::LanguageType language = Tormelin::Localization::LanguageType::English;
    LevelsCollectionData levels;
};

} // namespace PTQ
