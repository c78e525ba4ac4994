/*
 * Checks small UI components by building objects in code and reading back what they did: scales,
 * anchors, sizes and rotations from the transforms, messages from the captured log, opened links
 * from the device. The tap tests inject a tap and then run a frame, in which the fixture's input
 * and UI services carry it to the button. Components that read their settings on activation are
 * added to an inactive object, configured and then switched on. The safe area and the device's
 * list of links are reached through static calls, so the tests that use them put them back.
 */
#include <any>
#include <string>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/ClickableListItem.h"
#include "game/ui/CustomSafeArea.h"
#include "game/ui/OpenLinkButton.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressRing.h"
#include "game/ui/ResolutionFixerUI.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScaleToFit.h"
#include "tests/game/ui/UIInputFixture.h"

namespace PTQ {
namespace {

using UIHelpersTest = UIInputFixture;

TEST_F(UIHelpersTest, ListItemTellsItsIndexAndDataOrReportsWhatIsMissing) {
    engine::LogCapture log;
    engine::UIBuilder root = engine::UIBuilder::Root("List");
    engine::UIBuilder item = root.Child("Level 7");
    item.At({0, 0}).Size({200, 200});
    item.AddImage(engine::Color::White());
    item.Object().AddComponent<engine::Button>();
    ClickableListItem& clickable = item.Object().AddComponent<ClickableListItem>();
    clickable.Index = 7;
    // The string type is spelled out because a bare literal would be stored in the std::any as a
    // const char*, and the any_cast to std::string in the callback would throw.
    clickable.Data = std::string("forest");
    engine::UIBuilder bare = root.Child("Bare");
    bare.Object().AddComponent<ClickableListItem>();
    app.RunFrames(1);
    EXPECT_TRUE(log.Contains("[ClickableListItem] There is no Button component on this object: Bare"));

    // The first tap comes before OnListItemClicked is set, so it must end in a log message naming
    // the object rather than in a call of an empty function.
    engine::Input::InjectTap(ScreenPoint(540, 960));
    app.RunFrames(1);
    EXPECT_TRUE(log.Contains("[ClickableListItem] OnListItemClicked has not been set on object Level 7"));

    std::vector<std::pair<int, std::string>> clicks;
    clickable.OnListItemClicked = [&](int index, const std::any& data) {
        clicks.emplace_back(index, std::any_cast<std::string>(data));
    };
    engine::Input::InjectTap(ScreenPoint(540, 960));
    app.RunFrames(1);
    // Exactly one entry is expected: the earlier tap must not be delivered late once the callback
    // exists.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, std::string>>{{7, "forest"}}));
}

TEST_F(UIHelpersTest, LinkButtonOpensItsLink) {
    // The check below compares the whole list of opened links, so one left by another test would
    // fail it.
    engine::Device::Reset();
    engine::UIBuilder root = engine::UIBuilder::Root("Promo");
    engine::UIBuilder link = root.Child("Link");
    link.Size({200, 200});
    link.AddButton("Open");
    link.Object().AddComponent<OpenLinkButton>().url = "https://example.org/glyphstead";
    app.RunFrames(1);
    engine::Input::InjectTap(ScreenPoint(540, 960));
    app.RunFrames(1);
    EXPECT_EQ(engine::Device::OpenedUrls(), (std::vector<std::string>{"https://example.org/glyphstead"}));
    engine::Device::Reset();
}

TEST_F(UIHelpersTest, ScaleToFitOnlyShrinks) {
    struct Case {
        engine::Vec2 size;
        float scale;
    };
    // The parent is 400x400, and the expected scales follow the smaller of 400/width and
    // 400/height, capped at 1. So 800x400 gives 0.5, 400x1600 gives 0.25, and 200x100 stays at 1
    // instead of growing to 2.
    const std::vector<Case> cases{
        {{800, 400}, 0.5f},
        {{400, 400}, 1.0f},
        {{200, 100}, 1.0f},
        {{400, 1600}, 0.25f},
    };
    engine::GameObject& parent = engine::GameObject::Create("Board");
    parent.transform().SetSizeDelta({400, 400});
    for (const Case& c : cases) {
        engine::GameObject& child = parent.CreateChild("Container");
        child.transform().SetSizeDelta(c.size);
        // The size is set first because the scale is checked right after the component is added,
        // with no frame run in between.
        child.AddComponent<ScaleToFit>();
        EXPECT_FLOAT_EQ(child.transform().LocalScale().x, c.scale) << c.size.x << "x" << c.size.y;
        EXPECT_FLOAT_EQ(child.transform().LocalScale().y, c.scale);
    }
    engine::GameObject& grows = parent.CreateChild("Grows");
    grows.transform().SetSizeDelta({100, 100});
    grows.AddComponent<ScaleToFit>();
    // The child fits when the component is added; only the later width of 1600 calls for 400/1600
    // = 0.25, which is checked after a frame.
    grows.transform().SetSizeDelta({1600, 100});
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(grows.transform().LocalScale().x, 0.25f) << "a size change fits it again";
}

TEST_F(UIHelpersTest, ResolutionFixerPicksTheScaleByAspect) {
    struct Case {
        float aspect;
        float scale;
    };
    // The values close in on the steps between scales: one lies above 1.4 and up to 1.5, the other
    // above 1.79 and up to 1.8. The 1.1 is the wideScale set below.
    const std::vector<Case> cases{{1.4f, 1.1f}, {1.3f, 1.1f}, {1.5f, 1.0f}, {1.79f, 1.0f}, {1.8f, 0.8f}, {2.2f, 0.8f}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::GameObject& object = engine::GameObject::Create("Fixed");
        // The object stays inactive until both fields are set, since the scale is expected as soon
        // as it is activated.
        object.SetActive(false);
        ResolutionFixerUI& fixer = object.AddComponent<ResolutionFixerUI>();
        fixer.wideScale = 1.1f;
        fixer.aspect = c.aspect;
        object.SetActive(true);
        EXPECT_FLOAT_EQ(object.transform().LocalScale().x, c.scale) << c.aspect;
        EXPECT_TRUE(log.Contains("aspect:"));
    }
}

TEST_F(UIHelpersTest, SafeAreasAnchorTheirPanelToTheSafeRectangle) {
    // A 540x960 window with a 48-pixel notch at the top and a 24-pixel bar at the bottom.
    engine::ScreenMetrics::SetSafeArea(engine::Rect{0, 48, 540, 888});
    engine::GameObject& plain = engine::GameObject::Create("Plain");
    plain.AddComponent<SafeArea>();
    // The rectangle counts down from the top while anchors count up from the bottom: 960 - 48 -
    // 888 = 24 pixels lie below it, so the lower anchor is 24/960 = 0.025 and the upper one 1 -
    // 48/960 = 0.95.
    EXPECT_FLOAT_EQ(plain.transform().AnchorMin().y, 0.025f);
    EXPECT_FLOAT_EQ(plain.transform().AnchorMax().y, 0.95f);
    EXPECT_FLOAT_EQ(plain.transform().AnchorMax().x, 1.0f);

    engine::GameObject& custom = engine::GameObject::Create("TopOnly");
    custom.SetActive(false);
    // With bottom off, the lower anchor must stay at 0 although the bar is there, while the notch
    // still moves the upper one.
    custom.AddComponent<CustomSafeArea>().bottom = false;
    custom.SetActive(true);
    EXPECT_FLOAT_EQ(custom.transform().AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(custom.transform().AnchorMax().y, 0.95f);
    engine::ScreenMetrics::SetSafeArea(std::nullopt);
}

TEST_F(UIHelpersTest, ProgressBarGrowsFromItsMinimumAtTheEndOfTheFrame) {
    engine::GameObject& area = engine::GameObject::Create("Fill");
    area.transform().SetSizeDelta({500, 40});
    engine::GameObject& bar = area.CreateChild("Bar");
    bar.transform().SetSizeDelta({10, 40});
    ProgressBar& progress = area.AddComponent<ProgressBar>();
    progress.barFillArea = &area.transform();
    progress.bar = &bar.transform();
    progress.minSize = 100;
    // A quarter of the range above the minimum is expected: 100 + 0.25 * (500 - 100) = 200. The
    // bar keeps its old width of 10 until frames have run.
    progress.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(bar.transform().Size().x, 10.0f);
    app.RunFrames(2);
    EXPECT_FLOAT_EQ(bar.transform().Size().x, 200.0f);
    EXPECT_FLOAT_EQ(bar.transform().Size().y, 40.0f);
}

TEST_F(UIHelpersTest, ProgressRingTurnsEachHalfUpToHalfATurn) {
    engine::GameObject& ring = engine::GameObject::Create("Ring");
    engine::GameObject& first = ring.CreateChild("First");
    engine::GameObject& second = ring.CreateChild("Second");
    // Starting at 90 makes the reset to 0 on activation visible.
    first.transform().SetRotation(90);
    ring.SetActive(false);
    ProgressRing& progress = ring.AddComponent<ProgressRing>();
    progress.firstHalf = &first.transform();
    progress.secondHalf = &second.transform();
    ring.SetActive(true);
    EXPECT_FLOAT_EQ(first.transform().Rotation(), 0.0f) << "it shows 0 when created";
    struct Case {
        float progress, first, second;
    };
    // A full turn is shared out: the first half takes progress up to 0.5 and the second takes the
    // rest, both at -360 degrees per unit. So 0.75 gives -180 and -0.25 * 360 = -90.
    const std::vector<Case> cases{{0.25f, -90, 0}, {0.5f, -180, 0}, {0.75f, -180, -90}, {1.0f, -180, -180}};
    for (const Case& c : cases) {
        progress.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(first.transform().Rotation(), c.first) << c.progress;
        EXPECT_FLOAT_EQ(second.transform().Rotation(), c.second) << c.progress;
    }
}

} // namespace
} // namespace PTQ
