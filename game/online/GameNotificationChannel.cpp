/*
 * Builds a channel from its three texts; the other fields keep their header defaults.
 */
#include "game/online/GameNotificationChannel.h"
#include <utility>

namespace PTQ {

GameNotificationChannel::GameNotificationChannel(std::string id, std::string name, std::string description)
    : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}

} // namespace PTQ
