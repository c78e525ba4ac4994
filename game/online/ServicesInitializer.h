#pragma once
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace PTQ {

// Starts the long-lived online services with the splash, one per frame so no single frame
// carries them all. Runs on each load of "Splash"; each service keeps its first copy and a
// later one removes itself.
class ServicesInitializer : public engine::Component {
public:
    static constexpr std::string_view TAG = "[ServicesInitializer]";

private:
    void Start() override;
    engine::Routine CreateServices();

    template <typename T>
    static void CreateService(std::string objectName);
};

} // namespace PTQ
