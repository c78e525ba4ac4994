#pragma once
#include <cstddef>
#include "engine/core/Component.h"

namespace PTQ {

// The close button of a popup: while enabled, each tap is reported to analytics.
class PopupCloseButtonEvent : public engine::Component {
private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClicked();

    std::size_t listener = 0;
};

} // namespace PTQ
