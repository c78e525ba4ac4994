/*
 * Tests a cover that is scratched away cell by cell: which cells a stroke uncovers, what the cover
 * reports, and what the screen then shows. The first fixture draws nothing; it counts uncovered
 * cells and records what the cover's events deliver, so a test can hold one against the other.
 * Strokes arrive either through Scratch, in the cover's own space, or as pointer events in design
 * units, in the order press, moves, lift. The last two tests read drawn pixels, so they run a
 * frame after a change before looking.
 */
#include <cstdlib>
#include <string>
#include <vector>
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScratchImage.h"
#include "tests/engine/ui/RenderFixture.h"

namespace engine {
namespace {

// A 200x200 cover at (100, 100) in a 10x10 grid: cells 20 units wide, centres at 10, 30 .. 190
// of its own space, which runs 0..200 from its bottom-left corner.
struct ScratchFixture : UIFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder area = Box(root, "cover", 100, 100, 200, 200);
    ScratchImage& cover = area.Object().AddComponent<ScratchImage>();
    EventSystem events;
    std::vector<float> shares;
    int completions = 0;
    int started = 0;
    int stopped = 0;

    ScratchFixture() {
        // Uncovered() walks a fixed 10 by 10 grid, so this number and its two loops must change
        // together.
        cover.SetCellsPerSide(10);
        const LifetimeToken owner = cover.Token();
        cover.onCoveredChanged.AddListener(owner, [this](float share) { shares.push_back(share); });
        cover.onScratchingComplete.AddListener(owner, [this] { ++completions; });
        cover.onStrokeStarted.AddListener(owner, [this] { ++started; });
        cover.onStrokeStopped.AddListener(owner, [this] { ++stopped; });
    }
    // A finger pressed at from (design units), moved to each point in one jump, left down.
    void Press(Vec2 from, const std::vector<Vec2>& path) {
        // The press alone starts a stroke and already scratches; an empty path leaves it at that.
        // No frame runs between the events.
        events.Process(EventSystem::Pointer::Down(Screen(from.x, from.y)));
        for (const Vec2 at : path)
            events.Process(EventSystem::Pointer::Held(Screen(at.x, at.y)));
    }
    void Lift(Vec2 at) { events.Process(EventSystem::Pointer::Up(Screen(at.x, at.y))); }
    int Uncovered() const {
        int count = 0;
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                count += cover.IsCovered(column, row) ? 0 : 1;
        return count;
    }
};

TEST_F(ScratchFixture, TheBrushUncoversExactlyTheCellsWhoseCentresItReaches) {
    struct Case {
        std::string name;
        std::vector<std::pair<Vec2, Vec2>> strokes; // in the cover's own space
        float radius;
        int uncovered;
    };
    // Distance to the cell centres decides. From (100, 100) the nearest centres, such as (90, 90),
    // are 14.1 away, within 15. The next, such as (70, 90), are 31.6 away, within 32, while (70,
    // 70) at 42.4 stays covered: 4 cells, then 4 + 8 = 12. A stroke along y = 100 passes 10 from
    // the rows at 90 and 110, hence 20 cells.
    const std::vector<Case> cases{
        {"a dot between four centres", {{{100, 100}, {100, 100}}}, 15, 4},
        {"a wider dot reaches the next ring but not its corners", {{{100, 100}, {100, 100}}}, 32, 12},
        {"one long step across leaves no gap", {{{0, 100}, {200, 100}}}, 12, 20},
        {"a diagonal runs through the diagonal's centres only", {{{0, 0}, {200, 200}}}, 1, 10},
        {"a stroke off the cover touches nothing", {{{-100, -100}, {-50, 300}}}, 20, 0},
        {"a stroke leaving the cover stops at its edge", {{{190, 100}, {400, 100}}}, 12, 2},
        {"going over the same place counts once", {{{100, 100}, {100, 100}}, {{100, 100}, {100, 100}}}, 15, 4},
    };
    for (const Case& c : cases) {
        cover.Clear();
        shares.clear();
        cover.SetBrushRadius(c.radius);
        for (const auto& [from, to] : c.strokes)
            cover.Scratch(from, to);
        const float expected = (100.0f - static_cast<float>(c.uncovered)) / 100.0f;
        EXPECT_EQ(Uncovered(), c.uncovered) << c.name;
        EXPECT_FLOAT_EQ(cover.CoveredShare(), expected) << c.name;
        // Only steps that uncover something report, each with the share then left.
        if (c.uncovered == 0) {
            EXPECT_TRUE(shares.empty()) << c.name;
        } else {
            // One report even for the case with two strokes, since the second finds nothing left
            // to uncover.
            ASSERT_EQ(shares.size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(shares.back(), expected) << c.name;
        }
    }
}

TEST_F(ScratchFixture, AFastDragOfOneJumpScratchesTheWholeWayFromThePress) {
    cover.SetBrushRadius(12);
    // In the cover's own space this runs from (10, 100) to (190, 100), the outermost centres, so
    // both ends of the two rows are reached.
    Press({110, 200}, {{290, 200}});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Uncovered(), 20); // both rows beside y = 100 of its own space, end to end
    EXPECT_EQ(stopped, 0);
    Lift({290, 200});
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(started, 1);
}

TEST_F(ScratchFixture, CompletionComesOncePerClearingWhenTheShareFallsToTheThreshold) {
    cover.SetBrushRadius(12);
    cover.SetCompletionThreshold(0.6f);
    // Rows are 20 apart and the brush reaches 12, so each of these strokes uncovers just its own
    // row, a tenth of the cover: three of them leave 0.7.
    cover.Scratch({0, 10}, {200, 10});
    cover.Scratch({0, 30}, {200, 30});
    cover.Scratch({0, 50}, {200, 50});
    EXPECT_FLOAT_EQ(cover.CoveredShare(), 0.7f);
    EXPECT_EQ(completions, 0);
    cover.Scratch({0, 70}, {200, 70}); // exactly at the threshold
    EXPECT_EQ(completions, 1);
    // Scratching on below the threshold must not report completion again, even when the last cell
    // goes. A radius of 500 clears everything from the middle, as the farthest centre is about 127
    // away.
    cover.Scratch({0, 90}, {200, 190});
    cover.SetBrushRadius(500);
    cover.Scratch({100, 100}, {100, 100});
    EXPECT_EQ(cover.CoveredShare(), 0.0f);
    EXPECT_EQ(completions, 1);

    const std::size_t reported = shares.size();
    cover.Clear();
    EXPECT_EQ(cover.CoveredShare(), 1.0f);
    EXPECT_EQ(shares.size(), reported); // covering again is not scratching
    EXPECT_EQ(Uncovered(), 0);
    // Clear has made completion possible again, and the brush still reaches every cell, so one dot
    // is enough.
    cover.Scratch({100, 100}, {100, 100});
    EXPECT_EQ(completions, 2);
}

TEST_F(ScratchFixture, WithoutTouchesAFingerLeavesTheCoverAsItIs) {
    cover.SetBrushRadius(30);
    cover.SetTakesTouches(false);
    Press({150, 150}, {{250, 250}, {120, 280}});
    Lift({120, 280});
    EXPECT_EQ(cover.CoveredShare(), 1.0f);
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(started + stopped, 0);

    // Switched off mid-stroke: the rest of the stroke does nothing, the lift still ends it.
    cover.SetTakesTouches(true);
    Press({150, 150}, {});
    const float afterPress = cover.CoveredShare();
    EXPECT_LT(afterPress, 1.0f);
    cover.SetTakesTouches(false);
    events.Process(EventSystem::Pointer::Held(Screen(280, 280)));
    Lift({280, 280});
    EXPECT_EQ(cover.CoveredShare(), afterPress);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScratchFixture, AStrokeCutShortByHidingTheCoverStillStops) {
    Press({150, 150}, {{250, 150}});
    // Hiding ends the stroke at once, and the lift that follows must not end it a second time.
    area.Object().SetActive(false);
    EXPECT_EQ(stopped, 1);
    Lift({250, 150});
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScratchFixture, AFadeReachesItsAlphaOverItsDuration) {
    cover.FadeAlpha(0.0f, 0.4f);
    app.Advance(0.2);
    EXPECT_NEAR(cover.GetAlpha(), 0.5f, 0.1f);
    app.Advance(0.3);
    EXPECT_EQ(cover.GetAlpha(), 0.0f);
    cover.FadeAlpha(1.0f, 0.0f);
    EXPECT_EQ(cover.GetAlpha(), 1.0f);
    // Hidden halfway, it lands where it was going.
    cover.FadeAlpha(0.0f, 1.0f);
    app.Advance(0.3);
    area.Object().SetActive(false);
    EXPECT_EQ(cover.GetAlpha(), 0.0f);
}

constexpr Color kUnder{220, 40, 40, 255};
constexpr Color kFoil{180, 180, 190, 255};

// Alpha is left out. The channels widen to int before the subtraction, so a negative difference
// reaches abs intact.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST_F(RenderFixture, TheUncoveredPartShowsWhatLiesUnderTheCover) {
    UIBuilder root = UIBuilder::Root("Canvas");
    Box(root, "prize", 200, 600, 600, 600).AddImage(kUnder);
    UIBuilder area = Box(root, "cover", 200, 600, 600, 600);
    ScratchImage& cover = area.Object().AddComponent<ScratchImage>();
    cover.SetColor(kFoil);
    cover.SetBrushRadius(60);
    app.RunFrames(1);
    EXPECT_TRUE(Near(At(500, 900), kFoil));

