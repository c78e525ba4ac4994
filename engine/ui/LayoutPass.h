#pragma once
#include <unordered_map>
#include <vector>
#include "engine/ui/LayoutSizes.h"

namespace engine {

class GameObject;
class RectTransform;

// Resolves every layout group and content-size fitter of the loaded scenes: all widths first,
// parents before children, then all heights (wrapped text needs its width). It runs in the
// app's layout stage; code that reads a position right after changing a laid-out tree calls
// Resolve itself. Running it again with nothing changed moves nothing.
class LayoutPass {
public:
    static void Resolve();

    // Puts a child at offset from its parent's left (axis 0) or top (axis 1) edge, size long.
    static void Place(RectTransform& child, int axis, float offset, float size);

private:
    explicit LayoutPass(int axis) : axis(axis) {}

    LayoutSizes SizesOf(GameObject& object);
    void Apply(GameObject& object);
    static std::vector<GameObject*> LayoutChildren(const GameObject& object);

    int axis;
    std::unordered_map<const GameObject*, LayoutSizes> sizes;
};

} // namespace engine
