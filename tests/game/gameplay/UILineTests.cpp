/*
 * Sets up UILine strokes from short point lists and judges the built mesh in two ways: by exact
 * vertex and triangle counts, and by asking whether a given point lies under some triangle. A test
 * configures a line through the fixture, calls SetPoints, and then reads Built or LinePoints, so
 * the settings are in place before the points arrive. The last test reuses a single line across
 * several SetPoints calls, because the spline's point count carries over from one call to the
 * next.
 */
#include "game/gameplay/UILine.h"
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"

namespace PTQ {
namespace {

using engine::Vec2;

class UILineTest : public ::testing::Test {
protected:
    UILine& MakeLine(int roundness, bool smooth) {
        UILine& line = engine::GameObject::Create("Line").AddComponent<UILine>();
        // This is the reach to either side of the centre line, not the full width: y = 9 is
        // expected to be covered and y = 12 is not.
        line.thickness = 10.0f;
        line.lineRoundness = roundness;
        line.cubicSpline = smooth;
        return line;
    }

    // Whether some triangle of the built mesh covers the point.
    static bool Covers(UILine& line, Vec2 point) {
        const engine::MeshBuilder& mesh = line.Built();
        const auto& v = mesh.Vertices();
        const auto& index = mesh.Indices();
        // Three indices make one triangle, and an empty mesh skips the loop, so a line that draws
        // nothing covers no point.
        for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
            const Vec2 a = v[index[t]].position, b = v[index[t + 1]].position, c = v[index[t + 2]].position;
            // The sign tells which side of p-q the point r is on. For p = (0, 0), q = (100, 0) and
            // r = (50, 9) it gives 100 * 9 - 0 * 50 = 900, so r is on the positive side.
            const auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
            const float d1 = side(a, b, point), d2 = side(b, c, point), d3 = side(c, a, point);
            // A point is outside when the sides disagree in sign, so triangles wound either way
            // are accepted. The tolerance lets a point on an edge shared by two triangles count as
            // covered despite rounding.
            const bool negative = d1 < -1e-3f || d2 < -1e-3f || d3 < -1e-3f;
            const bool positive = d1 > 1e-3f || d2 > 1e-3f || d3 > 1e-3f;
            if (!(negative && positive)) {
                return true;
            }
        }
        return false;
    }

    engine::TestApp app;
};

TEST_F(UILineTest, VertexCountsFollowTheStroke) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        int roundness;
        bool smooth;
        std::size_t vertices;
        std::size_t triangles;
    };
    // Fan triangles share no vertices and cost three each, while a quad has four vertices for two
    // triangles. Two points therefore give 2 * 4 * 3 + 4 = 28 vertices and 2 * 4 + 2 = 10
    // triangles.
    const Case cases[] = {
        {"one point draws nothing", {{5, 5}}, 4, false, 0, 0},
        // Two half-disc caps of 4 triangles each and one quad.
        {"two points", {{0, 0}, {100, 0}}, 4, false, 2 * 4 * 3 + 4, 2 * 4 + 2},
        {"repeats are drawn once", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, 4, false, 2 * 4 * 3 + 4, 2 * 4 + 2},
        {"no roundness, no caps", {{0, 0}, {100, 0}}, 0, false, 4, 2},
        // Caps, two quads and a quarter-disc corner fan of 4 triangles.
        {"right angle", {{0, 0}, {100, 0}, {100, 100}}, 4, false, 2 * 4 * 3 + 2 * 4 + 4 * 3, 2 * 4 + 2 * 2 + 4},
        // Smoothed, the three points are resampled to three, and the corner takes one triangle.
        {"right angle smoothed", {{0, 0}, {100, 0}, {100, 100}}, 4, true, 2 * 4 * 3 + 2 * 4 + 3, 2 * 4 + 2 * 2 + 1},
        {"straight on has no corner", {{0, 0}, {50, 0}, {100, 0}}, 4, false, 2 * 4 * 3 + 2 * 4, 2 * 4 + 2 * 2},
    };
    for (const Case& c : cases) {
        UILine& line = MakeLine(c.roundness, c.smooth);
        line.SetPoints(c.points);
        const engine::MeshBuilder& mesh = line.Built();
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.name;
    }
}

