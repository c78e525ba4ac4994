#pragma once
#include "engine/core/Component.h"
#include "engine/core/FrameChanges.h"

namespace engine {

class GameObject;

// Fades, disables or lets the pointer through a whole subtree. Its values multiply with the
// groups above it unless it ignores them.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    // A group that takes touches also stops them; one that does not lets them through.
    void ChangeInteraction(bool on) {
        interactable = on;
        blocksRaycasts = on;
    }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { FrameChanges::Assign(ignoreParentGroups, value); }

    // What the groups on object and above it add up to.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
