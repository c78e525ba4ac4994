#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace PTQ::MobileTools {

// The full-screen layer that takes every touch while the store handles a purchase, with a ring
// of dots turning so the player sees the game is waiting, not stuck.
class PurchaseOverlay : public engine::Component {
public:
    // Above popups and the loading screens: nothing may be tapped during a purchase.
    static constexpr int sortingOrder = 400;

    // Made hidden; the purchase service shows and hides it.
    static engine::Template MakeTemplate();

    engine::GameObject* spinner = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Tween turning;
};

} // namespace PTQ::MobileTools
