/*
 * Turns the current run flags and sound preferences into the fixed analytics texts, reading them
 * anew on each call; the returned views point at string literals, so they stay valid for the whole
 * run.
 */
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"

namespace PTQ {

std::string_view EventValues::GetOnlineStatus() { return GameConstants::IsInternetConnected ? ONLINE : OFFLINE; }

std::string_view EventValues::GetSignInState() { return GameConstants::IsSignedIn ? REGISTERED : GUEST; }

std::string_view EventValues::GetMusicStatus() { return Preferences::IsMusicOn() ? STATUS_ON : STATUS_OFF; }

std::string_view EventValues::GetSFXStatus() { return Preferences::IsSoundOn() ? STATUS_ON : STATUS_OFF; }

std::string_view EventValues::GetUserType() {
    switch (GameConstants::isExistingUser) {
        case 1:
            return NEW;
        case 2:
            return EXISTING;
        // Covers 0, the value at the start of a run, and any other number.
        default:
            return FRESH_INSTALL;
    }
}

} // namespace PTQ
