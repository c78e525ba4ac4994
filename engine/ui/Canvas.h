#pragma once
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/FrameChanges.h"

namespace engine {

// The root of a UI tree drawn on the screen. Canvases are drawn by sorting layer, then by
// order, then in tree order; a canvas inside another draws with its parent unless it
// overrides sorting, and then takes its own place among all canvases. A disabled canvas hides
// everything under it, nested canvases included, from the eye and from the pointer.
class Canvas : public Component {
public:
    const std::string& SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(std::string_view layer) { FrameChanges::Assign(sortingLayer, layer); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { FrameChanges::Assign(sortingOrder, order); }
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { FrameChanges::Assign(overrideSorting, value); }

    // Draws on its own: a root canvas, or a nested one that overrides sorting.
    bool IsSortingRoot() const;
    // Active, and neither it nor a canvas above it is disabled.
    bool IsShown() const;

private:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
};

} // namespace engine
