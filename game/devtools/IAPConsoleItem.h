#pragma once
#include <memory>
#include <string>
#include "engine/core/Template.h"
#include "game/core/SceneObjectPool.h"
#include "game/devtools/DebugConsoleItem.h"

namespace engine {
class GameObject;
class Text;
}

namespace PTQ::MobileTools {

// The console's "IAP" page: whether the purchase service is there and connected, and a row
// per configured product, made once the service has started.
class IAPConsoleItem : public DebugConsoleItem {
public:
    engine::Text* enabledText = nullptr;
    engine::Text* initializedText = nullptr;
    engine::Template iapTestButtonTemplate;
    engine::GameObject* iapTestButtonContainer = nullptr;

    std::string GetTabName() const override { return "IAP"; }
    void Initialize() override;

    // "<color=#{0}>{1}</color>".
    static std::string Colored(std::string_view hex, std::string_view text);

private:
    void Update() override;
    void MakeTestButtons();
    void OnIAPInitialized(bool success);
    void OnProductPurchased(const std::string& itemId);
    void SetupButtons();

    std::unique_ptr<SceneObjectPool> testButtonPool;
};

} // namespace PTQ::MobileTools
