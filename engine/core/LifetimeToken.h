#pragma once
#include <memory>

namespace engine {

// A weak handle on an owner's life. Anything that calls back later holds one and
// drops the call once Alive() is false.
class LifetimeToken {
public:
    LifetimeToken() = default;
    explicit LifetimeToken(std::weak_ptr<const void> life) : life(std::move(life)) {}

    bool Alive() const { return !life.expired(); }
    bool SameOwner(const LifetimeToken& other) const {
        return !life.owner_before(other.life) && !other.life.owner_before(life);
    }

private:
    std::weak_ptr<const void> life;
};

} // namespace engine
