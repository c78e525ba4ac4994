/*
 * Paints a chapter's landscape as separate images that stack into one scene, and composes them
 * again for previews at four times of day. Each land band gets a ridge line first, then its
 * ground, then its props, because the later steps read the ridge to find where land begins. The
 * bands share one lights image, which is handed over as a layer after the last props are painted.
 * A single random sequence seeded from the pack name runs through the painting, so adding,
 * removing or reordering a draw changes what is painted after it. Composing takes no random
 * numbers and relies on the layers arriving back to front.
 */
#include "tools/artgen/ScenePainter.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "tools/artgen/Motif.h"
#include "tools/artgen/PropPainter.h"
#include "tools/artgen/RidgeNoise.h"
#include "tools/artgen/SeededRandom.h"

namespace PTQ::Tools {

namespace {

using Terrain = Motif::Terrain;
using Water = Motif::Water;
using Band = Motif::Band;

// Width in canvas pixels; one pixel stands for kScale design units.
constexpr int kWidth = ScenePainter::kDesignWidth / ScenePainter::kScale;
// Where each image starts, in design units; the lights image spans the land.
constexpr int kLightsTop = 560;
constexpr int kFarTop = 560;
constexpr int kMidTop = 960;
constexpr int kNearTop = 1340;

// A strip of the scene while it is being painted. The ridge holds one y per canvas column, in
// pixels from the strip's top, and must be filled before land or props are painted; top is in
// design units.
struct BandImage {
    Canvas canvas;
    int top = 0;
    std::vector<double> ridge;
};

// Returns the land's upper edge for each column. Noise, peaks and coast are drawn whatever the
// terrain, so from the same seed a change of terrain leaves the later random draws as they were.
std::vector<double> Ridge(Terrain terrain, double base, double amplitude, SeededRandom& random) {
    const RidgeNoise hills(random, 2, 4);
    const RidgeNoise detail(random, 16, 3);
    std::vector<double> ridge(kWidth);
    struct Peak {
        double at, width, height;
    };
    std::vector<Peak> peaks;
    for (int i = 0, count = random.Between(4, 6); i < count; ++i)
        peaks.push_back({random.Uniform(0.0, 1.0), random.Uniform(0.1, 0.22), random.Uniform(0.45, 1.0)});
    const bool landOnLeft = random.Uniform(0, 1) < 0.5;
    const double coast = random.Uniform(0.4, 0.55);
    for (int x = 0; x < kWidth; ++x) {
        // Sampling at pixel centres keeps u strictly between 0 and 1.
        const double u = (x + 0.5) / kWidth;
        const double roll = hills.At(u);
        double height = 0.0;
        switch (terrain) {
        case Terrain::Hills: height = roll; break;
        case Terrain::Flat: height = roll * 0.2; break;
        case Terrain::Dunes: height = roll * 0.9 + detail.At(u * 0.5) * 0.15; break;
        case Terrain::Terraces: height = roll * 1.2; break;
        case Terrain::Mountains:
        case Terrain::SnowPeaks: {
            double top = 0.0;
            // Each peak is a tent falling straight to zero at its width, and the tallest tent
            // wins. A peak of height 1 and width 0.2 gives 0.5 at a distance of 0.1.
            for (const Peak& peak : peaks)
                top = std::max(top, peak.height * std::max(0.0, 1.0 - std::abs(u - peak.at) / peak.width));
            height = top * 1.6 - 0.5 + roll * 0.25 + detail.At(u) * 0.12;
            break;
        }
        case Terrain::Mesas: {
            // The steep factor turns gentle noise into plateaus: a roll of -0.05 or less clamps to
            // 0 and one above about 0.093 clamps to 1, so the land sits near -0.4 or 0.8 with
            // short slopes between.
            const double step = std::clamp((roll + 0.05) * 7.0, 0.0, 1.0);
            height = step * 1.2 - 0.4 + detail.At(u) * 0.05;
            break;
        }
        case Terrain::Cliffs: {
            // Distance to the nearer side edge, so the cliffs rise at both sides and leave the
            // middle low: full height up to about 0.23 from an edge, down to the floor by 0.3.
            const double side = std::min(u, 1.0 - u);
            height = std::clamp((0.3 - side) * 14.0, 0.0, 1.0) * 1.5 - 0.4 + roll * 0.3 + detail.At(u) * 0.05;
            break;
        }
        case Terrain::Volcano: {
            // The cone is centred at 0.55, and cutting it at 0.82 leaves a flat top about 0.07 to
            // either side. Layers puts the crater glow at the same 0.55, so move both together.
            const double cone = std::max(0.0, 1.0 - std::abs(u - 0.55) / 0.38);
            height = std::min(cone, 0.82) * 2.0 - 0.5 + roll * 0.15 + detail.At(u) * 0.04;
            break;
        }
        case Terrain::Shore: {
            // Positive on the sea side of the coast, zero or negative on land, where the two
            // falling terms vanish.
            const double past = landOnLeft ? u - coast : coast - u;
            // The squared term makes the ground drop ever faster offshore: 0.1 past the coast
            // lowers it by 0.8 + 0.6 = 1.4 amplitudes, and further out the ridge can pass below
            // the canvas, leaving open water.
            height = roll * 0.6 - std::max(0.0, past) * 8.0 - std::max(0.0, past) * std::max(0.0, past) * 60.0;
            break;
        }
        }
        // Canvas y grows downwards, so a greater height gives a smaller y.
        ridge[x] = base - amplitude * height;
    }
    return ridge;
}

// The smallest y, which is the highest point of the land on screen. The ridge must not be empty.
double Lowest(const std::vector<double>& ridge) { return *std::min_element(ridge.begin(), ridge.end()); }

// Fills below the ridge, then gives the terrain its own marks: snow, rock strata, terraces, sunlit dune faces.
void PaintLand(BandImage& band, Terrain terrain, const Paint& colour, const Paint& haze, SeededRandom& random) {
    Canvas& canvas = band.canvas;
    const double top = Lowest(band.ridge);
    canvas.FillBelow(band.ridge, colour.MixedWith(haze, 0.18).Lighter(0.05), colour.Darker(0.08), top, canvas.Height());
    const RidgeNoise wobble(random, 24, 2);
    for (int x = 0; x < canvas.Width(); ++x) {
        const double edge = band.ridge[x];
        const double u = (x + 0.5) / canvas.Width();
        if (terrain == Terrain::SnowPeaks) {
            // The snow line wavers by up to 10 pixels around a level 70 below the highest summit.
            const double line = top + 70.0 + wobble.At(u) * 10.0;
            if (edge < line) {
                // Snow gets deeper the further the ridge rises above the line and tapers to
                // nothing where they meet: 40 pixels above gives 22 pixels of snow.
                const double depth = (line - edge) * 0.55;
                // The two factors in the alpha soften the snow's upper and lower edges. With the
                // ridge at 10.3, row 10 is covered by 0.7 from above.
                for (int y = std::max(0, static_cast<int>(edge)); y < std::min(canvas.Height(), static_cast<int>(edge + depth) + 1); ++y)
                    canvas.Blend(x, y, Paint{0.96, 0.97, 1.0, 1.0}, std::clamp(y + 1.0 - edge, 0.0, 1.0) * std::clamp(edge + depth - y, 0.0, 1.0));
            }
        }
        // Marks start one row under the ridge's own row, so they stay off the partly covered edge
        // and out of the sky.
        for (int y = std::max(0, static_cast<int>(edge) + 1); y < canvas.Height(); ++y) {
            const double below = y - edge;
            // Strata are level bands 9 rows thick, repeating every 27 rows; they follow canvas
            // rows and not the ridge.
            if (terrain == Terrain::Mesas && (y / 9) % 3 == 0)
                canvas.Blend(x, y, colour.Darker(0.35), 0.12);
            if (terrain == Terrain::Terraces) {
                // The square root spreads the terrace lines out with depth: they start about 0.5,
                // 2, 4.6 and 8.2 pixels below the ridge. Measuring from the ridge makes them
                // follow its shape.
                const double rung = std::sqrt(below) * 1.4;
                if (rung - std::floor(rung) < 0.12)
                    canvas.Blend(x, y, colour.Darker(0.3), 0.35);
            }
            // A larger y in the next column means the ground falls to the right, and those faces
            // catch the light. It fades from 0.22 at the ridge to nothing 90 pixels down.
            if (terrain == Terrain::Dunes && x + 1 < canvas.Width() && band.ridge[x + 1] > edge && below < 90)
                canvas.Blend(x, y, colour.Lighter(0.5), 0.22 * (1.0 - below / 90));
        }
    }
}

// Rows of a field running from the ridge to the bottom edge, fanning out towards the viewer.
void PaintRows(BandImage& band, const Paint& row, const Paint& dots, SeededRandom& random) {
    Canvas& canvas = band.canvas;
    const double horizon = Lowest(band.ridge) + 14;
    const double vanishX = kWidth * random.Uniform(0.35, 0.65);
    for (int i = -12; i <= 12; ++i) {
        // The 25 stripes stand 46 pixels apart at the bottom edge; the factor 0.18 below draws
        // them together to about 8 pixels at the horizon.
        const double bottomX = kWidth / 2.0 + i * 46.0;
        const double topX = vanishX + (bottomX - vanishX) * 0.18;
        const Point stripe[] = {{topX - 1.5, horizon}, {topX + 1.5, horizon}, {bottomX + 15, static_cast<double>(canvas.Height())},
                                {bottomX - 15, static_cast<double>(canvas.Height())}};
        canvas.FillPolygon(stripe, row);
        for (int dot = 0; dot < 26; ++dot) {
            const double t = random.Uniform(0.0, 1.0);
            // Squaring t crowds the dots towards the horizon, as distance would: t = 0.5 lands a
            // quarter of the way down.
            const double y = horizon + (canvas.Height() - horizon) * t * t;
            // The same t * t moves x along the stripe's centre line, and the scatter grows from
            // 1.5 to 14.5 pixels to match the stripe's half width of 1.5 to 15.
            const double x = topX + (bottomX - topX) * t * t + random.Uniform(-1.0, 1.0) * (1.5 + 13 * t * t);
            canvas.FillEllipse(x, y, 0.6 + 1.6 * t, 0.6 + 1.6 * t, dots);
        }
    }
}

// The clouds must join at the left and right edges, because their layer is marked as tiling.
Canvas Clouds(const ChapterStyle& style, SeededRandom& random) {
    Canvas canvas(kWidth, 300);
    const Paint shade = style.palette.skyHorizon.Lighter(0.55).WithAlpha(0.8);
    const Paint light{1.0, 1.0, 1.0, 0.9};
    for (int cloud = 0, count = random.Between(4, 6); cloud < count; ++cloud) {
        const double cx = random.Uniform(0, kWidth);
        const double cy = random.Uniform(40, 260);
        // Clouds lower in the strip are larger: the factor goes from about 0.73 at y = 40 to 1.47
        // at y = 260.
        const double size = random.Uniform(0.9, 1.5) * (0.6 + cy / 300);
        struct Puff {
            double dx, dy, r;
        };
        std::vector<Puff> puffs;
        for (int i = 0, n = random.Between(5, 8); i < n; ++i)
            puffs.push_back({random.Uniform(-34, 34) * size, random.Uniform(-6, 2) * size, random.Uniform(9, 17) * size});
        // Each cloud is drawn three times, one canvas width apart, so a puff cut off at one edge
        // continues at the other.
        for (const double wrap : {-kWidth, 0, kWidth}) {
            // All the shaded puffs go down before the light ones; otherwise one puff's shade would
            // cover its neighbour's lit top. The light ellipses are smaller and shifted up and
            // left, which leaves shade showing underneath.
            for (const Puff& puff : puffs)
                canvas.FillEllipse(cx + puff.dx + wrap, cy + puff.dy, puff.r * 1.3, puff.r * 0.8, shade);
            for (const Puff& puff : puffs)
                canvas.FillEllipse(cx + puff.dx + wrap - puff.r * 0.15, cy + puff.dy - puff.r * 0.2, puff.r * 1.1, puff.r * 0.62, light);
        }
    }
    return canvas;
}

// Paints a curtain column by column: one noise moves its foot up and down, the other sets both its
// height and its brightness.
Canvas Aurora(const ChapterStyle& style, SeededRandom& random) {
    Canvas canvas(kWidth, 360);
    const RidgeNoise sway(random, 3, 3);
    const RidgeNoise strength(random, 7, 2);
    const Paint green = style.palette.accent;
    const Paint violet{0.62, 0.45, 0.85, 1.0};
    for (int x = 0; x < kWidth; ++x) {
        const double u = (x + 0.5) / kWidth;
        const double foot = 230 + sway.At(u) * 70;
        // Reading the same noise at twice the speed lets height and brightness vary apart, and it
        // still meets itself at the edges.
        const double height = 150 + strength.At(u * 2) * 40;
        const double bright = 0.35 + 0.3 * (strength.At(u) + 1);
        for (int y = std::max(0, static_cast<int>(foot - height)); y < std::min(canvas.Height(), static_cast<int>(foot + 8)); ++y) {
            const double rise = (foot - y) / height;
            // Above the foot the light fades out towards the curtain's top; below it, the light
            // dies away within 8 pixels, which gives a soft hem.
            const double alpha = y > foot ? (foot + 8 - y) / 8 * 0.6 : (1 - rise) * 0.5;
            canvas.Blend(x, y, green.MixedWith(violet, rise * 1.2).WithAlpha(alpha * bright));
        }
    }
    return canvas;
}

Canvas Mist(const ChapterStyle& style, double thickness, SeededRandom& random) {
    // Half the usual width is enough for something this soft; Layer works out the larger placed
    // size from the canvas proportions.
    Canvas canvas(kWidth / 2, 60);
    const RidgeNoise drift(random, 5, 2);
    const Paint haze = style.palette.skyHorizon.Lighter(0.5);
    for (int y = 0; y < canvas.Height(); ++y) {
        // Runs from about -1 at the top row to 1 at the bottom, so the bell is strongest in the
        // middle and reaches almost nothing at both edges, with no visible border.
        const double offset = (y + 0.5 - canvas.Height() / 2.0) / (canvas.Height() / 2.0);
        const double bell = std::max(0.0, 1.0 - offset * offset);
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Blend(x, y, haze.WithAlpha(thickness * 0.5 * bell * bell * (0.75 + 0.25 * drift.At((x + 0.5) / canvas.Width()))));
    }
    return canvas;
}

// The sea fills its whole strip, a lake has an uneven far bank, and a river has a bank on both
// sides. The ridge records the upper edge of the water, which lets Place treat this strip like
// land.
BandImage WaterBand(Water water, const ChapterStyle& style, SeededRandom& random) {
    const int top = water == Water::Sea ? 1060 : water == Water::Lake ? 1240 : 1250;
    const int height = water == Water::Sea ? 310 : water == Water::Lake ? 120 : 150;
    BandImage band{Canvas(kWidth, height), top, std::vector<double>(kWidth, 0.0)};
    const RidgeNoise banks(random, 3, 3);
    const Paint deep = style.palette.water.Darker(0.12);
    const Paint shallow = style.palette.water.Lighter(0.12);
    for (int x = 0; x < kWidth; ++x) {
        const double u = (x + 0.5) / kWidth;
        double from = 0.0, to = height;
        if (water == Water::Lake) {
            from = 14 + banks.At(u) * 10;
        } else if (water == Water::River) {
            from = 50 + banks.At(u) * 30;
            // The river is 22 to 50 pixels wide. Reading the noise 0.37 further along keeps the
            // lower bank from simply copying the upper one, and even the lowest bank, at 130,
            // stays inside the 150 rows.
            to = from + 22 + (banks.At(u + 0.37) + 1) * 14;
        }
        band.ridge[x] = from;
        for (int y = std::max(0, static_cast<int>(from)); y < std::min(height, static_cast<int>(std::ceil(to))); ++y) {
            // The share of this row that lies between the banks, which smooths both edges.
            const double cover = std::clamp(y + 1.0 - from, 0.0, 1.0) * std::clamp(to - y, 0.0, 1.0);
            band.canvas.Blend(x, y, shallow.MixedWith(deep, (y - from) / std::max(1.0, to - from)), cover);
        }
    }
    const Paint glint = style.palette.water.Lighter(0.6).WithAlpha(0.55);
    for (int i = 0; i < (water == Water::Sea ? 70 : 30); ++i) {
        const int x = random.Between(0, kWidth - 1);
        const double y = random.Uniform(band.ridge[x] + 3, height - 3);
        // Glints lengthen from 3 pixels at the top towards 13 at the bottom, where the water is
        // nearer to the viewer.
        const double length = 3 + 10 * y / height;
        for (int dx = 0; dx < static_cast<int>(length); ++dx) {
            const int at = std::min(kWidth - 1, x + dx);
            // The ridge gives just the upper bank, so the alpha test is what keeps glints off the
            // empty pixels beyond a river's lower bank.
            if (y > band.ridge[at] + 2 && band.canvas.At(at, static_cast<int>(y)).a > 0.9)
                band.canvas.Blend(at, static_cast<int>(y), glint);
        }
    }
    return band;
}

// A prop waiting to be painted, with its foot in pixels of its band's canvas.
struct Placed {
    Motif::Prop prop;
    double x, y;
};

bool IsLandmark(Motif::Prop prop) {
    using P = Motif::Prop;
    return prop == P::Windmill || prop == P::Lighthouse || prop == P::Castle || prop == P::Temple || prop == P::Stones ||
           prop == P::Waterfall;
}

// Chooses a spot for each of the props, reading the finished ridge for height.
std::vector<Placed> Place(const Motif::Props& props, const BandImage& band, SeededRandom& random) {
    using P = Motif::Prop;
    const int height = band.canvas.Height();
    int first = 0, last = kWidth - 1;
    // Skips columns at either end where fewer than 30 rows of land remain, such as the open water
    // off a shore. The first < last test keeps the index in range even if no column has enough
    // land.
    while (first < last && band.ridge[first] > height - 30)
        ++first;
    while (last > first && band.ridge[last] > height - 30)
        --last;
    std::vector<Placed> placed;
    for (int i = 0; i < props.count; ++i) {
        // Each prop gets its own slot and stays within the middle 60 percent of it, so neighbours
        // cannot bunch up: the second of three falls between 0.4 and 0.6. A lone prop stays near
        // the centre.
        const double slot = props.count == 1 ? random.Uniform(0.3, 0.7) : (i + random.Uniform(0.2, 0.8)) / props.count;
        int x = std::clamp(static_cast<int>(first + slot * (last - first)), 0, kWidth - 1);
        if (props.prop == P::Waterfall)
            x = static_cast<int>(std::min_element(band.ridge.begin() + first, band.ridge.begin() + last + 1) - band.ridge.begin());
        // Two pixels below the edge, so the foot sinks into the ground and shows no gap.
        double y = band.ridge[x] + 2;
        // These are scattered over the surface of the band and do not line up along its ridge.
        if (props.prop == P::Flowers || props.prop == P::Fireflies || props.band == Band::Water)
            y = random.Uniform(band.ridge[x] + 6, height - 4);
        // Floating islands ignore the ground and hang at a height of their own.
        if (props.prop == P::FloatingIsland)
            y = random.Uniform(40, 150);
        placed.push_back({props.prop, x + 0.5, y});
    }
    return placed;
}

// Gives props a size that suits the distance of their band. Water is seen at a slant, so there the
// size also grows with y: 0.7 at the top, 1.15 halfway and 1.6 at the bottom.
double PropScale(Band band, double y, int height) {
    switch (band) {
    case Band::Far: return 0.5;
    case Band::Mid: return 1.3;
    case Band::Water: return 0.7 + 0.9 * y / height;
    case Band::Near: return 2.2;
    }
    return 1.0;
}

void PaintProps(const Motif& motif, Band which, BandImage& band, Canvas& lights, const ChapterStyle& style, const Paint& ground,
                SeededRandom& random) {
    std::vector<Placed> placed;
    for (const Motif::Props& props : motif.props) {
        if (props.band != which)
            continue;
        // Field rows are painted at once, while other props are collected and painted after the
        // loop, so rows lie beneath them whatever order the motif lists them in.
        if (props.prop == Motif::Prop::LavenderRows)
            PaintRows(band, style.palette.accent, style.palette.accent.Lighter(0.3), random);
        else if (props.prop == Motif::Prop::VineRows)
            PaintRows(band, ground.Darker(0.22), style.palette.accent, random);
        else
            for (const Placed& one : Place(props, band, random))
                placed.push_back(one);
    }
    // Landmarks stand behind what grows around them; everything else from the back to the front.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (IsLandmark(a.prop) != IsLandmark(b.prop))
            return IsLandmark(a.prop);
        // A larger y is nearer to the viewer and must be painted later; the stable sort leaves
        // ties in the order they were placed.
        return a.y < b.y;
    });
    // Pixels from the top of the lights image down to the top of this band. Both images are kWidth
    // wide, so x needs no shift.
    const int offset = (band.top - kLightsTop) / ScenePainter::kScale;
    for (const Placed& one : placed) {
        // The scale is fixed when a painter is constructed, so each prop needs a new one.
        PropPainter painter(band.canvas, lights, offset, style.palette, ground, PropScale(which, one.y, band.canvas.Height()), random);
        painter.Draw(one.prop, one.x, one.y);
    }
}

