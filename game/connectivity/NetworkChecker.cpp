/*
 * Answers the connectivity question by passing on the engine's reachability result unchanged.
 */
#include "game/connectivity/NetworkChecker.h"
#include "engine/net/NetworkReachability.h"

namespace PTQ {

bool NetworkChecker::HasAccessToInternet() {
    return engine::NetworkReachability::IsReachable();
}

} // namespace PTQ
