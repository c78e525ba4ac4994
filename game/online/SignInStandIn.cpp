#include "game/online/SignInStandIn.h"
namespace PTQ {
void SignInStandIn::Awake() { instance = this; }
void SignInStandIn::OnDestroy() { if (instance == this) instance = nullptr; }
void SignInStandIn::AddHandlers() {}
void SignInStandIn::SignIn(const std::function<void(bool)>&) {}
}
