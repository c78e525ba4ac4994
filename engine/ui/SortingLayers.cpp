/*
 * Keeps one process-wide list of layer names and turns a name into its position in that list, so a
 * larger index lies further to the front. Configure replaces the whole list; lookups read whatever
 * list is current.
 */
#include "engine/ui/SortingLayers.h"
#include <algorithm>
#include <fmt/format.h>
#include <set>
#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

} // namespace

void SortingLayers::Configure(std::vector<std::string> backToFront) {
    // IndexOf falls back on this name, so it must be present: {"Back", "Front"} becomes
    // {"Default", "Back", "Front"}, giving Front index 2.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    LayerNames() = std::move(backToFront);
}

const std::vector<std::string>& SortingLayers::Names() {
    return LayerNames();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = LayerNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        return static_cast<int>(found - names.begin());
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(name).second)
        Log::Warning(fmt::format("[Canvas] Unknown sorting layer \"{}\"; drawn on Default", name));
    // This second lookup finds its name, so the recursion ends after one step.
    return IndexOf("Default");
}

} // namespace engine
