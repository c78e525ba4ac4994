#pragma once
#include <memory>
#include "engine/core/Component.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/FontType.h"
#include "game/localization/LocalizationCollection.h"

namespace engine {
class Text;
}

namespace Tormelin::Localization {

// Keeps its object's Text in the font and look of the language in force; the text itself is
// set by its owner. Made with no tables it reads the localization handler's.
class LocalizedFontAsset : public engine::Component {
public:
    explicit LocalizedFontAsset(FontType fontType = FontType::Regular,
                                FontMaterialType materialType = FontMaterialType::Normal,
                                std::shared_ptr<LocalizationCollection> localizationFile = nullptr);

private:
    void Awake() override;
    void OnDestroy() override;
    void OnLanguageChanged();

    FontType fontType;
    FontMaterialType materialType;
    std::shared_ptr<LocalizationCollection> localizationFile;
    engine::Text* text = nullptr;
};

} // namespace Tormelin::Localization
