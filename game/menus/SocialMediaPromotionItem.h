#pragma once
#include <string>
#include "game/menus/PromotionButton.h"

namespace PTQ {

// One network of the social row: its icon, and the page a tap opens.
class SocialMediaPromotionItem : public PromotionButton {
public:
    std::string socialName;

    void Setup(const PromotionPicture& picture, std::string link, std::string name);

private:
    void OnClick() override;
};

} // namespace PTQ
