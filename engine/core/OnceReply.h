#pragma once
#include <functional>
#include <memory>
#include <utility>
#include "engine/core/OnceReplyLimit.h"

namespace engine {

// One answer awaited from an outside service within a time limit: whichever comes first, the
// answer or the limit, is taken, and whatever comes after it is dropped. Hand a copy to the
// client as its callback; every copy shares the one mark.
template <typename... Args> class OnceReply {
public:
    OnceReply(Component& owner, double seconds, std::function<void(Args...)> answered, std::function<void()> timedOut)
        : answered(std::make_shared<std::function<void(Args...)>>(std::move(answered))),
          limit(OnceReplyLimit::Start(owner, seconds, std::move(timedOut))) {}

    void operator()(Args... args) const {
        if (limit->Take() && *answered) {
            (*answered)(args...);
        }
    }
    // The answer or the limit has come.
    bool Taken() const { return limit->Taken(); }

private:
    std::shared_ptr<std::function<void(Args...)>> answered;
    std::shared_ptr<OnceReplyLimit> limit;
};

} // namespace engine
