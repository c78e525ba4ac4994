/*
 * Maintains the object tree and applies changes to it. A parent owns its children and a scene owns
 * its roots; SiblingList picks the list that holds an object, and reordering, reparenting and
 * destruction work on that list. Showing, hiding or moving to another parent goes through
 * Propagate, which recomputes activity from the top down and refreshes the components on the way.
 * Destroy merely queues a request with the app, while DestroyNow and RemoveComponentNow run the
 * tear-down and free the memory.
 */
#include "engine/core/GameObject.h"
#include <algorithm>
#include <stdexcept>
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() {
    if (!App::HasCurrent()) {
        return;
    }
    // The registry holds raw pointers, so they are withdrawn here, while the components still
    // exist; the members are destroyed after this body.
    for (const auto& component : components) {
        App::Current().Components().Remove(*component);
    }
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent == nullptr) {
        return SceneManager::ActiveScene().CreateObject(std::move(name));
    }
    auto created = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *created;
    // The parent link comes before Propagate, which reads the parent's state to decide whether the
    // new object is active.
    object.parent = parent;
    parent->children.push_back(std::move(created));
    object.Propagate();
    object.rectTransform.CheckSize();
    return object;
}

Scene* GameObject::GetScene() const {
    // SetParent clears the scene pointer of an object placed under a parent, so the scene is read
    // from the root.
    const GameObject* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return root->scene;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> result;
    result.reserve(children.size());
    for (const auto& child : children) {
        result.push_back(child.get());
    }
    return result;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    if (parent != nullptr) {
        return parent->children;
    }
    if (scene == nullptr) {
        throw std::logic_error("GameObject has neither a parent nor a scene");
    }
    return scene->roots;
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = SiblingList();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::unique_ptr<GameObject>& item) { return item.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

std::vector<std::size_t> GameObject::TreePath() const {
    // Collected from the object upwards, then reversed: the second child of a scene's first root
    // gives {0, 1}.
    std::vector<std::size_t> path;
    for (const GameObject* at = this; at != nullptr; at = at->Parent()) {
        path.push_back(at->SiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = SiblingList();
    const std::size_t from = SiblingIndex();
    // An index past the end means last: 99 among four siblings becomes 3. The list holds at least
    // this object, so size - 1 does not wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from != to) {
        FrameChanges::Mark();
    }
    // Rotating shifts the siblings in between by one and keeps their order: in A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(SiblingList().size() - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = parent; object != nullptr; object = object->parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    // Each part is matched against direct children, and the first of that name is taken without
    // trying its namesakes. "a/b" finds b under a, "a/" finds a, and an empty path finds nothing.
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

// Depth first: a match deep under an earlier child wins over a later direct child of the same
// name.
GameObject* GameObject::FindDescendant(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
        if (GameObject* found = child->FindDescendant(childName)) {
            return found;
        }
    }
    return nullptr;
}

bool GameObject::SetParent(GameObject* newParent, bool keepWorldPlace) {
    // Moving under itself or a descendant would make the object own itself and cut the branch off
    // from the tree.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        Log::Error("[GameObject] '" + name + "' cannot move under itself");
        return false;
    }
    // This also covers a root that stays a root: it just moves to the end of its list.
    if (newParent == parent) {
        SetAsLastSibling();
        return true;
    }
    // Read before the move, since afterwards they would be worked out from the new parent. The
    // scene too must be found now, because a child that becomes a root needs it.
    const Vec2 designPosition = rectTransform.DesignPosition();
    const Vec2 lossyScale = rectTransform.LossyScale();
    const float worldRotation = rectTransform.WorldRotation();
    Scene* homeScene = GetScene();

    auto& oldSiblings = SiblingList();
    const auto found = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                                    [this](const std::unique_ptr<GameObject>& item) { return item.get() == this; });
    // Ownership is taken out of the slot first; erasing the slot while it still held the pointer
    // would destroy this object in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*found);
    oldSiblings.erase(found);

    parent = newParent;
    // An object has either a parent or a scene, not both: GetScene and SiblingList rely on this.
    if (newParent != nullptr) {
        scene = nullptr;
        newParent->children.push_back(std::move(self));
    } else {
        scene = homeScene;
        homeScene->roots.push_back(std::move(self));
    }

    if (keepWorldPlace) {
        const Vec2 parentScale = newParent != nullptr ? newParent->rectTransform.LossyScale() : Vec2{1, 1};
        const float parentRotation = newParent != nullptr ? newParent->rectTransform.WorldRotation() : 0.0f;
        // Local scale is world scale divided by the parent's: 2 under a parent of 4 becomes 0.5. A
        // parent scale of zero cannot be divided by, so the world value is used as it is.
        rectTransform.SetLocalScale({parentScale.x != 0 ? lossyScale.x / parentScale.x : lossyScale.x,
                                     parentScale.y != 0 ? lossyScale.y / parentScale.y : lossyScale.y});
        rectTransform.SetRotation(worldRotation - parentRotation);
        rectTransform.SetDesignPosition(designPosition);
    }
    Propagate();
    rectTransform.CheckSize();
    return true;
}

