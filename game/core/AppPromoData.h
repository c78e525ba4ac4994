#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace PTQ {

// One app of the cross-promotion carousel.
struct AppPromoData {
    std::string appName;
    std::string imgURL;
    std::string androidURL;
    std::string iosURL;
};

void to_json(nlohmann::ordered_json& json, const AppPromoData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, AppPromoData& data);

} // namespace PTQ
