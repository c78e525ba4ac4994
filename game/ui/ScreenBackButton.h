#pragma once
#include <string>
#include "engine/core/Component.h"

namespace PTQ {

// The back arrow of the pages: goes back one page when tapped, and fades out on the home page
// and in everywhere else.
class ScreenBackButton : public engine::Component {
public:
    float fadeDuration = 0.5f;

private:
    void Start() override;
    void OnDestroy() override;
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    void FadeFrom(float from, float to);
};

} // namespace PTQ
