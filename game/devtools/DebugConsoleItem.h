#pragma once
#include <string>
#include "engine/core/Component.h"

namespace PTQ::MobileTools {

// One page of the debug console, with its own tab.
class DebugConsoleItem : public engine::Component {
public:
    virtual std::string GetTabName() const = 0;
    // Once, when the console makes the page's tab.
    virtual void Initialize() = 0;
};

} // namespace PTQ::MobileTools
