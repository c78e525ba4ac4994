#pragma once
#include <functional>
#include "engine/core/Component.h"

namespace PTQ {

// A way of signing the player in and out. The hub's sign-in and sign-out starts reach it; no
// caller holds it directly.
class SignInService : public engine::Component {
protected:
    // Calls back once: true as soon as the games service has signed the player in.
    virtual void SignIn(const std::function<void(bool)>& callback) = 0;
    virtual void SignOut() = 0;
};

} // namespace PTQ
