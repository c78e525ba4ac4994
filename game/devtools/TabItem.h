#pragma once
#include <functional>
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace PTQ::MobileTools {

// One tab of the debug console; a tap on a tab that is not selected asks for it.
class TabItem : public engine::Component {
public:
    engine::Text* tabText = nullptr;
    engine::Image* bkgImage = nullptr;
    engine::Button* button = nullptr;
    engine::Color normalColor{60, 66, 80, 255};
    engine::Color selectedColor{40, 140, 220, 255};
    int Index = 0;
    std::function<void(int index)> OnTabSelected;

    bool IsSelected() const { return selected; }
    void SetSelected(bool value);

private:
    void Awake() override;
    void OnClicked();

    bool selected = false;
};

} // namespace PTQ::MobileTools
