#include "game/core/GameConstants.h"
#include <fmt/format.h>
#include "engine/device/Device.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"

namespace PTQ {

GameConstants::ChallengeModeFlag& GameConstants::ChallengeModeFlag::operator=(bool value) {
    on = value;
    Debugger::Log(std::string("[ChallengeMode]:") + (value ? "True" : "False"));
    return *this;
}

std::string GameConstants::supportEmail() {
    return engine::Device::SupportMail();
}

std::string GameConstants::GetRateUsURL() {
    return fmt::format(fmt::runtime(rateURL), engine::Device::PackageId());
}

bool GameConstants::HasInternet() {
    if (!IsInternetConnected) {
        GameEvents::ShowNoInternetPopup();
    }
    return IsInternetConnected;
}

} // namespace PTQ
