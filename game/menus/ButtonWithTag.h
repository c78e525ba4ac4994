#pragma once
#include <optional>
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "game/core/LanguageType.h"
#include "game/core/LevelTagData.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}

namespace PTQ {

// Dresses a play or continue button with the difficulty tag of the level it leads to: a tag
// badge over the button, the label moved down to make room, and sparks while it shows.
class ButtonWithTag : public engine::Component {
public:
    static constexpr const char* kHardTagId = "diff_tag_1";

    engine::Image* imgTagBG = nullptr;
    engine::Text* txtTag = nullptr;
    engine::GameObject* btnBGObj = nullptr;
    // The tag backgrounds: "diff_tag_1" is hard, every other tag super hard.
    engine::Gradient spriteHardTag;
    engine::Gradient spriteSuperHardTag;
    engine::RectTransform* labelRect = nullptr;
    float normalYPos = 0.0f;
    float tagYPos = 0.0f;
    engine::ParticleSystem* tagFX = nullptr;

    // The tag of the level the button leads to, or none for a plain button.
    void Setup(const LevelTagData* tag);
    void PlayFX();
    void StopFX();
    const std::optional<LevelTagData>& TagData() const { return tagData; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLanguageChanged(Tormelin::Localization::LanguageType language);
    void SetLabelY(float y);

    // A copy: the remote tag table may be rebuilt while the button shows.
    std::optional<LevelTagData> tagData;
};

} // namespace PTQ
