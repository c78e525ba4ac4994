/*
 * Combines the enabled groups from an object up to its root: alphas multiply, and a flag holds
 * only if every group visited allows it. With no groups the result is alpha 1 and both flags true.
 */
#include "engine/ui/CanvasGroup.h"
#include <algorithm>
#include "engine/core/FrameChanges.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <typename Step>
void ForEachGroup(const GameObject& object, Step step) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->Enabled())
                continue;
            step(*group);
            // The group that ignores its parents is counted before the walk ends. With alpha 0.5
            // here and 0.8 above, the result is 0.4, or 0.5 if this group ignores its parents.
            if (group->IgnoreParentGroups())
                return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value) {
    // Clamped first, so 1.5 is stored as 1.
    FrameChanges::Assign(alpha, std::clamp(value, 0.0f, 1.0f));
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace engine
