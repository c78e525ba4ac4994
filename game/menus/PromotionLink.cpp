/*
 * Logs a promotion tap, plays the click and opens the link if there is a connection and the scheme
 * passes IsAllowed. Logging and sound come before both checks, so a tap that opens nothing is
 * still counted and heard.
 */
#include "game/menus/PromotionLink.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

bool PromotionLink::IsAllowed(std::string_view url) {
    // A remote record must not be able to open anything else on the device.
    return url.starts_with("https://") || url.starts_with("market://");
}

void PromotionLink::Follow(const std::string& event, const std::string& nameKey, const std::string& name,
                           const std::string& url) {
    const GameController* controller = GameController::Instance();
    GameEvents::TextParameters parameters;
    // The level after the last completed one: 11 completed gives "12", and without a controller
    // the value is "1".
    parameters.Set("level_num", std::to_string((controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1));
    parameters.Set(nameKey, name);
    GameEvents::LogAnalyticsEvent(event, parameters);
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    if (!GameConstants::HasInternet()) {
        return;
    }
    if (!IsAllowed(url)) {
        engine::Log::Warning(fmt::format("[UIPromotion] the link of {} is not a web or store page; not opened: {}", name, url));
        return;
    }
    engine::Device::OpenUrl(url);
}

} // namespace PTQ
