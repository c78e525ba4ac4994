/*
 * Runs small decorative components on a virtual clock and compares the image offset, position,
 * rotation or label they produce with values worked out from their speeds. Each test builds its
 * objects by hand, sets the component's public fields and then advances the app. Enabling matters
 * throughout, since some components begin or start over at that moment. The gift box test needs no
 * clock and feeds animation events through the relay on the same object.
 */
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/GiftBoxAnimation.h"
#include "game/ui/RawImageTilingAnim.h"
#include "game/ui/Rotate.h"
#include "game/ui/RotateAroundScript.h"

namespace PTQ {
namespace {

struct DecorativeAnimationTest : testing::Test {
    engine::TestApp app;
};

TEST_F(DecorativeAnimationTest, AScrollingImageMovesItsUvAndStartsOverWhenEnabledAgain) {
    engine::GameObject& clouds = engine::GameObject::Create("Clouds");
    engine::Image& image = clouds.AddComponent<engine::Image>();
    // The rectangle starts at 0.3 and 0.1, so the reset of the offset to 0 can be seen in the
    // check below.
    image.SetSprite(7, {0.3f, 0.1f, 0.5f, 0.25f});
    RawImageTilingAnim& tiling = clouds.AddComponent<RawImageTilingAnim>();
    tiling.xAnimSpeed = 0.5f;
    tiling.yAnimSpeed = -1.0f;
    EXPECT_EQ(image.Uv(), (engine::Rect{0.0f, 0.0f, 0.5f, 0.25f})) << "offsets from 0, the size kept";

    // Two seconds at 0.5 give 1.0 and at -1.0 give -2.0. The offset is not wrapped into 0 to 1.
    // The second tolerance is twice the first because that speed is twice as high.
    app.Advance(2.0);
    EXPECT_NEAR(image.Uv().x, 1.0f, 0.01f) << "past the texture's edge: it repeats";
    EXPECT_NEAR(image.Uv().y, -2.0f, 0.02f);
    EXPECT_FLOAT_EQ(image.Uv().width, 0.5f);
    EXPECT_EQ(image.Sprite(), 7u);

    clouds.SetActive(false);
    app.Advance(1.0);
    EXPECT_NEAR(image.Uv().x, 1.0f, 0.01f) << "still while disabled";
    // The offset is back at 0 as soon as the object is enabled, before a frame runs. The next
    // second therefore ends at 0.5 and not at 1.5.
    clouds.SetActive(true);
    EXPECT_EQ(image.Uv(), (engine::Rect{0.0f, 0.0f, 0.5f, 0.25f}));
    app.Advance(1.0);
    EXPECT_NEAR(image.Uv().x, 0.5f, 0.01f);
}

TEST_F(DecorativeAnimationTest, TheCircleRunsOnceHoweverOftenItStartsAndStopsWhereItIs) {
    engine::GameObject& spinner = engine::GameObject::Create("Spinner");
    engine::GameObject& dot = spinner.CreateChild("Dot");
    RotateAroundScript& circling = spinner.AddComponent<RotateAroundScript>();
    circling.rotatingObject = &dot;
    EXPECT_FALSE(circling.IsRotating()) << "not started on enable unless asked";

    circling.StartRotating();
    // If a second start ran its own circle beside the first, the dot would turn twice as fast and
    // stand near 4 radians after the second below.
    circling.StartRotating();
    app.RunFrames(1);
    app.Advance(1.0);
    const engine::Vec2 at = dot.transform().LocalPosition();
    // The dot is a child of the spinner, so its local position is its offset from the centre and
    // its length must be the radius.
    EXPECT_NEAR(std::hypot(at.x, at.y), RotateAroundScript::kRadius, 0.01f);
    // atan2 returns angles between -pi and pi, and 2 radians fits in that range. The tolerance of
    // 0.04 allows for 0.02 s at this speed.
    EXPECT_NEAR(std::atan2(at.y, at.x), 2.0f, 0.04f) << "two radians a second, counter-clockwise, one circle";

    circling.StopRotating();
    EXPECT_FALSE(circling.IsRotating());
    app.Advance(0.5);
    EXPECT_EQ(dot.transform().LocalPosition(), at);

    engine::GameObject& other = engine::GameObject::Create("Other");
    // Inactive while it is set up, so startOnEnable and the dot are in place before the object is
    // enabled for the first time.
    other.SetActive(false);
    RotateAroundScript& onEnable = other.AddComponent<RotateAroundScript>();
    onEnable.startOnEnable = true;
    onEnable.rotatingObject = &other.CreateChild("Dot");
    other.SetActive(true);
    EXPECT_TRUE(onEnable.IsRotating());
}

TEST_F(DecorativeAnimationTest, RotateTurnsAboutTheVerticalAxisFromWhereItWasTurned) {
    engine::GameObject& icon = engine::GameObject::Create("Icon");
    icon.transform().SetRotationY(30.0f);
    icon.transform().SetRotation(12.0f);
    Rotate& rotate = icon.AddComponent<Rotate>();
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(icon.transform().RotationY(), 30.0f) << "the first frame only takes the rotation";
    EXPECT_FLOAT_EQ(rotate.angle.z, 12.0f);
    // Turns 100 degrees in the second, from 30 to 130. The rotation of 12 about the other axis
    // must survive, which is why it is taken into angle first.
    app.Advance(1.0);
    EXPECT_NEAR(icon.transform().RotationY(), 130.0f, 0.01f);
    EXPECT_FLOAT_EQ(icon.transform().Rotation(), 12.0f);
}

TEST_F(DecorativeAnimationTest, TheGiftOpensOnlyOnItsOpeningEvents) {
    engine::GameObject& gift = engine::GameObject::Create("Gift");
    engine::Text& picture = gift.AddComponent<engine::Text>();
    AnimationCallback& relay = gift.AddComponent<AnimationCallback>();
    GiftBoxAnimation& box = gift.AddComponent<GiftBoxAnimation>();
    box.giftImage = &picture;
    box.closedSprite = "closed";
    box.openedSprite = "opened";
    std::vector<std::string> screenHeard;
    // Set after the gift box was added, so assigning the relay's callback must not cut the box off
    // from the events.
    relay.onEventCallback = [&](std::string_view name) { screenHeard.emplace_back(name); };

    struct Case {
        const char* event;
        const char* shown;
    };
    // The cases run in order on one box, and each starts from the picture the last one left. The
    // final name differs only in case from the first and finds the picture closed, so it shows
    // that the match is exact and does not open the gift.
    for (const Case& c : std::vector<Case>{{"GiftShowComplete", "opened"},
                                           {"Closed", "closed"},
                                           {"Opened", "opened"},
                                           {"ShowComplete", "closed"},
                                           {"giftshowcomplete", "closed"}}) {
        SCOPED_TRACE(c.event);
        relay.OnAnimationEvent(c.event);
        EXPECT_EQ(picture.GetText(), c.shown);
    }
    EXPECT_EQ(screenHeard.size(), 5u) << "the screen's own callback still hears every event";
}

} // namespace
} // namespace PTQ
