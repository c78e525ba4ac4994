/*
 * Runs the layout groups on real scene objects and checks where the children end up. The table
 * test builds a 600 by 400 panel with three 50 by 30 children, lets the case add its group and
 * settings, resolves the layout once and compares the panel size and child boxes within 0.001.
 * Expected boxes are written from the top-left corner with y down, and InParent converts the
 * scene's y-up rects to that form. The last test changes one column between passes to show that
 * the layout follows changes and then stays put.
 */
#include <functional>
#include <ostream>
#include <vector>
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// A child's box in its parent, from the parent's top-left corner, y down.
struct Box2 {
    float x, y, width, height;
};

// A rect is relative to its object's own position, so adding LocalPosition puts the child's edges
// in the parent's space. The y is the parent's top less the child's top: a parent spanning -200 to
// 200 and a child whose top is at 195 give 5. The object must have a parent.
Box2 InParent(const GameObject& child) {
    const RectTransform& t = child.transform();
    const Rect parent = child.Parent()->transform().GetRect();
    const Rect own = t.GetRect();
    const Vec2 at = t.LocalPosition();
    return {at.x + own.x - parent.x, (parent.y + parent.height) - (at.y + own.y + own.height), own.width, own.height};
}

// Gives a child its wishes for groups that control sizes. With the default flexibleWidth of -1 a
// child takes no share of surplus width, as the outer two children of the flexible row case show.
LayoutElement& Ask(GameObject& object, float preferredWidth, float preferredHeight, float flexibleWidth = -1) {
    LayoutElement& element = object.AddComponent<LayoutElement>();
    element.preferredWidth = preferredWidth;
    element.preferredHeight = preferredHeight;
    element.flexibleWidth = flexibleWidth;
    return element;
}

