#include <algorithm>
#include <gtest/gtest.h>
#include "engine/ui/CanvasGroup.h"
#include "game/core/Preferences.h"
#include "game/ui/HudKeys.h"
#include "tests/game/rewards/MysteryGiftFixture.h"

namespace PTQ {
namespace {

using MysteryGiftLevelStartTest = MysteryGiftFixture;

TEST_F(MysteryGiftLevelStartTest, TheLevelStartsOnlyOnceThePageHasHidden) {
    BuildGift();
    // From the level list, where the back button is up when the page opens.
    screens->Show("level");
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack, HudKeys::kCoins}, true);
    Run(0.5);
    ASSERT_TRUE(bar->IsButtonActive(HudKeys::kBack));

    controller->StartLevel(kGiftLevel);
    app.RunFrames(1);
    EXPECT_EQ(screens->CurrentScreenId(), "mystery_gift");
    EXPECT_EQ(page->GiftData()->giftValue, 50);
    // Back does nothing while the page shows: at once, while the back button shrinks away, and later.
    PressBackKey();
    backHandler->OnBackButtonPressed();
    Run(1.0);
    PressBackKey();
    Run(5.0);
    EXPECT_EQ(screens->CurrentScreenId(), "mystery_gift");
    EXPECT_TRUE(heard.Starting("back_pressed").empty());
    EXPECT_EQ(Playing(), -1) << "the level waits as long as the player does";

    TapGift(0);
    bool pageUpAtTheStart = false;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            if (Playing() != kGiftLevel) {
                return false;
            }
            pageUpAtTheStart = PageShown();
            return true;
        },
        15.0));
    EXPECT_FALSE(pageUpAtTheStart);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"level"})) << "back never lands on the gift";
    EXPECT_TRUE(bar->Part(HudKeys::kBack)->Interactable()) << "the game page can offer back again";
    EXPECT_EQ(controller->Coins(), kBalance + 50);
    EXPECT_EQ(HudBalance(), kBalance + 50);
    EXPECT_TRUE(Preferences::HasMysteryGiftClaimed(kGiftLevel));

    // The claim holds: the same level started again goes straight to the game page.
    screens->Show("level");
    controller->StartLevel(kGiftLevel);
    app.RunFrames(1);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    EXPECT_EQ(std::count(plainEvents.names.begin(), plainEvents.names.end(), "mystery_screen_shown"), 1);
}

} // namespace
} // namespace PTQ
