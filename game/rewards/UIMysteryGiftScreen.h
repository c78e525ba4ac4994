#pragma once
#include <optional>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/MysteryGiftData.h"
#include "game/ui/Screen.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

class MysteryGiftItemUI;

// The page "mystery_gift", shown by the level start before the one level that offers the gift:
// closed boxes shake in turn until the player taps one; the gift is paid and claimed at the tap,
// the chosen box opens, its coins fly to the HUD, and the page hides itself and lets the level
// start go on (GameConstants::isMysteryGiftCheckFinished).
class UIMysteryGiftScreen : public Screen {
public:
    // The row the boxes stand in, from the middle of the page.
    static constexpr float kFirstGiftX = -350.0f;
    static constexpr float kGiftSpacing = 350.0f;
    static constexpr float kGiftY = 60.0f;
    static constexpr int kCoinsPerFlyingCoin = 10;

    // Authored parts: the boxes left to right, the coin result (hidden until the box opens) with
    // its amount and the place the coins fly from, the effects and the page's message.
    std::vector<MysteryGiftItemUI*> giftItems;
    engine::CanvasGroup* coinsCG = nullptr;
    engine::Text* txtCoins = nullptr;
    engine::RectTransform* coinRect = nullptr;
    engine::ParticleSystem* coinRevealParticle = nullptr;
    engine::ParticleSystem* confettiParticle = nullptr;
    engine::CanvasGroup* msgCG = nullptr;

    // Shown with the gift's record as the data's one element.
    void Show(bool back, bool immediate, const UIData& data) override;
    void ResetEverything();
    void SetupGifts();
    void StopHighlight();
    void OnGiftClicked(int index);

    const std::optional<MysteryGiftData>& GiftData() const { return giftData; }
    // A box was picked during this showing.
    bool IsGiftOpened() const { return isGiftOpened; }

private:
    engine::Routine HighlightGifts();
    engine::Routine PlayRevealAnimation(int selectedIndex);
    engine::Routine AnimatingCoins();
    engine::Routine HideWithoutGift();
    void HidePage();

    std::optional<MysteryGiftData> giftData;
    int coinFrom = 0;
    int coinTo = 0;
    int coinRewarded = 0;
    bool isGiftOpened = false;
    bool coinsLanded = false;
    engine::RoutineHandle E_HighlightGift;
};

} // namespace PTQ
