#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace PTQ {

// Moves a card's price aside when the struck price shows beside it.
class StoreBuyButtonScript : public engine::Component {
public:
    engine::Vec2 priceWithMRPPos;
    engine::RectTransform* priceTransform = nullptr;
    engine::GameObject* mrpTransform = nullptr;

    void RefreshPricePos();
};

} // namespace PTQ
