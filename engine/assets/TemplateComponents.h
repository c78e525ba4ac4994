#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// Components a template written as data may name: the layer that owns a component type
// registers how to add it to an object from its JSON settings, so the engine reads templates
// without knowing the game's types. Main thread only.
class TemplateComponents {
public:
    using Adder = std::function<void(GameObject& object, const nlohmann::json& settings)>;

    static void Register(std::string type, Adder adder);
    // False, with nothing added, for a type nobody registered.
    static bool Add(std::string_view type, GameObject& object, const nlohmann::json& settings);
    static bool Knows(std::string_view type);

private:
    static inline std::map<std::string, Adder, std::less<>> adders;
};

} // namespace engine
