#pragma once
#include <functional>
#include <memory>
#include "engine/core/Component.h"

namespace engine {

// The time limit and the taken mark shared by the copies of one OnceReply.
class OnceReplyLimit {
public:
    // The limit runs as a routine of `owner`, in unscaled seconds of the app's clock, so a
    // destroyed owner ends the wait without a word. An owner that cannot run routines (not
    // active) times the reply out at once.
    static std::shared_ptr<OnceReplyLimit> Start(Component& owner, double seconds, std::function<void()> timedOut);

    // True the first time only: the answer, or the limit, is the one that counts.
    bool Take();
    bool Taken() const { return taken; }

private:
    static Routine Expire(std::shared_ptr<OnceReplyLimit> limit, double seconds);

    std::function<void()> timedOut;
    bool taken = false;
};

} // namespace engine
