#pragma once
#include <memory>
#include <string>
#include "engine/core/Component.h"
#include "game/core/LanguageType.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/FontType.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/Translation.h"

namespace engine {
class Text;
}

namespace Tormelin::Localization {

// Shows a text by id on its object's Text, in the font of the language in force, and follows
// every change of language. Made with no tables it reads the localization handler's.
class LocalizedTextScript : public engine::Component {
public:
    explicit LocalizedTextScript(std::string id, FontType fontType = FontType::Regular,
                                 FontMaterialType materialType = FontMaterialType::Normal,
                                 std::shared_ptr<LocalizationCollection> localizationFile = nullptr);

    // The id's text in another language, in that language's font: the language picker's preview.
    void UpdatePreviewText(LanguageType type);
    const Translation& WordData() const { return wordData; }

private:
    void Awake() override;
    void OnDestroy() override;
    void OnLanguageChanged();

    Translation wordData;
    std::shared_ptr<LocalizationCollection> localizationFile;
    FontType fontType;
    FontMaterialType materialType;
    engine::Text* text = nullptr;
};

} // namespace Tormelin::Localization
