/*
 * Keeps the adders in one map shared by the whole program; Add looks one up by type name and runs
 * it on the object.
 */
#include "engine/assets/TemplateComponents.h"

namespace engine {

void TemplateComponents::Register(std::string type, Adder adder) {
    // A type registered twice keeps the later adder.
    adders.insert_or_assign(std::move(type), std::move(adder));
}

bool TemplateComponents::Add(std::string_view type, GameObject& object, const nlohmann::json& settings) {
    const auto found = adders.find(type);
    if (found == adders.end())
        return false;
    found->second(object, settings);
    return true;
}

bool TemplateComponents::Knows(std::string_view type) {
    return adders.contains(type);
}

} // namespace engine
