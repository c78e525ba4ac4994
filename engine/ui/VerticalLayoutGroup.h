#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children one under another, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

} // namespace engine
