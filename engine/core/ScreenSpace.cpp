/*
 * Holds the window size and converts between screen, design and world positions. Each conversion
 * derives the scale from the current size, so results kept from before a resize are out of date.
 */
#include "engine/core/ScreenSpace.h"
#include <algorithm>
#include "engine/core/App.h"
#include "engine/core/FrameChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

Vec2 windowSize = ScreenSpace::defaultWindowSize;

void CheckRoots(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        root->transform().CheckSize();
    }
}

} // namespace

void ScreenSpace::SetWindowSize(Vec2 pixels) {
    // Refusing sizes of zero or less keeps Scale above zero, and the conversions divide by it.
    if (pixels.x <= 0 || pixels.y <= 0 || pixels == windowSize) {
        return;
    }
    windowSize = pixels;
    FrameChanges::Mark();
    // The window can be sized before an App exists; there are no scenes to walk then.
    if (App::HasCurrent()) {
        CheckRoots(SceneManager::ActiveScene());
        CheckRoots(SceneManager::PersistentScene());
    }
}

Vec2 ScreenSpace::WindowSize() {
    return windowSize;
}

float ScreenSpace::Scale() {
    // The smaller ratio lets the whole reference area fit. A 540x1200 window gives min(0.5, 0.625)
    // = 0.5, so the design canvas is 1080x2400.
    return std::min(windowSize.x / referenceSize.x, windowSize.y / referenceSize.y);
}

Rect ScreenSpace::DesignRect() {
    const float scale = Scale();
    return {0.0f, 0.0f, windowSize.x / scale, windowSize.y / scale};
}

Vec2 ScreenSpace::ScreenToDesign(Vec2 screen) {
    const float scale = Scale();
    // The flip makes the top-left pixel the top of the canvas: at 540x1200, screen (0, 0) becomes
    // design (0, 2400).
    return {screen.x / scale, (windowSize.y - screen.y) / scale};
}

Vec2 ScreenSpace::DesignToScreen(Vec2 design) {
    const float scale = Scale();
    return {design.x * scale, windowSize.y - design.y * scale};
}

Vec2 ScreenSpace::DesignToWorld(Vec2 design) {
    return (design - DesignRect().Center()) / designUnitsPerWorldUnit;
}

Vec2 ScreenSpace::WorldToDesign(Vec2 world) {
    return world * designUnitsPerWorldUnit + DesignRect().Center();
}

} // namespace engine
