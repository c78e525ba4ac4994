#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers of the canvases, back to front. "Default" is always there; a
// name that is not listed sorts as "Default" (logged once).
class SortingLayers {
public:
    static void Configure(std::vector<std::string> backToFront);
    static const std::vector<std::string>& Names();
    static int IndexOf(std::string_view name);
};

} // namespace engine
