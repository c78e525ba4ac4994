/*
 * Draws each kind of prop from a handful of flat shapes, standing on a given ground point. Draw
 * picks the routine; most routines take a random size once and multiply every measure by it, so
 * proportions hold. Daylight shapes go to canvas, while windows, lamps and glows go to a second
 * canvas, lights, whose rows are shifted by lightsOffsetY. Shapes are painted back to front, so
 * the order of calls within a routine decides what hides what. The routines share one random
 * source, so adding or removing a draw changes the numbers that later props receive.
 */
#include "tools/artgen/PropPainter.h"
#include <cmath>
#include <vector>

namespace PTQ::Tools {

namespace {

// Shared by windows, the lighthouse lamp and the boat's lantern, so these lights match.
const Paint kWarmLight{1.0, 0.85, 0.55, 1.0};

// A leaf from base to tip, bulging by width to one side of the line between them.
std::vector<Point> Leaf(Point base, Point tip, double width) {
    // Base and tip must differ, since their distance is a divisor. The far side bulges by 0.4 of
    // the width: from (0, 0) to (10, 0) with width 2, the side points are (5, 2) and (5, -0.8).
    const double dx = tip.x - base.x, dy = tip.y - base.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / length * width, ny = dx / length * width;
    const Point middle{(base.x + tip.x) / 2, (base.y + tip.y) / 2};
    return {base, {middle.x + nx, middle.y + ny}, tip, {middle.x - nx * 0.4, middle.y - ny * 0.4}};
}

} // namespace

// Only y is shifted between the two canvases; x is the same on both. Routines therefore work in
// canvas coordinates and add lightsOffsetY just where they draw on lights.
PropPainter::PropPainter(Canvas& canvas, Canvas& lights, int lightsOffsetY, const ChapterStyle::Palette& palette, Paint ground,
                         double scale, SeededRandom& random)
    : canvas(canvas), lights(lights), lightsOffsetY(lightsOffsetY), palette(palette), ground(ground), scale(scale), random(random) {}

void PropPainter::Draw(Motif::Prop prop, double x, double groundY) {
    using P = Motif::Prop;
    // One call draws one prop, so repeating it for a motif's count is left to the caller. There is
    // no default case, which lets a compiler's enum warning point out a Prop without a routine.
    switch (prop) {
    // Three tree kinds share one routine and differ only in canopy colour and fruit. Canopies
    // taken from ground follow the band the tree stands in.
    case P::RoundTree: RoundTree(x, groundY, ground.Darker(0.16), false); break;
    case P::FruitTree: RoundTree(x, groundY, ground.Darker(0.12), true); break;
    case P::BlossomTree: RoundTree(x, groundY, palette.accent, false); break;
    case P::Pine: Pine(x, groundY); break;
    case P::Birch: Birch(x, groundY); break;
    case P::Palm: Palm(x, groundY); break;
    case P::Bamboo: Bamboo(x, groundY); break;
    case P::Baobab: Baobab(x, groundY); break;
    case P::Bush: Bush(x, groundY); break;
    case P::House: House(x, groundY); break;
    case P::Windmill: Windmill(x, groundY); break;
    case P::Lighthouse: Lighthouse(x, groundY); break;
    case P::Castle: Castle(x, groundY); break;
    case P::Temple: Temple(x, groundY); break;
    case P::Stones: Stones(x, groundY); break;
    case P::Boat: Boat(x, groundY); break;
    case P::Lotus: Lotus(x, groundY); break;
    case P::Reeds: Reeds(x, groundY); break;
    case P::Flowers: Flower(x, groundY); break;
    case P::Crystals: Crystal(x, groundY); break;
    case P::FloatingIsland: FloatingIsland(x, groundY); break;
    case P::Waterfall: Waterfall(x, groundY); break;
    case P::Fireflies: Firefly(x, groundY); break;
    case P::LavenderRows:
    case P::VineRows: break; // fields, drawn over the whole band by the scene
    }
}

void PropPainter::RoundTree(double x, double y, const Paint& canopy, bool fruit) {
    // Since y grows downwards, heights are subtracted from the ground line. At s = 1 the crown's
    // centre is 21 above the ground and its top 29.
    const double s = scale * random.Uniform(0.8, 1.2);
    const Paint trunk = palette.wood.MixedWith(ground, 0.35);
    // Ending one pixel below the ground line, whatever the scale, keeps a soft lower edge from
    // showing as a gap. Other props that stand on the ground do the same.
    canvas.FillRect(x - 1.6 * s, y - 14 * s, x + 1.6 * s, y + 1, trunk);
    const double top = y - 18 * s;
    // The darker side lobes come first, the main crown covers their inner halves, and the
    // translucent highlight goes on last.
    canvas.FillEllipse(x - 5 * s, top + 2 * s, 7 * s, 6.5 * s, canopy.Darker(0.06));
    canvas.FillEllipse(x + 5 * s, top + 2 * s, 7 * s, 6.5 * s, canopy.Darker(0.06));
    canvas.FillEllipse(x, top - 3 * s, 8.5 * s, 8 * s, canopy);
    canvas.FillEllipse(x - 2.5 * s, top - 6 * s, 4.5 * s, 3.5 * s, canopy.Lighter(0.14).WithAlpha(0.7));
    if (!fruit)
        return;
    // Fruit has to follow the canopy or it would be hidden. Trees without fruit return before
    // these draws and so use up fewer random numbers.
    for (int i = 0; i < 6; ++i)
        canvas.FillEllipse(x + random.Uniform(-9, 9) * s, top + random.Uniform(-7, 5) * s, 1.4 * s, 1.4 * s, palette.accent);
}

void PropPainter::Pine(double x, double y) {
    const double s = scale * random.Uniform(0.75, 1.3);
    const Paint needles = ground.Darker(0.28);
    canvas.FillRect(x - 1.2 * s, y - 6 * s, x + 1.2 * s, y + 1, palette.wood.Darker(0.2));
    // Tiers start 8 units apart but are 13 tall, so each overlaps the one below by 5. At s = 1
    // their half widths are 8, 6.2 and 4.4, and the tip is 33 above the ground.
    for (int tier = 0; tier < 3; ++tier) {
        const double base = y - 4 * s - tier * 8 * s;
        const double half = (8 - tier * 1.8) * s;
        const Point tierShape[] = {{x - half, base}, {x + half, base}, {x, base - 13 * s}};
        canvas.FillPolygon(tierShape, tier == 2 ? needles.Lighter(0.05) : needles);
    }
}

void PropPainter::Birch(double x, double y) {
    const double s = scale * random.Uniform(0.8, 1.25);
    const Paint bark{0.95, 0.94, 0.9, 1.0};
    canvas.FillRect(x - 1.1 * s, y - 34 * s, x + 1.1 * s, y + 1, bark);
    // Each mark starts at the trunk's left edge and is 0.9 to 2.2 units wide, so it never sticks
    // out past the right edge.
    for (int mark = 0; mark < 5; ++mark) {
        const double at = y - random.Uniform(3, 32) * s;
        canvas.FillRect(x - 1.1 * s, at, x + random.Uniform(-0.2, 1.1) * s, at + 0.9 * s, palette.wood.Darker(0.4));
    }
    const Paint leaves = palette.accent.MixedWith(ground, 0.35);
    // Clumps are centred 24 to 38 units up, around the trunk's top at 34, and alternate between
    // two shades so that they stay distinct where they overlap.
    for (int clump = 0; clump < 6; ++clump)
        canvas.FillEllipse(x + random.Uniform(-6, 6) * s, y - random.Uniform(24, 38) * s, 4.5 * s, 4 * s,
                           clump % 2 ? leaves : leaves.Lighter(0.12));
}

void PropPainter::Palm(double x, double y) {
    const double s = scale * random.Uniform(0.85, 1.2);
    // The side is drawn first and the amount second, so a palm leans at least 4 units one way or
    // the other and is never straight.
    const double lean = (random.Uniform(0, 1) < 0.5 ? -1 : 1) * random.Uniform(4, 9) * s;
    const Paint trunk = palette.wood.MixedWith(ground, 0.2);
    Point crown{};
    // Squaring t keeps the foot upright and bends the upper part: with a lean of 8 at s = 1, the
    // trunk has moved 2 sideways at half height and 8 at the top. Steps are about 2.4 units apart
    // and the ellipses 2.6 tall, so they join into one trunk.
    for (int step = 0; step <= 14; ++step) {
        const double t = step / 14.0;
        const Point at{x + lean * t * t, y - 34 * s * t};
        canvas.FillEllipse(at.x, at.y, (1.9 - 0.6 * t) * s, 1.3 * s, step % 2 ? trunk : trunk.Darker(0.1));
        crown = at;
    }
    const Paint fronds = ground.Darker(0.22);
    // Offsets from the crown, which the loop above leaves at the trunk's top. A negative y points
    // up, so the last two fronds hang down over the trunk.
    const Point tips[] = {{-14, 4}, {-10, -5}, {0, -9}, {10, -5}, {14, 4}, {-6, 8}, {7, 8}};
    for (const Point& tip : tips) {
        const auto leaf = Leaf(crown, {crown.x + tip.x * s, crown.y + tip.y * s}, 2.2 * s);
        canvas.FillPolygon(leaf, fronds);
    }
}

void PropPainter::Bamboo(double x, double y) {
    const double s = scale * random.Uniform(0.8, 1.2);
    const double height = random.Uniform(60, 95) * s;
    const Paint stalk = ground.Darker(0.1).MixedWith(palette.accent, 0.25);
    canvas.FillRect(x - 1.4 * s, y - height, x + 1.4 * s, y + 1, stalk);
    // Joints sit every 10 units and stop short of the top: a stalk of 60 at s = 1 gets them at 10,
    // 20, 30, 40 and 50.
    for (double node = y - 10 * s; node > y - height; node -= 10 * s)
        canvas.FillRect(x - 1.6 * s, node, x + 1.6 * s, node + 0.8 * s, stalk.Darker(0.25));
    for (int leaf = 0; leaf < 4; ++leaf) {
        // Leaves grow from the upper 60 percent of the stalk, alternating left and right, with
        // tips 4 units lower than where they start.
        const double at = y - height + random.Uniform(0, height * 0.6);
        const double side = leaf % 2 ? 1 : -1;
        canvas.FillPolygon(Leaf({x, at}, {x + side * 11 * s, at + 4 * s}, 1.6 * s), stalk.Darker(0.15));
    }
}

void PropPainter::Baobab(double x, double y) {
    const double s = scale * random.Uniform(0.9, 1.2);
    const Paint bark = palette.wood.MixedWith(ground, 0.3);
    const Point trunk[] = {{x - 5 * s, y + 1}, {x + 5 * s, y + 1}, {x + 2.5 * s, y - 20 * s}, {x - 2.5 * s, y - 20 * s}};
    canvas.FillPolygon(trunk, bark);
    const Paint canopy = ground.Darker(0.25);
    // The canopy reaches down to 18 units above the ground, so it covers the flat top of the trunk
    // at 20.
    canvas.FillEllipse(x, y - 23 * s, 20 * s, 5 * s, canopy);
    canvas.FillEllipse(x - 9 * s, y - 26 * s, 10 * s, 3.5 * s, canopy.Lighter(0.08));
    canvas.FillEllipse(x + 10 * s, y - 25 * s, 9 * s, 3.5 * s, canopy.Lighter(0.04));
}

void PropPainter::Bush(double x, double y) {
    const double s = scale * random.Uniform(0.8, 1.3);
    const Paint leaves = ground.Darker(0.14);
    // The two low lobes dip below the ground line, which roots the bush; the lighter one in the
    // middle covers where they meet.
    canvas.FillEllipse(x - 4 * s, y - 2 * s, 5 * s, 4 * s, leaves);
    canvas.FillEllipse(x + 4 * s, y - 2 * s, 5 * s, 4 * s, leaves);
    canvas.FillEllipse(x, y - 5 * s, 5.5 * s, 5 * s, leaves.Lighter(0.08));
}

void PropPainter::House(double x, double y) {
    const double s = scale * random.Uniform(0.9, 1.1);
    const Paint wall = palette.stone.Lighter(0.35).MixedWith(ground, 0.15);
    canvas.FillRect(x - 9 * s, y - 12 * s, x + 9 * s, y + 1, wall);
    // The roof begins half a unit below the top of the wall so that no background shows between
    // them, and overhangs it by 2 units on each side.
    const Point roof[] = {{x - 11 * s, y - 11.5 * s}, {x + 11 * s, y - 11.5 * s}, {x + 6 * s, y - 20 * s}, {x - 6 * s, y - 20 * s}};
    canvas.FillPolygon(roof, palette.accent.Darker(0.25));
    canvas.FillRect(x + 3 * s, y - 23 * s, x + 5.5 * s, y - 16 * s, palette.stone.Darker(0.2));
    Window(x - 6 * s, y - 8.5 * s, 3.5 * s, 3.5 * s);
    Window(x + 2 * s, y - 8.5 * s, 3.5 * s, 3.5 * s);
}

void PropPainter::Windmill(double x, double y) {
    const double s = scale * random.Uniform(0.9, 1.1);
    const Paint body = palette.stone.Lighter(0.4);
    const Point tower[] = {{x - 7 * s, y + 1}, {x + 7 * s, y + 1}, {x + 4 * s, y - 34 * s}, {x - 4 * s, y - 34 * s}};
    canvas.FillPolygon(tower, body);
    canvas.FillEllipse(x, y - 35 * s, 4.5 * s, 3.5 * s, palette.accent.Darker(0.3));
    const Point hub{x, y - 34 * s};
    const Paint sail = palette.wood.Lighter(0.25);
    // Unit vectors along the four diagonals, so the lengths below are plain distances from the
    // hub.
    const Point arms[] = {{0.7071, -0.7071}, {0.7071, 0.7071}, {-0.7071, 0.7071}, {-0.7071, -0.7071}};
    const double tilt = random.Uniform(-0.25, 0.25);
    for (const Point& arm : arms) {
        // Adding tilt times the perpendicular turns the arm without sine or cosine. At the limit
        // of 0.25 that is about 14 degrees, and the arm grows by only some 3 percent. All four
        // arms share one tilt, so the cross stays square.
        const Point direction{arm.x - arm.y * tilt, arm.y + arm.x * tilt};
        const Point tip{hub.x + direction.x * 24 * s, hub.y + direction.y * 24 * s};
        // At right angles to the arm and always on the same side of it, which gives the four sails
        // the same sense of rotation.
        const Point side{-direction.y * 3.2 * s, direction.x * 3.2 * s};
        const Point blade[] = {{hub.x + direction.x * 4 * s, hub.y + direction.y * 4 * s}, tip,
                               {tip.x + side.x, tip.y + side.y},
                               {hub.x + direction.x * 4 * s + side.x, hub.y + direction.y * 4 * s + side.y}};
        canvas.FillPolygon(blade, sail);
    }
    canvas.FillEllipse(hub.x, hub.y, 1.6 * s, 1.6 * s, palette.wood.Darker(0.3));
    Window(x - 1.5 * s, y - 12 * s, 3 * s, 4 * s);
}

void PropPainter::Lighthouse(double x, double y) {
    const double s = scale;
    const Paint white = palette.stone.Lighter(0.7);
    const Point tower[] = {{x - 7 * s, y + 1}, {x + 7 * s, y + 1}, {x + 4.5 * s, y - 48 * s}, {x - 4.5 * s, y - 48 * s}};
    canvas.FillPolygon(tower, white);
    for (const double band : {12.0, 30.0}) {
        // The stripe edges follow the tower's taper from 7 to 4.5 over 48 units. For the band at
        // 12 the half width is 6.375 at its foot and about 6.01 at its top, 7 units higher.
        const double w0 = 7 - band / 48 * 2.5, w1 = 7 - (band + 7) / 48 * 2.5;
        const Point stripe[] = {{x - w0 * s, y - band * s}, {x + w0 * s, y - band * s}, {x + w1 * s, y - (band + 7) * s}, {x - w1 * s, y - (band + 7) * s}};
        canvas.FillPolygon(stripe, palette.accent.Darker(0.1));
    }
    canvas.FillRect(x - 6 * s, y - 49.5 * s, x + 6 * s, y - 47.5 * s, palette.stone.Darker(0.3));
    canvas.FillRect(x - 3.5 * s, y - 56 * s, x + 3.5 * s, y - 49.5 * s, kWarmLight.Darker(0.25));
    const Point cap[] = {{x - 5 * s, y - 56 * s}, {x + 5 * s, y - 56 * s}, {x, y - 62 * s}};
    canvas.FillPolygon(cap, palette.accent.Darker(0.35));
    // This point already includes lightsOffsetY because the beam is drawn straight onto lights.
    // Glow adds the offset itself, so it gets the plain canvas height; passing lamp.y there would
    // shift it twice.
    const Point lamp{x, y - 52.5 * s + lightsOffsetY};
    const Point beam[] = {lamp, {lamp.x - 140 * s, lamp.y - 14 * s}, {lamp.x - 140 * s, lamp.y + 12 * s}};
    lights.FillPolygon(beam, kWarmLight.WithAlpha(0.22));
    Glow(x, y - 52.5 * s, 9 * s, kWarmLight);
    // Covers the same area as the lamp room on canvas, 56 to 49.5 units up, and comes after the
    // glow so that it stays the brightest part.
    lights.FillRect(x - 3.5 * s, lamp.y - 3.5 * s, x + 3.5 * s, lamp.y + 3 * s, kWarmLight.Lighter(0.5));
}

void PropPainter::Castle(double x, double y) {
    const double s = scale;
    const Paint wall = palette.stone.MixedWith(ground, 0.2);
    canvas.FillRect(x - 26 * s, y - 20 * s, x + 26 * s, y + 1, wall);
    // Battlements are 2.6 wide with gaps of 2.4. The eleventh and last ends 0.6 beyond the wall,
    // which the right tower then covers, so towers must be drawn afterwards.
    for (double merlon = x - 26 * s; merlon < x + 26 * s; merlon += 5 * s)
        canvas.FillRect(merlon, y - 23 * s, merlon + 2.6 * s, y - 19.5 * s, wall);
    for (const double offset : {-26.0, 0.0, 26.0}) {
        const double tall = offset == 0.0 ? 42 : 32;
        const double cx = x + offset * s;
        canvas.FillRect(cx - 5.5 * s, y - tall * s, cx + 5.5 * s, y + 1, wall.Lighter(0.06));
        const Point roof[] = {{cx - 7 * s, y - tall * s}, {cx + 7 * s, y - tall * s}, {cx, y - (tall + 13) * s}};
        canvas.FillPolygon(roof, palette.accent.Darker(0.2));
        Window(cx - 1.4 * s, y - (tall - 7) * s, 2.8 * s, 4 * s);
    }
    // The gate lies over the foot of the middle tower and reaches below the ground line, which
    // leaves an arch visible if the ground there is painted over later.
    canvas.FillEllipse(x, y - 4 * s, 4.5 * s, 7 * s, palette.wood.Darker(0.35));
    Window(x - 14 * s, y - 13 * s, 2.6 * s, 3.6 * s);
    Window(x + 11.5 * s, y - 13 * s, 2.6 * s, 3.6 * s);
}

void PropPainter::Temple(double x, double y) {
    const double s = scale;
    const Paint stone = palette.stone.MixedWith(ground, 0.25);
    // Half widths shrink from 26 to 8 while each step rises 6 units, so the top lies at 30,
    // exactly where the shrine begins. Each step also overlaps the one beneath by a pixel.
    for (int step = 0; step < 5; ++step) {
        const double half = (26 - step * 4.5) * s;
        canvas.FillRect(x - half, y - (step + 1) * 6 * s, x + half, y - step * 6 * s + 1, step % 2 ? stone : stone.Lighter(0.07));
    }
    canvas.FillRect(x - 5 * s, y - 38 * s, x + 5 * s, y - 30 * s, stone.Darker(0.08));
    const Point roof[] = {{x - 7 * s, y - 38 * s}, {x + 7 * s, y - 38 * s}, {x, y - 44 * s}};
    canvas.FillPolygon(roof, palette.accent.Darker(0.2));
    Window(x - 1.8 * s, y - 36 * s, 3.6 * s, 5 * s);
}

void PropPainter::Stones(double x, double y) {
    const Paint stone = palette.stone.MixedWith(ground, 0.2);
    // One call draws the whole group of ten stones. The back row is smaller and paler, and the
    // front row stands 8 units lower and is drawn second, so it overlaps the back one and looks
    // nearer.
    for (int row = 0; row < 2; ++row) {
        const double s = scale * (row == 0 ? 0.8 : 1.15);
        const double rowY = y + row * 8 * scale;
        for (int i = 0; i < 5; ++i) {
            const double cx = x + (i - 2) * 15 * s + random.Uniform(-2, 2) * s;
            const double tall = random.Uniform(11, 17) * s;
            const Point slab[] = {{cx - 3.5 * s, rowY + 1}, {cx + 3.5 * s, rowY + 1}, {cx + 3 * s, rowY - tall}, {cx - 2.6 * s, rowY - tall - 1 * s}};
            canvas.FillPolygon(slab, row == 0 ? stone.Lighter(0.1) : stone);
        }
    }
    const Point lintel[] = {{x - 11 * scale, y - 15 * scale}, {x + 11 * scale, y - 15 * scale}, {x + 11 * scale, y - 18 * scale}, {x - 11 * scale, y - 18 * scale}};
    canvas.FillPolygon(lintel, stone.Lighter(0.05));
}

void PropPainter::Boat(double x, double y) {
    const double s = scale * random.Uniform(0.8, 1.1);
    // Here y is the waterline: the hull narrows down to it, and the pale translucent strip just
    // below reads as a reflection.
    const Point hull[] = {{x - 10 * s, y - 4 * s}, {x + 10 * s, y - 4 * s}, {x + 7 * s, y}, {x - 7 * s, y}};
    canvas.FillPolygon(hull, palette.wood.Darker(0.15));
    canvas.FillRect(x - 0.5 * s, y - 22 * s, x + 0.5 * s, y - 4 * s, palette.wood.Darker(0.3));
    const Point sail[] = {{x + 0.8 * s, y - 21 * s}, {x + 0.8 * s, y - 6 * s}, {x + 10 * s, y - 6 * s}};
    canvas.FillPolygon(sail, palette.stone.Lighter(0.75));
    canvas.FillRect(x - 9 * s, y + 0.5 * s, x + 9 * s, y + 1.3 * s, palette.water.Lighter(0.3).WithAlpha(0.6));
    Glow(x - 6 * s, y - 6 * s, 3 * s, kWarmLight);
}

void PropPainter::Lotus(double x, double y) {
    const double s = scale * random.Uniform(0.7, 1.2);
    canvas.FillEllipse(x, y, 8 * s, 2.2 * s, palette.near.MixedWith(palette.water, 0.3).Darker(0.1));
    // About six pads in ten carry a flower. Its middle petal is paler and 1.2 units taller than
    // the outer two.
    if (random.Uniform(0, 1) < 0.6) {
        for (const double side : {-1.0, 0.0, 1.0}) {
            const Point petal[] = {{x + side * 1.2 * s, y - 0.5 * s}, {x + side * 3.2 * s - 1.4 * s, y - 4.5 * s},
                                   {x + side * 2.4 * s, y - 6.5 * s + (side == 0 ? -1.2 * s : 0)}, {x + side * 3.2 * s + 1.4 * s, y - 4.5 * s}};
            canvas.FillPolygon(petal, side == 0 ? palette.accent.Lighter(0.2) : palette.accent);
        }
    }
}

void PropPainter::Reeds(double x, double y) {
    const double s = scale * random.Uniform(0.8, 1.2);
    const Paint stem = ground.Darker(0.2);
    for (int blade = 0; blade < 5; ++blade) {
        // Roots are 2.2 units apart, and tips lie 2.2 times as far from the centre, so the blades
        // fan out. Blades 0, 2 and 4 also carry a head near the tip.
        const double dx = (blade - 2) * 2.2 * s;
        const double tall = random.Uniform(14, 24) * s;
        canvas.FillPolygon(Leaf({x + dx, y + 1}, {x + dx * 2.2, y - tall}, 0.8 * s), stem);
        if (blade % 2 == 0)
            canvas.FillEllipse(x + dx * 2.1, y - tall * 0.85, 1.1 * s, 3 * s, palette.wood.Darker(0.2));
    }
}

void PropPainter::Flower(double x, double y) {
    const double s = scale * random.Uniform(0.7, 1.3);
    const Paint petals = random.Uniform(0, 1) < 0.7 ? palette.accent : palette.stone.Lighter(0.8);
    canvas.FillRect(x - 0.3 * s, y - 2 * s, x + 0.3 * s, y + 1, ground.Darker(0.2));
    canvas.FillEllipse(x, y - 2.4 * s, 1.5 * s, 1.3 * s, petals);
}

void PropPainter::Crystal(double x, double y) {
    const double s = scale * random.Uniform(0.8, 1.4);
    for (int shard = 0; shard < 3; ++shard) {
        // The middle shard is upright and 22 tall; the outer two are 14 tall and lean away from it
        // by 4 units.
        const double dx = (shard - 1) * 5 * s, tall = (shard == 1 ? 22 : 14) * s, lean = (shard - 1) * 4 * s;
        const Point shape[] = {{x + dx - 3 * s, y + 1}, {x + dx + 3 * s, y + 1}, {x + dx + lean + 3 * s, y - tall + 4 * s},
                               {x + dx + lean, y - tall}, {x + dx + lean - 3 * s, y - tall + 4 * s}};
        canvas.FillPolygon(shape, shard == 1 ? palette.accent.Lighter(0.25) : palette.accent);
    }
    Glow(x, y - 10 * s, 16 * s, palette.accent.Lighter(0.4));
}

void PropPainter::FloatingIsland(double x, double y) {
    const double s = scale * random.Uniform(0.7, 1.2);
    // For an island y is its upper surface, and the rock hangs up to 20 units below it.
    const Point rock[] = {{x - 16 * s, y}, {x + 16 * s, y}, {x + 6 * s, y + 10 * s}, {x + 1 * s, y + 20 * s}, {x - 7 * s, y + 9 * s}};
    canvas.FillPolygon(rock, palette.stone.MixedWith(ground, 0.3));
    canvas.FillEllipse(x, y, 16.5 * s, 3 * s, palette.mid);
    // The tree takes its size from scale and its own draw, not from the island's s. Raising it by
    // one pixel cancels the trunk's extra pixel, so it ends level with the surface.
    RoundTree(x + random.Uniform(-6, 6) * s, y - 1, palette.accent, false);
}

void PropPainter::Waterfall(double x, double y) {
    const double s = scale;
    const Paint water = palette.water.Lighter(0.45);
    // Here y is the upper lip. The water runs to the bottom edge of the canvas, so its visible
    // foot depends on what is painted over it later.
    canvas.FillRect(x - 7 * s, y, x + 7 * s, canvas.Height(), water);
    for (int streak = 0; streak < 6; ++streak) {
        const double at = x + random.Uniform(-6, 6) * s;
        canvas.FillRect(at, y + random.Uniform(0, 20) * s, at + 0.8 * s, canvas.Height(), water.Lighter(0.5).WithAlpha(0.7));
    }
}

void PropPainter::Firefly(double x, double y) {
    // A firefly leaves no mark on canvas; it exists only as a glow, 4 to 30 units above the
    // ground.
    Glow(x, y - random.Uniform(4, 30) * scale, 2.5 * scale, palette.accent.Lighter(0.5));
}

// Sizes arrive already scaled. The dark pane must be drawn after the wall it sits in, and the lit
// pane takes the same place on lights.
void PropPainter::Window(double left, double top, double width, double height) {
    canvas.FillRect(left, top, left + width, top + height, palette.stone.Darker(0.45));
    lights.FillRect(left, top + lightsOffsetY, left + width, top + height + lightsOffsetY, kWarmLight);
    Glow(left + width / 2, top + height / 2, std::max(width, height) * 1.6, kWarmLight);
}

void PropPainter::Glow(double x, double y, double radius, const Paint& colour) {
    // Rings go from largest to smallest, with alpha rising from 0.12 to 0.42. They stack where
    // they overlap, so the light is strongest at the centre and fades outwards. The alpha of the
    // colour passed in is replaced.
    for (int ring = 4; ring >= 1; --ring) {
        const double r = radius * ring / 4.0;
        lights.FillEllipse(x, y + lightsOffsetY, r, r, colour.WithAlpha(0.12 + 0.1 * (4 - ring)));
    }
}

} // namespace PTQ::Tools