    // The cover's bottom edge is at 600, so this line lies at y = 900 in design units and the
    // brush clears roughly 840 to 960, well away from the probes at 1100 and 700.
    cover.Scratch({0, 300}, {600, 300}); // a band across the middle
    app.RunFrames(1);
    EXPECT_TRUE(Near(At(500, 900), kUnder));
    EXPECT_TRUE(Near(At(250, 900), kUnder));
    EXPECT_TRUE(Near(At(500, 1100), kFoil)); // above the band
    EXPECT_TRUE(Near(At(500, 700), kFoil));  // below it

    cover.Clear();
    app.RunFrames(1);
    EXPECT_TRUE(Near(At(500, 900), kFoil));
}

TEST_F(RenderFixture, TheCoversShadingIsTintedByItsColour) {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder area = Box(root, "cover", 200, 600, 600, 600);
    ScratchImage& cover = area.Object().AddComponent<ScratchImage>();
    cover.SetGradient({Gradient::Direction::Horizontal, {Color::White(), Color::Black(), Color::White()}});
    cover.SetColor({255, 0, 0, 255});
    app.RunFrames(1);
    EXPECT_TRUE(Near(At(205, 900), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(500, 900), {0, 0, 0, 255})); // the middle key, inside one run of cells
    // A quarter of the way across is halfway between the white and black keys: half of 255 is
    // about 128, and the red tint leaves green and blue at 0.
    EXPECT_TRUE(Near(At(350, 900), {128, 0, 0, 255}));
    EXPECT_TRUE(Near(At(795, 900), {255, 0, 0, 255}));
}

} // namespace
} // namespace engine
