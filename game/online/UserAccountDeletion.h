#pragma once
#include <functional>
#include "engine/core/LifetimeToken.h"

namespace PTQ {

// Where the account deletion reaches the sign-in service's deletion of the backend account,
// proving the player again between attempts. The sign-in service installs its deletion here
// while it lives; the deletion reports exactly once: true when the account is gone, false
// otherwise (a cancelled attempt included). Main thread only.
class UserAccountDeletion {
public:
    using Reply = std::function<void(bool deleted)>;
    using Deleter = std::function<void(Reply reply)>;

    // Used while owner lives.
    static void Install(engine::LifetimeToken owner, Deleter deleter);
    // Without a live service the reply is false at once.
    static void DeleteUserAccount(Reply reply);

private:
    static inline engine::LifetimeToken owner;
    static inline Deleter deleter;
};

} // namespace PTQ
