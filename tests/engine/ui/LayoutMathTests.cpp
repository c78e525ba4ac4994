#include <gtest/gtest.h>
#include <ostream>
#include <vector>
#include "engine/ui/LayoutMath.h"

namespace engine {
namespace {

using Slot = LayoutMath::Slot;
using Child = LayoutMath::Child;

struct LinearCase {
    const char* name;
    LayoutMath::Linear group;
    int axis;
    float groupSize;
    std::vector<Child> children;
    std::vector<Slot> expected;
};

LayoutMath::Linear Row(bool control, bool expand, ChildAlignment alignment = ChildAlignment::UpperLeft,
                       float spacing = 10.0f, Padding padding = {}) {
    LayoutMath::Linear group;
    group.axis = 0;
    group.spacing = spacing;
    group.padding = padding;
    group.alignment = alignment;
    group.controlWidth = group.controlHeight = control;
    group.expandWidth = group.expandHeight = expand;
    return group;
}

void PrintTo(const LinearCase& c, std::ostream* os) {
    *os << c.name;
}

class LinearLayoutTest : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearLayoutTest, PlacesChildren) {
    const LinearCase& c = GetParam();
    const auto slots = LayoutMath::LinearArrange(c.group, c.axis, c.groupSize, c.children);
    ASSERT_EQ(slots.size(), c.expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_FLOAT_EQ(slots[i].offset, c.expected[i].offset) << "child " << i;
        EXPECT_FLOAT_EQ(slots[i].size, c.expected[i].size) << "child " << i;
    }
}

// Children ask (min, preferred, flexible) and are currently 50 wide unless said otherwise.
const Child small{{20, 40, 0}, 50};
const Child flexible{{20, 40, 1}, 50};

INSTANTIATE_TEST_SUITE_P(
    Table, LinearLayoutTest,
    ::testing::Values(
        // Kept sizes, packed from the left with spacing.
        LinearCase{"KeepSizesLeft", Row(false, false), 0, 300, {small, small}, {{0, 50}, {60, 50}}},
        // Kept sizes, the block centred: 110 used of 300.
        LinearCase{"KeepSizesCentred", Row(false, false, ChildAlignment::MiddleCenter), 0, 300, {small, small},
                   {{95, 50}, {155, 50}}},
        LinearCase{"KeepSizesRight", Row(false, false, ChildAlignment::UpperRight), 0, 300, {small, small},
                   {{190, 50}, {250, 50}}},
        // Controlled: preferred sizes when there is room and nothing is flexible.
        LinearCase{"ControlPreferred", Row(true, false), 0, 300, {small, small}, {{0, 40}, {50, 40}}},
        // Controlled and expanded: the 300 - 10 spacing split evenly.
        LinearCase{"ControlExpand", Row(true, true), 0, 300, {small, small}, {{0, 145}, {155, 145}}},
        // Only the flexible child takes the surplus.
        LinearCase{"FlexibleTakesSurplus", Row(true, false), 0, 300, {small, flexible}, {{0, 40}, {50, 250}}},
        // Too little room: halfway between min (50 total) and preferred (90 total) at 70.
        LinearCase{"ShrinksTowardsMin", Row(true, false), 0, 70, {small, small}, {{0, 30}, {40, 30}}},
        // Below min children stay at min and overflow.
        LinearCase{"NeverBelowMin", Row(true, false), 0, 10, {small, small}, {{0, 20}, {30, 20}}},
        // Expand without control: slots widen, children keep their size, placed in their slot.
        LinearCase{"ExpandWithoutControlCentresInSlot", Row(false, true, ChildAlignment::MiddleCenter), 0, 310,
                   {small, small}, {{50, 50}, {210, 50}}},
        // Padding on the leading edge and inside the room.
        LinearCase{"Padding", Row(true, true, ChildAlignment::UpperLeft, 0, {10, 30, 0, 0}), 0, 200, {small, small},
                   {{10, 80}, {90, 80}}},
        // Across the row: controlled and expanded fills the height inside padding.
        LinearCase{"AcrossExpandFills", Row(true, true, ChildAlignment::UpperLeft, 0, {0, 0, 5, 15}), 1, 100, {small},
                   {{5, 80}}},
        // Across, controlled without expand: preferred, aligned to the bottom.
        LinearCase{"AcrossPreferredAligned", Row(true, false, ChildAlignment::LowerLeft), 1, 100, {small}, {{60, 40}}},
        // Across, kept size centred.
        LinearCase{"AcrossKeptCentred", Row(false, false, ChildAlignment::MiddleCenter), 1, 100, {small}, {{25, 50}}},
        LinearCase{"Empty", Row(true, true), 0, 100, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinearLayoutTotals, SumAlongAndMaxAcross) {
    LayoutMath::Linear column = Row(true, false, ChildAlignment::UpperLeft, 8, {4, 6, 10, 20});
    column.axis = 1;
    const std::vector<Child> children{{{20, 40, 0}, 0}, {{30, 35, 2}, 0}};
    const LayoutSizes along = LayoutMath::LinearTotals(column, 1, children);
    EXPECT_FLOAT_EQ(along.min, 30 + 20 + 30 + 8);
    EXPECT_FLOAT_EQ(along.preferred, 30 + 40 + 35 + 8);
    EXPECT_FLOAT_EQ(along.flexible, 2);
    const LayoutSizes across = LayoutMath::LinearTotals(column, 0, children);
    EXPECT_FLOAT_EQ(across.min, 10 + 30);
    EXPECT_FLOAT_EQ(across.preferred, 10 + 40);
    EXPECT_FLOAT_EQ(across.flexible, 2);
}

TEST(LinearLayoutTotals, PreferredNeverBelowMin) {
    const std::vector<Child> children{{{50, 10, 0}, 0}};
    const LayoutSizes total = LayoutMath::LinearTotals(Row(true, false), 0, children);
    EXPECT_FLOAT_EQ(total.preferred, 50);
}

TEST(GridLayout, FillsRowsOfFixedColumnCount) {
    LayoutMath::Grid grid;
    grid.columns = 3;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {20, 0, 8, 0};
    const auto xs = LayoutMath::GridArrange(grid, 0, 400, 5);
    const auto ys = LayoutMath::GridArrange(grid, 1, 400, 5);
    const std::vector<float> expectedX{20, 130, 240, 20, 130};
    const std::vector<float> expectedY{8, 8, 8, 63, 63};
    ASSERT_EQ(xs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(xs[i].offset, expectedX[i]) << i;
        EXPECT_FLOAT_EQ(ys[i].offset, expectedY[i]) << i;
        EXPECT_FLOAT_EQ(xs[i].size, 100);
        EXPECT_FLOAT_EQ(ys[i].size, 50);
    }
    EXPECT_FLOAT_EQ(LayoutMath::GridTotals(grid, 0, 5).preferred, 20 + 300 + 20);
    EXPECT_FLOAT_EQ(LayoutMath::GridTotals(grid, 1, 5).preferred, 8 + 100 + 5);
}

TEST(GridLayout, CentresTheBlock) {
    LayoutMath::Grid grid;
    grid.columns = 2;
    grid.cellSize = {100, 100};
    grid.alignment = ChildAlignment::MiddleCenter;
    // Two columns of 100 in 300: 50 either side; one row of 100 in 300: 100 above.
    EXPECT_FLOAT_EQ(LayoutMath::GridArrange(grid, 0, 300, 2)[0].offset, 50);
    EXPECT_FLOAT_EQ(LayoutMath::GridArrange(grid, 1, 300, 2)[0].offset, 100);
    EXPECT_TRUE(LayoutMath::GridArrange(grid, 0, 300, 0).empty());
}

} // namespace
} // namespace engine
