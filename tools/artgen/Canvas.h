#pragma once
#include <span>
#include <vector>
#include "tools/artgen/Paint.h"

namespace PTQ::Tools {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A straight-alpha picture that starts clear, with the few anti-aliased shapes the scenery needs.
// Coordinates are pixels, y down; a shape's edge pixels get the part of them it covers.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    const Paint& At(int x, int y) const { return pixels[Index(x, y)]; }

    // Lays paint over the pixel, weighted by coverage 0..1; outside pixels are ignored.
    void Blend(int x, int y, const Paint& paint, double coverage = 1.0);

    void FillRect(double left, double top, double right, double bottom, const Paint& paint);
    void FillEllipse(double centerX, double centerY, double radiusX, double radiusY, const Paint& paint);
    void FillPolygon(std::span<const Point> points, const Paint& paint);
    // Fills every column from its ridge (one height per column, in pixels) down to the bottom,
    // shading from top at y = fromY to bottom at y = toY.
    void FillBelow(std::span<const double> ridge, const Paint& top, const Paint& bottom, double fromY, double toY);
    // Top to bottom over the whole canvas.
    void FillVertical(const Paint& top, const Paint& bottom);

    // Lays other over this one with its top-left corner at (left, top).
    void DrawOver(const Canvas& other, int left, int top);
    Canvas Cropped(int left, int top, int cropWidth, int cropHeight) const;
    // Box-filtered, for shrinking by any factor; alpha-weighted so clear pixels do not darken edges.
    Canvas Shrunk(int newWidth, int newHeight) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }

    int width;
    int height;
    std::vector<Paint> pixels;
};

} // namespace PTQ::Tools