bool GameObject::ParentActive() const {
    if (parent != nullptr) {
        return parent->activeInHierarchy;
    }
    // Roots stay inactive while their scene is being built, which holds back activation until a
    // later Propagate.
    return scene != nullptr && !scene->building;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    // Under an inactive parent the flag is still stored and counts once the parent becomes active.
    activeSelf = value;
    Propagate();
}

void GameObject::Propagate() {
    // Shown, hidden, added or moved in the tree.
    FrameChanges::Mark();
    // Reads the parent's activeInHierarchy, so a parent must be updated before its children; the
    // recursion below keeps that order.
    activeInHierarchy = activeSelf && !building && !tearingDown && ParentActive();
    // Index loops: callbacks may add components and children as we go.
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->Refresh();
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->Propagate();
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Owner, list and registry are all set before Refresh, because Refresh may run Awake, which
    // can already use the object. The reference stays valid after the move, as only the pointer
    // changes hands.
    attached.owner = this;
    FrameChanges::Mark();
    components.push_back(std::move(component));
    App::Current().Components().Add(attached);
    attached.Refresh();
    return attached;
}

void GameObject::Collect(std::vector<GameObject*>& into) {
    into.push_back(this);
    for (const auto& child : children) {
        child->Collect(into);
    }
}

void GameObject::Destroy(GameObject& object) {
    // A repeated request is ignored, so the object is queued once.
    if (object.destroyRequested) {
        return;
    }
    object.destroyRequested = true;
    App::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component.destroyRequested) {
        return;
    }
    component.destroyRequested = true;
    App::Current().QueueDestroy(component);
}

void GameObject::DestroyNow() {
    std::vector<GameObject*> subtree;
    Collect(subtree);
    // The whole subtree is marked before any callback runs, so a callback that asks to destroy one
    // of these objects returns early instead of queueing an object about to be freed.
    for (GameObject* object : subtree) {
        object->tearingDown = true;
        object->destroyRequested = true;
    }
    // Everything goes inactive first (OnDisable), then every awoken component gets OnDestroy.
    Propagate();
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            object->components[i]->TearDown();
        }
    }
    // Object lifetimes end after all the tear-downs, so they still last while OnDestroy runs
    // anywhere in the subtree.
    for (GameObject* object : subtree) {
        object->lifetime.End();
    }
    auto& siblings = SiblingList();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::unique_ptr<GameObject>& item) { return item.get() == this; });
    if (found != siblings.end()) {
        // This frees the object and its subtree, so nothing after it may touch a member.
        siblings.erase(found);
    }
}

void GameObject::RemoveComponentNow(Component& component) {
    FrameChanges::Mark();
    // The order matters: TearDown needs the live component, Remove reads its creation index, and
    // the erase frees it, leaving the reference dangling.
    component.TearDown();
    App::Current().Components().Remove(component);
    std::erase_if(components, [&](const std::unique_ptr<Component>& item) { return item.get() == &component; });
}

const std::vector<Component*>& GameObject::AllComponents() {
    // Entries can be null for components removed since the last Compact, so callers must check
    // each one.
    return App::Current().Components().InCreationOrder();
}

} // namespace engine
