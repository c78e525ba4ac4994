#pragma once
#include <string>
#include "game/ui/ClickableListItem.h"

namespace engine {
class Text;
}

namespace PTQ::MobileTools {

class IAPManager;

// One product row of the debug console's IAP page: the store's details, and a tap buys it.
class IAPTestButton : public ClickableListItem {
public:
    engine::Text* idText = nullptr;
    engine::Text* errorText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* descText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* consumableText = nullptr;

    void SetUp(IAPManager& purchases, const std::string& productId);

private:
    void ShowError(const std::string& message);
    void ShowDetails(bool shown);
};

} // namespace PTQ::MobileTools
