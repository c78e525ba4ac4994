/*
 * Creates a template's root, runs the builder on it and propagates the finished subtree.
 */
#include "engine/core/Template.h"
#include <exception>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

GameObject& Template::Instantiate(GameObject* parent) const {
    GameObject& root = GameObject::Create(name, parent);
    root.building = true;
    root.Propagate();
    if (builder) {
        try {
            builder(root);
        } catch (const std::exception& error) {
            Log::Exception("[Template] building '" + name + "' threw: " + error.what());
        }
    }
    // Also reached after the builder throws, so the caller still gets a root, holding whatever was
    // added before the throw.
    root.building = false;
    root.Propagate();
    return root;
}

} // namespace engine
