/*
 * Finds the topmost active groups and fitters, then walks down from each, once for widths and once
 * for heights. On the way, SizesOf gathers what a subtree asks for from the bottom up, while Apply
 * settles an object's own size before dividing it among its children. Each axis gets its own pass
 * object, whose cache of asked sizes lives only as long as that walk. Transforms are written only
 * where a value differs.
 */
#include "engine/ui/LayoutPass.h"
#include <algorithm>
#include <set>
#include <tuple>
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

namespace {

// A disabled group counts as none, so it neither arranges its children nor stops a controller
// below it from being a root.
LayoutGroup* GroupOf(const GameObject& object) {
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group != nullptr && group->IsActiveAndEnabled() ? group : nullptr;
}

ContentSizeFitter* FitterOf(const GameObject& object) {
    ContentSizeFitter* fitter = object.GetComponent<ContentSizeFitter>();
    return fitter != nullptr && fitter->IsActiveAndEnabled() ? fitter : nullptr;
}

bool IsController(const GameObject& object) {
    return GroupOf(object) != nullptr || FitterOf(object) != nullptr;
}

} // namespace

void LayoutPass::Resolve() {
    // The topmost controllers: everything laid out hangs below one of them.
    std::set<GameObject*> seen;
    std::vector<std::pair<std::vector<std::size_t>, GameObject*>> roots;
    const auto consider = [&](Component* component) {
        GameObject& object = component->gameObject();
        // An object with both a group and a fitter turns up twice but may become a root only once.
        // The active check comes first, so a disabled group does not use up the entry its enabled
        // fitter needs.
        if (!component->IsActiveAndEnabled() || !seen.insert(&object).second)
            return;
        // A controller anywhere above will reach this object itself, since Apply descends through
        // active children even where they have no group.
        for (const GameObject* above = object.Parent(); above != nullptr; above = above->Parent())
            if (IsController(*above))
                return;
        roots.emplace_back(object.TreePath(), &object);
    };
    for (LayoutGroup* group : GameObject::FindObjectsOfType<LayoutGroup>())
        consider(group);
    for (ContentSizeFitter* fitter : GameObject::FindObjectsOfType<ContentSizeFitter>())
        consider(fitter);
    std::sort(roots.begin(), roots.end());
    for (int axis = 0; axis < 2; ++axis) {
        // The cache is keyed by object alone, so widths and heights must not share a pass.
        LayoutPass pass(axis);
        for (const auto& [path, root] : roots)
            pass.Apply(*root);
    }
}

// SizesOf and Apply both take their children from here, so a group is sized and arranged for the
// same set. Children left out for ignoring layout are still visited by Apply, which lays out what
// is below them.
std::vector<GameObject*> LayoutPass::LayoutChildren(const GameObject& object) {
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy())
            continue;
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        if (element != nullptr && element->IsActiveAndEnabled() && element->ignoreLayout)
            continue;
        children.push_back(&child);
    }
    return children;
}

LayoutSizes LayoutPass::SizesOf(GameObject& object) {
    // Apply asks again at each level on the way down; the cache spares it from measuring the same
    // subtree every time.
    if (const auto found = sizes.find(&object); found != sizes.end())
        return found->second;
    LayoutSizes result;
    if (const LayoutGroup* group = GroupOf(object)) {
        std::vector<LayoutMath::Child> children;
        for (GameObject* child : LayoutChildren(object))
            children.push_back({SizesOf(*child), child->transform().Size()[axis]});
        result = group->Totals(axis, children);
    }
    for (Component* component : object.GetComponents<Component>()) {
        auto* source = dynamic_cast<LayoutSource*>(component);
        if (source == nullptr || !component->IsActiveAndEnabled())
            continue;
        const LayoutSizes asked = source->LayoutSizesAlong(axis);
        // The group and the sources on one object do not add up: the largest demand wins, field by
        // field.
        result.min = std::max(result.min, asked.min);
        result.preferred = std::max(result.preferred, asked.preferred);
        result.flexible = std::max(result.flexible, asked.flexible);
    }
    // Applied after the group and the sources, so that an element can also lower what they ask
    // for. The max that follows repairs the order: a min set to 80 over a preferred of 50 gives a
    // preferred of 80.
    if (const LayoutElement* element = object.GetComponent<LayoutElement>(); element && element->IsActiveAndEnabled())
        result = element->Override(axis, result);
    result.preferred = std::max(result.min, result.preferred);
    sizes.emplace(&object, result);
    return result;
}

void LayoutPass::Apply(GameObject& object) {
    RectTransform& transform = object.transform();
    // The fitter goes before the group because Arrange divides the size the object has by then.
    if (const ContentSizeFitter* fitter = FitterOf(object)) {
        const ContentSizeFitter::Fit fit = fitter->Along(axis);
        if (fit != ContentSizeFitter::Fit::Unconstrained) {
            const LayoutSizes own = SizesOf(object);
            Vec2 size = transform.Size();
            const float wanted = fit == ContentSizeFitter::Fit::MinSize ? own.min : own.preferred;
            if (size[axis] != wanted) {
                size[axis] = wanted;
                transform.SetSize(size);
            }
        }
    }
    if (const LayoutGroup* group = GroupOf(object)) {
        const std::vector<GameObject*> children = LayoutChildren(object);
        std::vector<LayoutMath::Child> asked;
        asked.reserve(children.size());
        for (GameObject* child : children)
            asked.push_back({SizesOf(*child), child->transform().Size()[axis]});
        const auto slots = group->Arrange(axis, transform.Size()[axis], asked);
        // The second bound covers a group whose Arrange returns fewer slots than it has children.
        for (std::size_t i = 0; i < children.size() && i < slots.size(); ++i)
            Place(children[i]->transform(), axis, slots[i].offset, slots[i].size);
    }
    // Descends only after the children have been placed, so a nested group divides the size its
    // parent has just given it.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i).ActiveInHierarchy())
            Apply(object.Child(i));
}

void LayoutPass::Place(RectTransform& child, int axis, float offset, float size) {
    Vec2 anchorMin = child.AnchorMin();
    Vec2 anchorMax = child.AnchorMax();
    // Anchors count upwards on the vertical axis, so the top edge is 1. With both anchors on one
    // edge, the size delta is the size itself.
    const float edge = axis == 0 ? 0.0f : 1.0f;
    if (anchorMin[axis] != edge || anchorMax[axis] != edge) {
        anchorMin[axis] = edge;
        anchorMax[axis] = edge;
        child.SetAnchors(anchorMin, anchorMax);
    }
    Vec2 sizeDelta = child.SizeDelta();
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    const Vec2 pivot = child.Pivot();
    Vec2 position = child.AnchoredPosition();
    // Offsets run down from the top but positions run up, hence the sign. Offset 10 and size 40
    // with a pivot of 0.5 give 30 across and -30 down; a vertical pivot of 1 gives -10.
    const float wanted = axis == 0 ? offset + size * pivot.x : -(offset + size * (1.0f - pivot.y));
    if (position[axis] != wanted) {
        position[axis] = wanted;
        child.SetAnchoredPosition(position);
    }
}

} // namespace engine
