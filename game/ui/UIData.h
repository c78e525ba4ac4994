#pragma once
#include <any>
#include <optional>
#include <vector>

namespace PTQ {

// What a page or popup is shown with, and what a popup hands back when it closes: an array of
// values, or none.
using UIData = std::optional<std::vector<std::any>>;

} // namespace PTQ
