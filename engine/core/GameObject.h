#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Component;
class Scene;

// A node of a scene: a name, an active flag, a RectTransform, components and ordered children.
// The scene owns its root objects, an object owns its children and components. Destroy is
// deferred to the end of the frame; until then the object is still there and still found.
class GameObject {
public:
    // A new object under parent, or a root of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    GameObject& CreateChild(std::string name) { return Create(std::move(name), this); }
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    RectTransform& transform() { return rectTransform; }
    const RectTransform& transform() const { return rectTransform; }

    GameObject* Parent() const { return parent; }
    Scene* GetScene() const;
    std::size_t ChildCount() const { return children.size(); }
    GameObject& Child(std::size_t index) const { return *children.at(index); }
    std::vector<GameObject*> Children() const;
    // Index among the parent's children (or the scene's roots).
    std::size_t SiblingIndex() const;
    // The sibling indices from the scene's root down to this object; sorting by them sorts
    // objects in tree order.
    std::vector<std::size_t> TreePath() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject& ancestor) const;

    // A direct child by name, or a path of names such as "Panel/Button".
    GameObject* FindChild(std::string_view path) const;
    // The first descendant with this name, depth first.
    GameObject* FindDescendant(std::string_view childName) const;

    // Moves the object under newParent (nullptr: a root of its scene), last among its siblings.
    // keepWorldPlace keeps where it is on screen (position, scale and rotation); otherwise its
    // anchored values stay and it moves with its new parent. A move under itself is refused.
    bool SetParent(GameObject* newParent, bool keepWorldPlace = true);

    template <typename T, typename... Args> T& AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // This object first, then up through its parents.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    // This object first, then its descendants depth first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return components.size(); }

    // The first component of type T in creation order, across every loaded scene.
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Deferred to the end of the frame: OnDisable, then OnDestroy, then the object and its subtree go.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    bool IsDestroyed() const { return destroyRequested; }

    // Expires when the object is gone.
    LifetimeToken Token() const { return lifetime.Token(); }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class App;
    friend class Template;

    explicit GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy down the subtree and calls the lifecycle methods it implies.
    void Propagate();
    void Collect(std::vector<GameObject*>& into);
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    bool ParentActive() const;
    // Immediate removal, used at the end of the frame and on teardown.
    void DestroyNow();
    void RemoveComponentNow(Component& component);
    static const std::vector<Component*>& AllComponents();

    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    // Set while a scene or template is still being built, so Awake sees the whole tree.
    bool building = false;
    bool destroyRequested = false;
    bool tearingDown = false;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform rectTransform{*this};
    Lifetime lifetime;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename T, typename... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <typename T> T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->parent) {
        if (!includeInactive && !object->activeInHierarchy) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) {
        return nullptr;
    }
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy) {
        return found;
    }
    for (T* match : GetComponents<T>()) {
        found.push_back(match);
    }
    for (const auto& child : children) {
        for (T* match : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T> T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Component* component : AllComponents()) {
        if (component == nullptr || (!includeInactive && !component->gameObject().ActiveInHierarchy())) {
            continue;
        }
        if (auto* found = dynamic_cast<T*>(component)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (Component* component : AllComponents()) {
        if (component == nullptr || (!includeInactive && !component->gameObject().ActiveInHierarchy())) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(component)) {
            found.push_back(match);
        }
    }
    return found;
}

} // namespace engine
