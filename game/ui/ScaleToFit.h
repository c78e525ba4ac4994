#pragma once
#include <cstddef>
#include "engine/core/Component.h"

namespace PTQ {

// Shrinks its object uniformly so its rectangle fits inside its parent's; never enlarges it.
class ScaleToFit : public engine::Component {
private:
    void Awake() override;
    void OnDestroy() override;
    void Fit();

    std::size_t listener = 0;
};

} // namespace PTQ
