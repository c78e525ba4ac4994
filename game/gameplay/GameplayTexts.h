#pragma once
#include <string>
#include <string_view>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "game/localization/LocalizationHandler.h"

namespace PTQ {

// The localized texts of the game screen and its buttons, filled "{0}"-style. A translation
// with a broken placeholder shows as it stands (logged) instead of failing the screen.
class GameplayTexts {
public:
    static std::string Localized(std::string_view key) {
        return Tormelin::Localization::LocalizationHandler::GetLocalizedString(key);
    }

    template <typename... Values>
    static std::string Fill(std::string_view key, const Values&... values) {
        const std::string format = Localized(key);
        try {
            return fmt::format(fmt::runtime(format), values...);
        } catch (const fmt::format_error& error) {
            engine::Log::Warning("[GameplayTexts] \"" + std::string(key) + "\" cannot be filled: " + error.what());
            return format;
        }
    }
};

} // namespace PTQ