TEST_F(UILineTest, BandPassesThroughItsPointsAndNoFurther) {
    UILine& line = MakeLine(6, false);
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}, {-50, 150}};
    line.SetPoints(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(Covers(line, points[i])) << "point " << i;
        if (i > 0) {
            // The midpoints catch a segment that is missing although its end points are covered by
            // neighbouring geometry.
            EXPECT_TRUE(Covers(line, Vec2::Lerp(points[i - 1], points[i], 0.5f))) << "middle of segment " << i;
        }
    }
    // Within thickness across the band, at the rounded end, and outside.
    EXPECT_TRUE(Covers(line, {50, 9}));
    EXPECT_TRUE(Covers(line, {50, -9}));
    EXPECT_TRUE(Covers(line, {-8, 0}));
    EXPECT_FALSE(Covers(line, {50, 12}));
    EXPECT_FALSE(Covers(line, {-12, 0}));
    EXPECT_FALSE(Covers(line, {50, 50}));
}

TEST_F(UILineTest, CornerIsFilledOnTheOuterSide) {
    // A left turn at (100, 0): the outer corner lies below and to the right.
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    // The point is past the end of the first quad (x > 100) and before the start of the second (y
    // < 0), so neither can cover it. It is about 8.5 from the corner, within the reach of 10, so a
    // corner fan does.
    const Vec2 outerCorner{106, -6};
    UILine& rounded = MakeLine(4, false);
    rounded.SetPoints(points);
    EXPECT_TRUE(Covers(rounded, outerCorner));
    UILine& bare = MakeLine(0, false);
    bare.SetPoints(points);
    EXPECT_FALSE(Covers(bare, outerCorner));
}

TEST_F(UILineTest, LetsThePointerThroughToTheLetters) {
    EXPECT_FALSE(MakeLine(4, false).RaycastTarget());
}

TEST_F(UILineTest, SmoothingResamplesAndNeverShrinks) {
    UILine& line = MakeLine(4, true);
    line.cubicSplinePoints = 10;

    line.SetPoints(std::vector<Vec2>{{0, 0}, {100, 0}});
    EXPECT_EQ(line.LinePoints(), (std::vector<Vec2>{{0, 0}, {100, 0}})) << "two points stay straight";

    line.SetPoints(std::vector<Vec2>{{0, 0}, {50, 40}, {100, 0}});
    EXPECT_EQ(line.LinePoints().size(), 10u);
    EXPECT_NEAR(line.LinePoints().front().x, 0, 1e-3f);
    EXPECT_NEAR(line.LinePoints().back().x, 100, 1e-2f);

    std::vector<Vec2> twelve;
    for (int i = 0; i < 12; ++i) {
        // A zigzag of twelve points, 20 apart in x with y alternating between 0 and 30, which is
        // more than the ten samples asked for.
        twelve.push_back({i * 20.0f, (i % 2) * 30.0f});
    }
    line.SetPoints(twelve);
    EXPECT_EQ(line.LinePoints().size(), 12u);
    // The field itself is raised to the number of input points, so the larger count outlasts this
    // call.
    EXPECT_EQ(line.cubicSplinePoints, 12);

    line.SetPoints(std::vector<Vec2>{{0, 0}, {50, 40}, {100, 0}, {150, 40}});
    // Four points now yield twelve samples rather than ten, since the count raised by the previous
    // call is kept.
    EXPECT_EQ(line.LinePoints().size(), 12u);
    EXPECT_TRUE(Covers(line, {50, 40}));
}

} // namespace
} // namespace PTQ
