#pragma once
#include <string>
#include "game/menus/PromotionButton.h"

namespace PTQ {

// One app of the promotion carousel: its thumbnail, and the store page a tap opens.
class PromotionItem : public PromotionButton {
public:
    std::string appName;

    void Setup(const PromotionPicture& picture, std::string link, std::string name);

private:
    void OnClick() override;
};

} // namespace PTQ
