#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// A 600x400 view over a column of ten 100-high rows (1000 high in all).
struct ScrollFixture : UIFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder view = Box(root, "view", 200, 600, 600, 400);
    ScrollRect& scroll = view.AddScroll(true);
    EventSystem events;

    ScrollFixture() {
        UIBuilder content(scroll.Content()->gameObject());
        content.AddColumn(0).controlChildHeight = true;
        for (int i = 0; i < 10; ++i) {
            UIBuilder row = content.Child("row");
            row.Object().AddComponent<LayoutElement>().preferredHeight = 100;
            row.AddImage(Color::White());
        }
        LayoutPass::Resolve();
    }
    float Scrolled() const { return scroll.Content()->AnchoredPosition().y; }
    void Drag(Vec2 from, Vec2 to, int steps) {
        events.Process(EventSystem::Pointer::Down(Screen(from.x, from.y)));
        for (int i = 1; i <= steps; ++i) {
            const Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / steps);
            events.Process(EventSystem::Pointer::Held(Screen(at.x, at.y)));
            app.RunFrames(1);
        }
        events.Process(EventSystem::Pointer::Up(Screen(to.x, to.y)));
    }
};

TEST_F(ScrollFixture, ContentFollowsTheFingerAndGlidesOn) {
    EXPECT_NEAR(scroll.Content()->Size().y, 1000, 1e-3);
    Drag({500, 700}, {500, 900}, 10);
    // Dragging up by 200 moves the content up by 200, less the drag threshold it took to start.
    EXPECT_GT(Scrolled(), 150);
    const float letGo = Scrolled();
    app.RunFrames(10);
    EXPECT_GT(Scrolled(), letGo); // it glides on
    app.Advance(5.0);
    EXPECT_EQ(scroll.Velocity(), Vec2{});
    EXPECT_LE(Scrolled(), 600.0f + 1e-3f); // and never ends past the bottom
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f - Scrolled() / 600.0f, 1e-3);
}

TEST_F(ScrollFixture, PulledPastTheTopItStretchesAndSpringsBack) {
    Drag({500, 900}, {500, 300}, 10); // pulls the content down, past its top
    const float pulled = Scrolled();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -600.0f + 24.0f); // the rubber band gives less than the finger moved
    app.Advance(1.0);
    EXPECT_NEAR(Scrolled(), 0.0f, 0.5f);
}

TEST_F(ScrollFixture, ClampedContentStopsAtTheEdge) {
    scroll.movementType = ScrollRect::Movement::Clamped;
    Drag({500, 900}, {500, 300}, 10);
    EXPECT_NEAR(Scrolled(), 0.0f, 1e-3);
}

TEST_F(ScrollFixture, AGivenVelocityGlidesOnAndZeroHoldsStill) {
    scroll.SetVelocity({0, 400});
    app.RunFrames(10);
    const float glided = Scrolled();
    EXPECT_GT(glided, 0.0f);
    scroll.SetVelocity({});
    app.RunFrames(10);
    EXPECT_EQ(Scrolled(), glided);
}

TEST_F(ScrollFixture, NormalizedPositionRoundTrips) {
    scroll.SetNormalizedPosition({0, 0}); // the bottom end
    EXPECT_NEAR(Scrolled(), 600, 1e-3);
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(Scrolled(), 300, 1e-3);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.5f, 1e-4);
}

TEST_F(ScrollFixture, TheWheelScrollsTheListUnderThePointer) {
    events.Process(EventSystem::Pointer::Wheel(Screen(500, 800), {0, -2})); // towards the player: down the list
    EXPECT_NEAR(Scrolled(), 2 * scroll.scrollSensitivity, 1e-3);
    events.Process(EventSystem::Pointer::Wheel(Screen(500, 800), {0, 50})); // far up: stops at the top
    EXPECT_NEAR(Scrolled(), 0, 1e-3);
    events.Process(EventSystem::Pointer::Wheel(Screen(100, 100), {0, -2})); // not over the list
    EXPECT_NEAR(Scrolled(), 0, 1e-3);
}

struct PagerFixture : UIFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder view = Box(root, "pager", 0, 600, 1080, 600);
    ScrollRect& pager = view.AddScroll(false);
    EventSystem events;
    std::vector<int> pages;

    PagerFixture() {
        pager.snapToPages = true;
        pager.movementType = ScrollRect::Movement::Clamped;
        UIBuilder content(pager.Content()->gameObject());
        auto& row = content.AddRow(0);
        row.controlChildWidth = true;
        for (int i = 0; i < 4; ++i) {
            UIBuilder page = content.Child("page");
            page.Object().AddComponent<LayoutElement>().preferredWidth = 1080;
            page.AddImage(Color::White());
        }
        pager.onPageChanged.AddListener(root.Object().Token(), [this](int page) { pages.push_back(page); });
        LayoutPass::Resolve();
    }
    void Swipe(float fromX, float toX, int steps) {
        events.Process(EventSystem::Pointer::Down(Screen(fromX, 900)));
        for (int i = 1; i <= steps; ++i) {
            const float x = fromX + (toX - fromX) * static_cast<float>(i) / steps;
            events.Process(EventSystem::Pointer::Held(Screen(x, 900)));
            app.RunFrames(1);
        }
        events.Process(EventSystem::Pointer::Up(Screen(toX, 900)));
        app.Advance(1.0);
    }
};

TEST_F(PagerFixture, SettlesOnWholePages) {
    EXPECT_EQ(pager.PageCount(), 4);
    Swipe(900, 700, 20); // a slow short drag: back to the page it left
    EXPECT_EQ(pager.CurrentPage(), 0);
    EXPECT_NEAR(pager.Content()->AnchoredPosition().x, 0, 0.5f);
    Swipe(900, 600, 3); // a flick turns one page
    EXPECT_EQ(pager.CurrentPage(), 1);
    EXPECT_NEAR(pager.Content()->AnchoredPosition().x, -1080, 0.5f);
    Swipe(1000, 200, 30); // dragged most of a page slowly: the nearest page
    EXPECT_EQ(pager.CurrentPage(), 2);
    pager.GoToPage(9, false); // past the end: the last page
    EXPECT_EQ(pager.CurrentPage(), 3);
    events.Process(EventSystem::Pointer::Wheel(Screen(500, 900), {0, 1})); // a wheel step turns back one page
    app.Advance(1.0);
    EXPECT_EQ(pager.CurrentPage(), 2);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 2}));
}

// A pager that takes no input turns only from code, as a carousel that pages itself does.
TEST_F(PagerFixture, WithoutInputOnlyCodeTurnsPages) {
    pager.takesInput = false;
    Swipe(900, 600, 3);
    events.Process(EventSystem::Pointer::Wheel(Screen(500, 900), {0, -1}));
    app.Advance(1.0);
    EXPECT_EQ(pager.CurrentPage(), 0);
    EXPECT_NEAR(pager.Content()->AnchoredPosition().x, 0, 0.5f);
    pager.GoToPage(2);
    app.Advance(1.0);
    EXPECT_EQ(pager.CurrentPage(), 2);
    EXPECT_NEAR(pager.Content()->AnchoredPosition().x, -2160, 0.5f);
}

} // namespace
} // namespace engine
