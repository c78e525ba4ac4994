/*
 * Fits an object into its parent through its local scale, once on Awake and again each time its
 * own rectangle changes size.
 */
#include "game/ui/ScaleToFit.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace PTQ {

void ScaleToFit::Awake() {
    listener = transform().AddSizeChangedListener(Token(), [this](engine::RectTransform&) { Fit(); });
    Fit();
}

void ScaleToFit::OnDestroy() {
    transform().RemoveSizeChangedListener(listener);
}

void ScaleToFit::Fit() {
    const engine::GameObject* parent = gameObject().Parent();
    const engine::Vec2 own = transform().Size();
    if (parent == nullptr || own.x <= 0.0f || own.y <= 0.0f) {
        return;
    }
    const engine::Vec2 room = parent->transform().Size();
    // The 1.0 caps the scale: 200 by 100 in a 100 by 100 parent gives 0.5.
    const float scale = std::min({1.0f, room.x / own.x, room.y / own.y});
    transform().SetLocalScale({scale, scale});
}

} // namespace PTQ
