#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named builder of an object subtree: screens, popups, cells and pool items. Instantiate makes
// the root (named after the template), lets the builder fill it, and only then wakes the whole
// subtree, so every Awake sees its siblings and children.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}

    const std::string& Name() const { return name; }
    bool IsEmpty() const { return !builder; }

    // Under parent, or as a root of the active scene.
    GameObject& Instantiate(GameObject* parent = nullptr) const;

private:
    std::string name;
    Builder builder;
};

inline GameObject& Instantiate(const Template& from, GameObject* parent = nullptr) {
    return from.Instantiate(parent);
}

} // namespace engine
