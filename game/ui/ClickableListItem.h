#pragma once
#include <any>
#include <functional>
#include "engine/core/LifetimeToken.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Button;
}

namespace PTQ {

// An item of a list that tells its owner, with its index and data, when it is tapped.
class ClickableListItem : public UIControlBase {
public:
    int Index = 0;
    std::any Data;
    std::function<void(int index, const std::any& data)> OnListItemClicked;

    // The button on the same object, found when first needed.
    engine::Button* GetButton();

protected:
    void Start() override;

private:
    void OnClicked();

    engine::Button* button = nullptr;
    engine::LifetimeToken buttonToken;
};

} // namespace PTQ
