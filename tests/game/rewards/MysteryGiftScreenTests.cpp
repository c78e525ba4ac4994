/*
 * Follows the mystery gift page from its showing to its end: the payout, the coin flight, the box
 * animations, a repeated showing and a showing without data. Each test builds the world, shows the
 * page, taps a box and then samples state frame by frame or at chosen times. Balance, claim and
 * events are checked apart from the visuals, because the payout is made at the tap and the counter
 * and animations catch up later. The claim is stored per level, so a test that shows the gift
 * again clears it first.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "tests/game/rewards/MysteryGiftFixture.h"

namespace PTQ {
namespace {

using MysteryGiftScreenTest = MysteryGiftFixture;

// Matches whole lines exactly, unlike the prefix search of heard.Starting used elsewhere here.
int Count(const std::vector<std::string>& events, const std::string& line) {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
}

// Tweened positions and scales end on computed floats, so they are compared within a hundredth.
bool Near(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

TEST_F(MysteryGiftScreenTest, TheGiftFliesItsCoinsToTheHudCounter) {
    // The logged source count and the coins in the air differ at the edges: 5 coins log 0 sources
    // yet one flies, and 120 coins log 12 but five fly. A source count of -1 means that no such
    // line may be logged at all.
    const struct {
        int coins;
        int sources;  // as logged; zero is raised to one
        int flying;
    } cases[] = {{25, 2, 2}, {5, 0, 1}, {120, 12, 5}, {0, -1, 0}};
    BuildGift();
    // Carried through the cases, since the world is built once: 100, then 125, 130, 250, and 250
    // again after the empty gift.
    int balance = kBalance;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        // Without this, a line logged by the case before could satisfy this case's check.
        log.Clear();
        ShowGift(c.coins);
        TapGift(1);
        int mostFlying = 0;
        double openedAt = -1.0;
        double finishedAt = -1.0;
        ASSERT_TRUE(app.RunUntil(
            [&] {
                // Coins leave and land at different times, so the peak over all frames is what
                // gets compared.
                mostFlying = std::max(mostFlying, CoinController::Instance()->FlyingCoins());
                // Keeps the first frame on which the coin group is active, which serves as the
                // moment the box opened.
                if (openedAt < 0.0 && page->coinsCG->gameObject().ActiveSelf()) {
                    openedAt = engine::Time::time;
                }
                if (GameConstants::isMysteryGiftCheckFinished) {
                    finishedAt = engine::Time::time;
                    return true;
                }
                return false;
            },
            15.0));
        balance += c.coins;
        EXPECT_EQ(mostFlying, c.flying);
        EXPECT_EQ(HudBalance(), balance);
        EXPECT_EQ(controller->Coins(), balance);
        EXPECT_TRUE(log.Contains("[MysteryGift]:coinRewarded:" + std::to_string(c.coins)));
        if (c.sources >= 0) {
            EXPECT_TRUE(log.Contains("[MysteryGift]:rectCount:" + std::to_string(c.sources)));
        } else {
            EXPECT_FALSE(log.Contains("[MysteryGift]:rectCount:"));
            // The box opens, one frame passes for the coins that are not there, then a second.
            EXPECT_NEAR(finishedAt - openedAt, 1.0 + frame, 1.5 * frame);
        }
        // Clears the claim so that the next case can hand out the gift for the same level again.
        Preferences::ResetMysteryGift(kGiftLevel);
    }
}

TEST_F(MysteryGiftScreenTest, TheTapPaysAndClaimsBeforeAnyAnimation) {
    BuildGift();
    // A tally of 30 from earlier gifts shows that the 50 is added to it, giving 80, and does not
    // replace it.
    CoinsData tally;
    tally.mysteryGift = 30;
    Preferences::SetOtherCoinsData(tally);
    // The record names another level; the claim goes to the level being started.
    ShowGift(50, 9);
    EXPECT_TRUE(Heard("mystery_screen_shown"));
    EXPECT_TRUE(log.Contains("[MysteryGift]:giftItemsCount:3"));
    TapGift(1);

    EXPECT_EQ(controller->Coins(), kBalance + 50);
    // On disk already, all three together.
    settings.Reopen();
    EXPECT_EQ(nlohmann::json::parse(Preferences::GameProgress())["save"]["coins"], kBalance + 50);
    EXPECT_EQ(Preferences::OtherCoinsData().mysteryGift, 80);
    EXPECT_TRUE(Preferences::HasMysteryGiftClaimed(kGiftLevel));
    EXPECT_FALSE(Preferences::HasMysteryGiftClaimed(9));
    EXPECT_EQ(HudBalance(), kBalance) << "the counter waits for the coins";
    EXPECT_FALSE(page->coinsCG->gameObject().ActiveSelf()) << "the box has not opened yet";
    EXPECT_EQ(Count(heard.events, "mystery_gift_claimed gift_num=gift_2"), 1);
    // The gift is counted from one in the event and from zero in the log, so box index 1 appears
    // as gift_2 and as 1.
    for (const char* line : {"[MysterGift]SelectingGIFT:False", "[MysteryGift]:OnGiftClicked:50",
                             "[MysteryGift]:PlayingRevealAnim:1"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }

    // Taps on the same box and on another change nothing more.
    TapGift(1);
    TapGift(2);
    EXPECT_TRUE(log.Contains("[MysterGift]SelectingGIFT:True"));
    EXPECT_EQ(controller->Coins(), kBalance + 50);
    EXPECT_EQ(Preferences::OtherCoinsData().mysteryGift, 80);
    EXPECT_EQ(Count(heard.events, "mystery_gift_claimed gift_num=gift_2"), 1);
    EXPECT_TRUE(heard.Starting("mystery_gift_claimed gift_num=gift_3").empty());

    // The flag comes only with the page gone: neither shown, nor current, nor to go back to.
    bool shownWhileWaiting = true;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            if (!GameConstants::isMysteryGiftCheckFinished) {
                shownWhileWaiting = shownWhileWaiting && PageShown();
                return false;
            }
            return true;
        },
        15.0));
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(screens->CurrentScreenId(), "");
    // Showing another page is what would push the current one onto the back stack, so the gift's
    // absence can be tested after it.
    screens->Show("game");
    EXPECT_EQ(std::count(screens->BackStack().begin(), screens->BackStack().end(), "mystery_gift"), 0);
}

TEST_F(MysteryGiftScreenTest, ThePickedBoxSlidesToTheMiddleAndTheOthersFade) {
    BuildGift();
    ShowGift(50);
    // The resting row is 350 units apart and centred on zero, at height 60; box 2 therefore has to
    // travel 350 units to the left.
    const float row[] = {-350.0f, 0.0f, 350.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Gift(i).RectT().LocalPosition(), (engine::Vec2{row[i], 60.0f})) << "box " << i;
    }
    TapGift(2);
    EXPECT_EQ(Count(heard.events, "mystery_gift_claimed gift_num=gift_3"), 1);
    // One second covers the slide, the growth to 1.3 and the fading of the other boxes and the
    // message.
    Run(1.0);
    EXPECT_TRUE(Near(Gift(2).RectT().LocalPosition().x, 0.0f));
    EXPECT_TRUE(Near(Gift(2).RectT().LocalPosition().y, 60.0f));
    EXPECT_TRUE(Near(Gift(2).RectT().LocalScale().x, 1.3f));
    EXPECT_EQ(Gift(2).CG().Alpha(), 1.0f);
    EXPECT_EQ(Gift(0).CG().Alpha(), 0.0f);
    EXPECT_EQ(Gift(1).CG().Alpha(), 0.0f);
    EXPECT_EQ(page->msgCG->Alpha(), 0.0f);
    EXPECT_EQ(Gift(2).giftAnimator->CurrentClip(), "GiftOpen");

    ASSERT_TRUE(app.RunUntil([&] { return page->coinsCG->Alpha() == 1.0f; }, 5.0)) << "the coin result shows";
    EXPECT_EQ(page->txtCoins->GetText(), "50");
    EXPECT_TRUE(page->confettiParticle->IsAlive());
    ASSERT_TRUE(WaitUntilFinished());
    // The reset clip is looked for after the finish, with half a second more for it to be set.
    Run(0.5);
    EXPECT_EQ(Gift(2).giftAnimator->CurrentClip(), "GiftReset") << "closed again once the page is gone";
}

TEST_F(MysteryGiftScreenTest, TheBoxesShakeInTurnUntilOneIsPicked) {
    BuildGift();
    ShowGift(50);
    // Seconds after the showing, and the box that shakes then: 1.5 s apart, 3.5 s between passes.
    const struct {
        // Times are measured from the showing and must rise, as the loop runs the difference to
        // the one before. A full pass takes 1.5 + 1.5 + 3.5 = 6.5 seconds, so box 0, shaking at
        // 1.75, shakes again at 8.25.
        double at;
        int shaking;
    } cases[] = {{1.0, -1}, {1.75, 0}, {2.5, -1}, {3.25, 1}, {4.75, 2}, {6.0, -1}, {8.25, 0}, {9.75, 1}};
    double now = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " s");
        Run(c.at - now);
        now = c.at;
        for (int i = 0; i < 3; ++i) {
            // A running tween on the box's object stands for the shake, which works because
            // nothing else moves the boxes before a pick.
            const bool shaking = engine::Tween::IsTweening(Gift(i).gameObject());
            EXPECT_EQ(shaking, i == c.shaking) << "box " << i;
            const engine::Vec2 rest{-350.0f + 350.0f * static_cast<float>(i), 60.0f};
            // The shake may displace a box by at most 15 units from its place, in any direction.
            EXPECT_LE((Gift(i).RectT().LocalPosition() - rest).Length(), 15.0f) << "box " << i;
        }
    }
    // A pick stops the shaking for good: the box shaking then is back at rest at once, and the
    // boxes left fade out where they stand.
    TapGift(0);
    // The waits add up, so the boxes are checked right after the tap, one second later and five
    // seconds later. The last falls beyond the 3.5 second pause, when another pass could have
    // begun.
    for (const double wait : {0.0, 1.0, 4.0}) {
        Run(wait);
        EXPECT_EQ(Gift(1).RectT().LocalPosition(), (engine::Vec2{0.0f, 60.0f})) << wait << " s after";
        EXPECT_EQ(Gift(2).RectT().LocalPosition(), (engine::Vec2{350.0f, 60.0f})) << wait << " s after";
    }
}

TEST_F(MysteryGiftScreenTest, ASecondShowingStartsClosedAndTakesOnePick) {
    BuildGift();
    ShowGift(50);
    // Box 2 is picked here and box 0 later, so a position, scale or fade left over from this pick
    // would show in the loop below.
    TapGift(2);
    ASSERT_TRUE(WaitUntilFinished());
    Run(1.0);
    // A sign-out clears the claim and the level is started again.
    Preferences::ResetMysteryGift(kGiftLevel);
    ShowGift(50);
    ASSERT_TRUE(PageShown());
    EXPECT_FALSE(page->IsGiftOpened());
    EXPECT_FALSE(page->coinsCG->gameObject().ActiveSelf());
    EXPECT_EQ(page->msgCG->Alpha(), 1.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "box " << i);
        EXPECT_EQ(Gift(i).RectT().LocalPosition(), (engine::Vec2{-350.0f + 350.0f * static_cast<float>(i), 60.0f}));
        EXPECT_EQ(Gift(i).RectT().LocalScale(), (engine::Vec2{1.0f, 1.0f}));
        EXPECT_EQ(Gift(i).CG().Alpha(), 1.0f);
        EXPECT_EQ(Gift(i).giftAnimator->CurrentClip(), "GiftReset");
        EXPECT_FALSE(Gift(i).hasClicked);
    }
    // The same 1.75 seconds at which box 0 shakes on a first showing, so a timer carried over from
    // before would miss it.
    Run(1.75);
    EXPECT_TRUE(engine::Tween::IsTweening(Gift(0).gameObject())) << "the shaking starts over";

    TapGift(0);
    // The second tap of this showing pays nothing: two showings give 50 each, for 200 in all, and
    // no event names gift_2.
    TapGift(1);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(controller->Coins(), kBalance + 100);
    EXPECT_EQ(HudBalance(), kBalance + 100);
    EXPECT_EQ(Count(heard.events, "mystery_gift_claimed gift_num=gift_3"), 1);
    EXPECT_EQ(Count(heard.events, "mystery_gift_claimed gift_num=gift_1"), 1);
    EXPECT_TRUE(heard.Starting("mystery_gift_claimed gift_num=gift_2").empty());
    EXPECT_EQ(Count(plainEvents.names, "mystery_screen_shown"), 2);
}

TEST_F(MysteryGiftScreenTest, ShownWithoutAGiftItLeavesAtOnce) {
    BuildGift();
    // Shown directly and not through ShowGift, so that no gift record reaches the page.
    screens->Show("mystery_gift");
    app.RunFrames(2);
    EXPECT_TRUE(GameConstants::isMysteryGiftCheckFinished);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(screens->CurrentScreenId(), "");
    // A tap where the box stood must neither pay nor claim once the page has left.
    TapGift(0);
    EXPECT_EQ(controller->Coins(), kBalance);
    EXPECT_FALSE(Preferences::HasMysteryGiftClaimed(kGiftLevel));
    EXPECT_FALSE(Heard("mystery_screen_shown"));
}

} // namespace
} // namespace PTQ
