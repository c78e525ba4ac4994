#pragma once
#include "tools/artgen/Canvas.h"
#include "tools/artgen/ChapterStyle.h"
#include "tools/artgen/Motif.h"
#include "tools/artgen/SeededRandom.h"

namespace PTQ::Tools {

// Draws the things that stand on the land: trees, buildings, boats, flowers. Windows, lamps and
// glows go to the lights image, which only shows at dusk and night.
class PropPainter {
public:
    PropPainter(Canvas& canvas, Canvas& lights, int lightsOffsetY, const ChapterStyle::Palette& palette, Paint ground,
                double scale, SeededRandom& random);

    // Stands the prop with its foot at (x, groundY) of the canvas.
    void Draw(Motif::Prop prop, double x, double groundY);

private:
    void RoundTree(double x, double y, const Paint& canopy, bool fruit);
    void Pine(double x, double y);
    void Birch(double x, double y);
    void Palm(double x, double y);
    void Bamboo(double x, double y);
    void Baobab(double x, double y);
    void Bush(double x, double y);
    void House(double x, double y);
    void Windmill(double x, double y);
    void Lighthouse(double x, double y);
    void Castle(double x, double y);
    void Temple(double x, double y);
    void Stones(double x, double y);
    void Boat(double x, double y);
    void Lotus(double x, double y);
    void Reeds(double x, double y);
    void Flower(double x, double y);
    void Crystal(double x, double y);
    void FloatingIsland(double x, double y);
    void Waterfall(double x, double y);
    void Firefly(double x, double y);
    // A lit window: dark in the day picture, warm on the lights image.
    void Window(double left, double top, double width, double height);
    void Glow(double x, double y, double radius, const Paint& colour);

    Canvas& canvas;
    Canvas& lights;
    int lightsOffsetY;
    const ChapterStyle::Palette& palette;
    Paint ground;
    double scale;
    SeededRandom& random;
};

} // namespace PTQ::Tools
