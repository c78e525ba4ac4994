#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

class MysteryGiftItemUI;
class UIMysteryGiftScreen;

// Builds the page "mystery_gift" in the 1080x1920 portrait design: the message on its ribbon,
// a row of three gift boxes drawn as box, lid, ribbon and bow, and the coin result with its
// sparkles and confetti. The boxes' clips are authored here.
class MysteryGiftLayout {
public:
    static constexpr int kGiftCount = 3;

    static engine::Template Page();

private:
    static void Build(engine::GameObject& root);
    static void AddMessage(const engine::UIBuilder& page, UIMysteryGiftScreen& screen);
    static void AddGifts(const engine::UIBuilder& page, UIMysteryGiftScreen& screen);
    static MysteryGiftItemUI& AddGift(const engine::UIBuilder& row, int index);
    static void AddCoinResult(const engine::UIBuilder& page, UIMysteryGiftScreen& screen);
};

} // namespace PTQ
