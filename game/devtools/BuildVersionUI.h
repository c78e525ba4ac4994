#pragma once
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Template.h"

namespace engine {
class Text;
}

// The build's version label, "version (version code)", kept for the whole run. It switches
// itself off when made; a developer who wants it switches its object on.
class BuildVersionUI : public engine::Component {
public:
    engine::Text* txtVersion = nullptr;

    static BuildVersionUI* Instance();
    // A small label at the foot of the screen, over everything.
    static engine::Template MakeTemplate();

private:
    void Awake() override;

    static inline BuildVersionUI* instance = nullptr;
    static inline engine::LifetimeToken instanceToken;
};