SceneLayer Layer(std::string name, Canvas canvas, int top, int order, std::string material, bool tiles = false) {
    const int width = ScenePainter::kDesignWidth;
    // Keeps the canvas proportions when it is stretched to the full design width, so a canvas of
    // half the width is placed at twice the magnification. Multiplying before dividing avoids
    // losing the fraction early.
    const int height = canvas.Height() * ScenePainter::kDesignWidth / canvas.Width();
    return {std::move(name), std::move(canvas), {0, top, width, height}, order, std::move(material), tiles};
}

} // namespace

std::vector<SceneLayer> ScenePainter::Layers(const ChapterStyle& style) {
    const Motif* found = Motif::Find(style.motif);
    if (!found)
        throw std::runtime_error("no motif is called " + style.motif);
    const Motif& motif = *found;
    SeededRandom random = SeededRandom::Named(style.packName);
    const ChapterStyle::Palette& palette = style.palette;
    // Reaches from the top of the lights to the bottom of the scene, so every band's props can
    // draw into it.
    Canvas lights(kWidth, (kDesignHeight - kLightsTop) / kScale);

    const bool sea = motif.water == Water::Sea;
    BandImage far{Canvas(kWidth, 440), kFarTop, {}};
    const bool tall = motif.far == Terrain::Mountains || motif.far == Terrain::SnowPeaks || motif.far == Terrain::Cliffs ||
                      motif.far == Terrain::Volcano;
    // Behind a sea the far land stays low, and this takes precedence over the tall terrains.
    far.ridge = Ridge(motif.far, 250, sea ? 50 : tall ? 130 : 95, random);
    PaintLand(far, motif.far, palette.far, palette.skyHorizon, random);
    PaintProps(motif, Band::Far, far, lights, style, palette.far, random);
    if (motif.far == Terrain::Volcano) {
        // Must match the cone's centre in Ridge. The rings shrink as they are painted over one
        // another, so the glow builds up towards the middle.
        const int crater = static_cast<int>(kWidth * 0.55);
        for (int ring = 5; ring >= 1; --ring)
            lights.FillEllipse(crater, far.ridge[crater] + 4, ring * 9.0, ring * 5.0, palette.accent.WithAlpha(0.14));
    }

    BandImage mid{Canvas(kWidth, 330), kMidTop, {}};
    mid.ridge = Ridge(motif.mid, motif.mid == Terrain::Shore ? 110 : 80, motif.mid == Terrain::Cliffs ? 60 : 40, random);
    PaintLand(mid, motif.mid, palette.mid, palette.skyHorizon, random);
    PaintProps(motif, Band::Mid, mid, lights, style, palette.mid, random);

    BandImage near{Canvas(kWidth, (kDesignHeight - kNearTop) / kScale), kNearTop, {}};
    // A sea pushes the near land 100 pixels further down, leaving more of the water in view.
    near.ridge = Ridge(motif.near, sea ? 150 : 50, 20, random);
    PaintLand(near, motif.near, palette.near, palette.skyHorizon, random);
    PaintProps(motif, Band::Near, near, lights, style, palette.near, random);

    std::vector<SceneLayer> layers;
    if (motif.aurora)
        layers.push_back(Layer("aurora", Aurora(style, random), 120, 0, "aurora"));
    layers.push_back(Layer("clouds", Clouds(style, random), 120, 1, "clouds", true));
    layers.push_back(Layer("far", std::move(far.canvas), far.top, 2, "far"));
    layers.push_back(Layer("mist", Mist(style, motif.mist, random), 960, 3, "mist"));
    if (motif.water != Water::None) {
        BandImage water = WaterBand(motif.water, style, random);
        PaintProps(motif, Band::Water, water, lights, style, palette.water, random);
        // A sea lies behind the mid land, while a lake or river lies in front of it; both stay
        // behind the near land.
        layers.push_back(Layer("water", std::move(water.canvas), water.top, sea ? 4 : 6, "water"));
    }
    layers.push_back(Layer("mid", std::move(mid.canvas), mid.top, 5, "mid"));
    // With no material, Composed looks up this layer's tint by its name.
    layers.push_back(Layer("near", std::move(near.canvas), near.top, 7, ""));
    // Moved out last, because the water's props may still have added lights just before.
    layers.push_back(Layer("lights", std::move(lights), kLightsTop, 8, "lights"));
    std::stable_sort(layers.begin(), layers.end(), [](const SceneLayer& a, const SceneLayer& b) { return a.order < b.order; });
    // Closes the gaps left by absent layers: with neither aurora nor water, 1, 2, 3, 5, 7, 8
    // becomes 0 to 5.
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i].order = static_cast<int>(i);
    return layers;
}

