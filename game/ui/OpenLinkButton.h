#pragma once
#include <string>
#include "engine/core/Component.h"

namespace PTQ {

// Opens its link in the browser when its object's button is tapped.
class OpenLinkButton : public engine::Component {
public:
    std::string url;

private:
    void Start() override;
};

} // namespace PTQ
