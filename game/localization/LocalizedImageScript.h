#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/TextureId.h"
#include "game/core/LanguageType.h"

namespace engine {
class Image;
}

namespace Tormelin::Localization {

// Shows on its object's Image the picture of the language in force, one per language.
class LocalizedImageScript : public engine::Component {
public:
    struct LocalizedSprite {
        LanguageType language = LanguageType::English;
        engine::TextureId sprite = engine::NoTexture;
    };

    explicit LocalizedImageScript(std::vector<LocalizedSprite> data);

private:
    void Awake() override;
    void OnDestroy() override;
    void OnLanguageChanged(LanguageType language);

    std::vector<LocalizedSprite> data;
    engine::Image* img = nullptr;
};

} // namespace Tormelin::Localization