Canvas ScenePainter::Composed(const ChapterStyle& style, const std::vector<SceneLayer>& layers, TimeOfDay time) {
    // Finds a part's colour for this time of day; a part without an entry, or with a colour that
    // cannot be parsed, gets a default Paint.
    const auto tint = [&](const std::string& part) {
        const auto found = style.dayCycle.find(part);
        if (found == style.dayCycle.end())
            return Paint{};
        const ChapterStyle::DayTints& tints = found->second;
        const std::string& text = time == TimeOfDay::Dawn ? tints.dawn : time == TimeOfDay::Day ? tints.day
                                  : time == TimeOfDay::Dusk ? tints.dusk : tints.night;
        return Paint::FromHex(text).value_or(Paint{});
    };
    constexpr int kHeight = kDesignHeight / kScale;
    Canvas scene(kWidth, kHeight);
    // The sky has no layer of its own, so it shares the far land's tint and the two change
    // together.
    const Paint skyTint = tint("far");
    const auto tinted = [](const Paint& paint, const Paint& by) {
        return Paint{paint.r * by.r, paint.g * by.g, paint.b * by.b, paint.a * by.a};
    };
    scene.FillVertical(tinted(style.palette.skyTop, skyTint), tinted(style.palette.skyHorizon, skyTint));
    if (time != TimeOfDay::Night) {
        const double sunY = time == TimeOfDay::Day ? 455 : 560;
        // Six faint discs, from radius 46 down to 16, overlap into a halo that brightens towards
        // the sun. The sun goes in before the layers so that land and clouds can cover it.
        for (int ring = 6; ring >= 1; --ring)
            scene.FillEllipse(400, sunY, 10.0 + ring * 6, 10.0 + ring * 6, tinted(Paint{1.0, 0.97, 0.85, 0.1}, skyTint));
        scene.FillEllipse(400, sunY, 15, 15, tinted(Paint{1.0, 0.98, 0.9, 1.0}, skyTint));
    }
    for (const SceneLayer& layer : layers) {
        // Uses the material's tint where there is one, otherwise the entry under the layer's name.
        const Paint by = tint(layer.material.empty() ? layer.name : layer.material);
        const int height = layer.place[3] / kScale;
        // Walks the placed size and picks the nearest image pixel, so images of another resolution
        // fit too: the half-width mist has its pixels repeated across and down.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < kWidth; ++x)
                scene.Blend(x, layer.place[1] / kScale + y,
                            tinted(layer.image.At(x * layer.image.Width() / kWidth, y * layer.image.Height() / height), by));
    }
    return scene;
}

Canvas ScenePainter::Thumbnail(const ChapterStyle& style, const std::vector<SceneLayer>& layers) {
    // Gives the crop the thumbnail's proportions, so shrinking it does not distort the picture.
    const int cropHeight = kWidth * kThumbnailHeight / kThumbnailWidth;
    return Composed(style, layers, TimeOfDay::Day).Cropped(0, 450, kWidth, cropHeight).Shrunk(kThumbnailWidth, kThumbnailHeight);
}

Canvas ScenePainter::Preview(const ChapterStyle& style, const std::vector<SceneLayer>& layers) {
    const int width = kWidth / 2, height = kDesignHeight / kScale / 2;
    // Four half-size scenes side by side, with three gaps of 10 pixels between them.
    Canvas sheet(width * 4 + 30, height);
    int left = 0;
    for (const TimeOfDay time : {TimeOfDay::Dawn, TimeOfDay::Day, TimeOfDay::Dusk, TimeOfDay::Night}) {
        sheet.DrawOver(Composed(style, layers, time).Shrunk(width, height), left, 0);
        left += width + 10;
    }
    return sheet;
}

} // namespace PTQ::Tools
