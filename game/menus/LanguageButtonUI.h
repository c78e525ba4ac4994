#pragma once
#include <functional>
#include <optional>
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "game/core/LanguageType.h"
#include "game/menus/LanguageUIData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

namespace PTQ {

// One row of the language picker: the language's flag and name, and a tick while it is the
// one highlighted. Tapping it hands its language to the picker.
class LanguageButtonUI : public engine::Component {
public:
    using SelectCallback = std::function<void(Tormelin::Localization::LanguageType)>;

    engine::Text* txtLabel = nullptr;
    engine::Image* btnImage = nullptr;
    engine::GameObject* imgFlag = nullptr;
    engine::GameObject* selectedIcon = nullptr;
    engine::Gradient selectedSprite;
    engine::Gradient notSelectedSprite;
    engine::Color selectedBtnColor = engine::Color::White();
    engine::Color nonSelectedBtnColor = engine::Color::White();
    SelectCallback onSelectCallback;
    LanguageUIData languageData;

    // The row with the theme's looks; the picker's list holds one and copies it for the rest.
    static engine::Template MakeTemplate();

    void Setup(const LanguageUIData& data, SelectCallback selectCallback);
    void OnSelectClicked();
    void SetState(bool isSelected);
    bool IsSelected() const { return selected; }

private:
    std::optional<Tormelin::Localization::LanguageType> flagDrawnFor;
    bool selected = false;
};

} // namespace PTQ
