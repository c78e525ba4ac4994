#pragma once
#include <string>

namespace PTQ {

// What the "not_enough_coins" offer is opened with.
struct CoinOfferData {
    // 0: the powerup the player could not pay for: "hint", "fireworks" or "bullseye".
    std::string powerupType;
};

} // namespace PTQ
