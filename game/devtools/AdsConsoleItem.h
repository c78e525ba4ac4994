#pragma once
#include <string>
#include <string_view>
#include "engine/core/Template.h"
#include "game/devtools/DebugConsoleItem.h"

namespace engine {
class GameObject;
class Text;
}

namespace PTQ::MobileTools {

// The console's "Ads" page: whether the game's ad service is in the scene, and its state.
class AdsConsoleItem : public DebugConsoleItem {
public:
    engine::Template textTemplate;
    engine::GameObject* textContainer = nullptr;
    engine::Text* adsInitializedText = nullptr;
    engine::Text* adsRemovedText = nullptr;
    engine::Text* consentStatusText = nullptr;
    engine::Text* bannerText = nullptr;
    engine::Text* interstitialText = nullptr;
    engine::Text* rewardText = nullptr;

    std::string GetTabName() const override { return "Ads"; }
    void Initialize() override;

    // "True" in green or "False" in red.
    static std::string AddColorTags(bool value);

private:
    void Update() override;
    engine::Text* AddRow(std::string_view text);
};

} // namespace PTQ::MobileTools
