#pragma once
#include <functional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace PTQ {

// Where pages reach the chapter backgrounds directly (the chapter unlock transition). The
// background handler installs itself here when it is created; until then each call is logged
// with what it would have done, and the background stays as it is. Main thread only.
class BackgroundService {
public:
    struct Handlers {
        // Shows the chapter's background at once.
        std::function<void(const std::string& chapterKey, const std::string& backgroundTemplate)> changeBG;
        // moveUp: the background slides down out of the way; false brings it back.
        std::function<void(bool moveUp)> cameraPan;
    };

    // Used while owner lives.
    static void Install(engine::LifetimeToken owner, Handlers handlers);
    static void ChangeBG(const std::string& chapterKey, const std::string& backgroundTemplate);
    static void CameraPan(bool moveUp);

private:
    static inline engine::LifetimeToken owner;
    static inline Handlers handlers;
};

} // namespace PTQ
