/*
 * Places the price at priceWithMRPPos while the struck price is active in the hierarchy, otherwise
 * at its anchor; without a price transform nothing moves.
 */
#include "game/menus/StoreBuyButtonScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace PTQ {

void StoreBuyButtonScript::RefreshPricePos() {
    if (priceTransform == nullptr) {
        return;
    }
    const bool struckShown = mrpTransform != nullptr && mrpTransform->ActiveInHierarchy();
    priceTransform->SetAnchoredPosition(struckShown ? priceWithMRPPos : engine::Vec2{0.0f, 0.0f});
}

} // namespace PTQ
