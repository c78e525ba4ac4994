#pragma once
#include <memory>
#include "engine/core/LifetimeToken.h"

namespace engine {

// Owned by whatever others call back: its tokens expire when it ends or is destroyed.
class Lifetime {
public:
    Lifetime() : life(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifetimeToken Token() const { return LifetimeToken(life); }
    void End() { life.reset(); }
    bool Ended() const { return life == nullptr; }

private:
    std::shared_ptr<const void> life;
};

} // namespace engine
