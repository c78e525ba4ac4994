#pragma once
#include <string_view>
#include <nlohmann/json_fwd.hpp>
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace PTQ {

// One card of the restore-progress choice: the coins, points, last completed level and powerup
// stocks of one progress set, an ad-removal mark, and a selection mark that the page sets.
class RestoreProgressItem : public UIControlBase {
public:
    static constexpr float kSelectedScale = 1.05f;

    // Authored parts. The tick shows only on the selected card.
    engine::Image* imgBG = nullptr;
    engine::Gradient selectedBGSprite;
    engine::Gradient nonSelectedBGSprite;
    engine::Image* btnSelected = nullptr;
    engine::Gradient selectedBtnSprite;
    engine::Gradient nonSelectedBtnSprite;
    engine::GameObject* tick = nullptr;
    engine::GameObject* noAdsItem = nullptr;
    engine::Text* txtIntelligence = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtCoins = nullptr;
    engine::Text* txtHint = nullptr;
    engine::Text* txtBullseye = nullptr;
    engine::Text* txtFireworks = nullptr;
    // The tap that picks the card.
    engine::Button* button = nullptr;
    engine::Vec2 defaultScale{1.0f, 1.0f};

    // Fills the card from a progress set in the controller's cloud form, hidden (scale zero)
    // until AnimateIn.
    void Setup(const nlohmann::json& data);
    // Grows in after delay seconds, its selection mark half a second after it.
    void AnimateIn(float delay);
    void Select();
    void Deselect();
    bool IsSelected() const { return selected; }

private:
    void ShowSprites(bool isSelected);

    bool selected = false;
};

} // namespace PTQ