struct GroupCase {
    const char* name;
    // Builds the group's setup on a 600x400 panel with three children; returns nothing.
    std::function<void(GameObject& panel, std::vector<GameObject*>& children)> setup;
    // Boxes in child order; a list shorter than the children checks just the first ones.
    std::vector<Box2> expected;
    // The panel's size after layout, which differs from the starting size just in the fitter case.
    Vec2 panelSize{600, 400};
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutGroupTest : public UIFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupTest, ArrangesChildren) {
    const GroupCase& c = GetParam();
    UIBuilder root = UIBuilder::Root("Canvas");
    GameObject& panel = Box(root, "panel", 100, 100, 600, 400).Object();
    std::vector<GameObject*> children;
    for (int i = 0; i < 3; ++i) {
        GameObject& child = panel.CreateChild("child");
        // The size a child keeps when its group does not control sizes.
        child.transform().SetSizeDelta({50, 30});
        children.push_back(&child);
    }
    // The group arrives after the children exist, and a single Resolve has to settle the whole
    // tree, nested groups included.
    c.setup(panel, children);
    LayoutPass::Resolve();
    EXPECT_NEAR(panel.transform().Size().x, c.panelSize.x, 1e-3);
    EXPECT_NEAR(panel.transform().Size().y, c.panelSize.y, 1e-3);
    // Guards the indexing below: a case with more boxes than children stops here.
    ASSERT_LE(c.expected.size(), children.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const Box2 got = InParent(*children[i]);
        const Box2& want = c.expected[i];
        EXPECT_NEAR(got.x, want.x, 1e-3) << "child " << i;
        EXPECT_NEAR(got.y, want.y, 1e-3) << "child " << i;
        EXPECT_NEAR(got.width, want.width, 1e-3) << "child " << i;
        EXPECT_NEAR(got.height, want.height, 1e-3) << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutGroupTest,
    ::testing::Values(
        GroupCase{"ColumnControlsSizes",
                  [](GameObject& panel, std::vector<GameObject*>& children) {
                      auto& column = panel.AddComponent<VerticalLayoutGroup>();
                      // Padding reads left, right, top, bottom. The width is 600 - 10 - 20 = 570,
                      // and the tops are 5, then 5 + 100 + 10 = 115, then 115 + 50 + 10 = 175.
                      column.padding = {10, 20, 5, 0};
                      column.spacing = 10;
                      column.controlChildWidth = column.controlChildHeight = true;
                      column.childForceExpandWidth = true;
                      Ask(*children[0], 100, 100);
                      Ask(*children[1], 100, 50);
                      Ask(*children[2], 100, 80);
                  },
                  {{10, 5, 570, 100}, {10, 115, 570, 50}, {10, 175, 570, 80}}},
        GroupCase{"ColumnExpandsHeights",
                  [](GameObject& panel, std::vector<GameObject*>&) {
                      auto& column = panel.AddComponent<VerticalLayoutGroup>();
                      // The children ask for nothing, so their controlled width falls to 0, while
                      // the forced height shares 400 as 133.3 for each of the three.
                      column.controlChildWidth = column.controlChildHeight = true;
                      column.childForceExpandHeight = true;
                  },
                  {{0, 0, 0, 400.0f / 3}, {0, 400.0f / 3, 0, 400.0f / 3}, {0, 800.0f / 3, 0, 400.0f / 3}}},
        GroupCase{"RowGivesSurplusToTheFlexible",
                  [](GameObject& panel, std::vector<GameObject*>& children) {
                      auto& row = panel.AddComponent<HorizontalLayoutGroup>();
                      row.controlChildWidth = row.controlChildHeight = true;
                      row.spacing = 20;
                      Ask(*children[0], 100, 60);
                      // The preferred widths take 300 and the gaps 40, leaving 260 of the 600.
                      // This child is the flexible one and gets the lot: 100 + 260 = 360.
                      Ask(*children[1], 100, 60, 1);
                      Ask(*children[2], 100, 60);
                  },
                  {{0, 0, 100, 60}, {120, 0, 360, 60}, {500, 0, 100, 60}}},
        GroupCase{"RowCentresKeptSizes",
                  [](GameObject& panel, std::vector<GameObject*>&) {
                      auto& row = panel.AddComponent<HorizontalLayoutGroup>();
                      // The block is 3 * 50 + 2 * 10 = 170 wide, so it starts at (600 - 170) / 2 =
                      // 215. Down the panel, (400 - 30) / 2 = 185.
                      row.childAlignment = ChildAlignment::MiddleCenter;
                      row.spacing = 10;
                  },
                  {{215, 185, 50, 30}, {275, 185, 50, 30}, {335, 185, 50, 30}}},
        GroupCase{"IgnoredChildKeepsItsPlace",
                  [](GameObject& panel, std::vector<GameObject*>& children) {
                      auto& row = panel.AddComponent<HorizontalLayoutGroup>();
                      // The row skips this child, so the other two start at 0 as if it were
                      // absent. Anchors and pivot at the bottom-left make (7, 9) its lower-left
                      // corner, which seen from the top is 400 - 9 - 30 = 361.
                      children[0]->AddComponent<LayoutElement>().ignoreLayout = true;
                      children[0]->transform().SetAnchors({0, 0}, {0, 0});
                      children[0]->transform().SetPivot({0, 0});
                      children[0]->transform().SetAnchoredPosition({7, 9});
                      (void)row;
                  },
                  {{7, 400 - 9 - 30, 50, 30}, {0, 0, 50, 30}, {50, 0, 50, 30}}},
        GroupCase{"GridOfTwoColumns",
                  [](GameObject& panel, std::vector<GameObject*>&) {
                      auto& grid = panel.AddComponent<GridLayoutGroup>();
                      // The second column starts at 30 + 200 + 20 = 250. The third child wraps to
                      // a row at 40 + 100 + 10 = 150. Cells override the children's own 50 by 30.
                      grid.columns = 2;
                      grid.cellSize = {200, 100};
                      grid.spacing = {20, 10};
                      grid.padding = {30, 0, 40, 0};
                  },
                  {{30, 40, 200, 100}, {250, 40, 200, 100}, {30, 150, 200, 100}}},
        GroupCase{"FitterShrinksToTheColumn",
                  [](GameObject& panel, std::vector<GameObject*>& children) {
                      auto& column = panel.AddComponent<VerticalLayoutGroup>();
                      column.controlChildWidth = column.controlChildHeight = true;
                      column.padding = {0, 0, 10, 10};
                      for (GameObject* child : children)
                          Ask(*child, 200, 40);
                      // Sits on the same object as the column and sizes the panel to what the
                      // column asks for: 200 wide, and 10 + 3 * 40 + 10 = 140 high.
                      auto& fitter = panel.AddComponent<ContentSizeFitter>();
                      fitter.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
                      fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
                  },
                  {{0, 10, 200, 40}, {0, 50, 200, 40}, {0, 90, 200, 40}},
                  {200, 140}},
        GroupCase{"NestedRowTakesItsTallestChild",
                  [](GameObject& panel, std::vector<GameObject*>& children) {
                      auto& column = panel.AddComponent<VerticalLayoutGroup>();
                      column.controlChildWidth = column.controlChildHeight = true;
                      column.childForceExpandWidth = true;
                      // The first child is itself a group. Its preferred height is the larger of
                      // 70 and 120, and the column has to know it before placing the others at 120
                      // and 150.
                      auto& row = children[0]->AddComponent<HorizontalLayoutGroup>();
                      row.controlChildWidth = row.controlChildHeight = true;
                      Ask(children[0]->CreateChild("a"), 100, 70);
                      Ask(children[0]->CreateChild("b"), 100, 120);
                      Ask(*children[1], 10, 30);
                      Ask(*children[2], 10, 30);
                  },
                  {{0, 0, 600, 120}, {0, 120, 600, 30}, {0, 150, 600, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFixture, LayoutFollowsChangesAndIsStable) {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder panel = Box(root, "panel", 0, 0, 600, 400);
    // The spacing of 10 puts the second child at 50 + 10 = 60, and later, once the first asks for
    // 90, at 100.
    auto& column = panel.AddColumn(10);
    column.controlChildHeight = true;
    GameObject& first = panel.Child("first").Object();
    GameObject& second = panel.Child("second").Object();
    Ask(first, 100, 50);
    Ask(second, 100, 50);
    LayoutPass::Resolve();
    EXPECT_NEAR(InParent(second).y, 60, 1e-3);

    first.SetActive(false); // an inactive child leaves the column
    LayoutPass::Resolve();
    EXPECT_NEAR(InParent(second).y, 0, 1e-3);

    first.SetActive(true);
    first.GetComponent<LayoutElement>()->preferredHeight = 90;
    app.RunFrames(1); // the app's layout stage resolves it
    EXPECT_NEAR(InParent(second).y, 100, 1e-3);
    // Resolving again with nothing changed must give exactly the same position, hence an equality
    // check without tolerance; drift would move the page a little on each pass.
    const Vec2 before = second.transform().AnchoredPosition();
    LayoutPass::Resolve();
    EXPECT_EQ(second.transform().AnchoredPosition(), before);
}

} // namespace
} // namespace engine
