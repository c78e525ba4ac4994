/*
 * Draws soft-edged shapes into a grid of floating-point colours with alpha. Pixel x spans x to x +
 * 1 with its centre at x + 0.5, and the fill methods work out how much of a pixel a shape covers.
 * They pass that share to Blend, the one place where paint is laid over what is there and where
 * drawing outside the canvas is dropped. Cropped and Shrunk leave the canvas alone and return new
 * ones. Colours are stored unmultiplied by alpha, which Blend and Shrunk must allow for.
 */
#include "tools/artgen/Canvas.h"
#include <algorithm>
#include <cmath>

namespace PTQ::Tools {

namespace {

// Sample lines per pixel row when a polygon's cover is counted.
constexpr int kPolygonSamples = 4;

// The length of the overlap between a span and one pixel: from 2.25 to 5, pixel 2 gets 0.75, pixel
// 3 gets 1 and pixel 5 gets 0. Without an overlap the difference is negative and the clamp makes
// it 0.
double Cover(double from, double to, int pixel) {
    return std::clamp(std::min(to, pixel + 1.0) - std::max(from, static_cast<double>(pixel)), 0.0, 1.0);
}

} // namespace

// Starts fully transparent. The width is widened before multiplying, so the product is not
// computed in int.
Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, Paint{0.0, 0.0, 0.0, 0.0}) {}

void Canvas::Blend(int x, int y, const Paint& paint, double coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const double alpha = std::clamp(paint.a * coverage, 0.0, 1.0);
    // Also keeps the division below from meeting a total of 0, which would happen with no paint on
    // a transparent pixel.
    if (alpha <= 0.0)
        return;
    Paint& under = pixels[Index(x, y)];
    // What still shows of the old pixel. Paint at 0.5 over a pixel at 0.5 keeps 0.25 and totals
    // 0.75, so the new colour weighs two thirds. Over a transparent pixel nothing is kept and the
    // paint's colour comes through unchanged.
    const double kept = under.a * (1.0 - alpha);
    const double total = alpha + kept;
    under = {(paint.r * alpha + under.r * kept) / total, (paint.g * alpha + under.g * kept) / total,
             (paint.b * alpha + under.b * kept) / total, total};
}

void Canvas::FillRect(double left, double top, double right, double bottom, const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    // May reach one pixel past the edge: a right side of exactly 5 includes pixel 5, where Cover
    // gives 0 and Blend does nothing.
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y) {
        const double rowCover = Cover(top, bottom, y);
        for (int x = x0; x <= x1; ++x)
            Blend(x, y, paint, rowCover * Cover(left, right, x));
    }
}

void Canvas::FillEllipse(double centerX, double centerY, double radiusX, double radiusY, const Paint& paint) {
    if (radiusX <= 0.0 || radiusY <= 0.0)
        return;
    const double smaller = std::min(radiusX, radiusY);
    const int x0 = static_cast<int>(std::floor(centerX - radiusX - 1));
    const int x1 = static_cast<int>(std::ceil(centerX + radiusX + 1));
    const int y0 = static_cast<int>(std::floor(centerY - radiusY - 1));
    const int y1 = static_cast<int>(std::ceil(centerY + radiusY + 1));
    for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) {
            const double dx = (x + 0.5 - centerX) / radiusX;
            const double dy = (y + 0.5 - centerY) / radiusY;
            // Roughly the distance from the pixel's centre to the outline, in pixels and negative
            // inside. It is exact for a circle; for an ellipse, scaling by the smaller radius is
            // an approximation.
            const double distance = (std::sqrt(dx * dx + dy * dy) - 1.0) * smaller;
            // Cover is 1 from half a pixel inside the outline, 0.5 on it and 0 from half a pixel
            // outside, which is why the bounds above have a margin.
            Blend(x, y, paint, std::clamp(0.5 - distance, 0.0, 1.0));
        }
    }
}

void Canvas::FillPolygon(std::span<const Point> points, const Paint& paint) {
    if (points.size() < 3)
        return;
    double top = points[0].y, bottom = points[0].y;
    for (const Point& point : points) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // Each pixel row is cut by a few sample lines; on each, the spans inside the polygon add their
    // exact horizontal cover to the pixels they cross.
    std::vector<double> cover(static_cast<std::size_t>(width));
    std::vector<double> crossings;
    for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(height - 1, static_cast<int>(bottom)); ++y) {
        std::fill(cover.begin(), cover.end(), 0.0);
        // Start the wrong way round, so a row that no span touches skips the blending loop.
        int from = width, to = -1;
        for (int sample = 0; sample < kPolygonSamples; ++sample) {
            // The four lines sit at 0.125, 0.375, 0.625 and 0.875 of the row.
            const double lineY = y + (sample + 0.5) / kPolygonSamples;
            crossings.clear();
            // j trails one behind i and starts at the last point, so the closing edge is included
            // without repeating the first point.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // Counts an edge when its ends lie on different sides, with a point on the line
                // itself counted to one fixed side. A corner shared by two edges is therefore not
                // counted wrongly, and a level edge never gets as far as the division by b.y -
                // a.y.
                if ((a.y > lineY) != (b.y > lineY))
                    crossings.push_back((b.x - a.x) * (lineY - a.y) / (b.y - a.y) + a.x);
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings are taken in pairs, entering and leaving, so where a polygon
            // overlaps itself an area enclosed twice stays unfilled.
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const double left = std::max(0.0, crossings[k]), right = std::min(static_cast<double>(width), crossings[k + 1]);
                for (int x = static_cast<int>(left); x < width && x < right; ++x) {
                    cover[x] += Cover(left, right, x) / kPolygonSamples;
                    from = std::min(from, x);
                    to = std::max(to, x);
                }
            }
        }
        // Blended once a row's samples are summed. Four separate blends of a quarter each would
        // reach about 0.68 and not 1, because each would cover part of the one before.
        for (int x = from; x <= to; ++x)
            Blend(x, y, paint, cover[x]);
    }
}

// The ridge gives one edge height for each column; columns past its end are left untouched. The
// colour runs from fromY to toY whatever the ridge's height, so it stays level under an uneven
// edge.
void Canvas::FillBelow(std::span<const double> ridge, const Paint& top, const Paint& bottom, double fromY, double toY) {
    // At least 1, so equal or reversed ends cannot cause a division by zero.
    const double span = std::max(1.0, toY - fromY);
    for (int x = 0; x < width && x < static_cast<int>(ridge.size()); ++x) {
        const double edge = ridge[x];
        for (int y = std::max(0, static_cast<int>(std::floor(edge))); y < height; ++y) {
            // Softens the top row only: with an edge at 10.25, row 10 gets 0.75 and the rows below
            // get 1.
            const double cover = std::clamp(y + 1.0 - edge, 0.0, 1.0);
            Blend(x, y, top.MixedWith(bottom, (y + 0.5 - fromY) / span), cover);
        }
    }
}

void Canvas::FillVertical(const Paint& top, const Paint& bottom) {
    for (int y = 0; y < height; ++y) {
        // Taken at the row's centre: a height of 4 gives 0.125, 0.375, 0.625 and 0.875, so neither
        // end colour is reached exactly.
        const Paint paint = top.MixedWith(bottom, (y + 0.5) / height);
        for (int x = 0; x < width; ++x)
            Blend(x, y, paint);
    }
}

// The offset may be negative or push the image past the far edges, since Blend drops what falls
// outside.
void Canvas::DrawOver(const Canvas& other, int left, int top) {
    for (int y = 0; y < other.height; ++y)
        for (int x = 0; x < other.width; ++x)
            Blend(left + x, top + y, other.At(x, y));
}

// The frame may reach beyond the canvas; those pixels keep the transparency of the new one. Pixels
// are copied, not blended, so their alpha stays exact.
Canvas Canvas::Cropped(int left, int top, int cropWidth, int cropHeight) const {
    Canvas crop(cropWidth, cropHeight);
    for (int y = 0; y < cropHeight; ++y)
        for (int x = 0; x < cropWidth; ++x)
            if (left + x >= 0 && top + y >= 0 && left + x < width && top + y < height)
                crop.pixels[crop.Index(x, y)] = At(left + x, top + y);
    return crop;
}

Canvas Canvas::Shrunk(int newWidth, int newHeight) const {
    Canvas small(newWidth, newHeight);
    // Source pixels for each new pixel, not necessarily whole: from 3 to 2 it is 1.5, so the first
    // new pixel takes all of source pixel 0 and half of pixel 1.
    const double scaleX = static_cast<double>(width) / newWidth;
    const double scaleY = static_cast<double>(height) / newHeight;
    for (int y = 0; y < newHeight; ++y) {
        const double fromY = y * scaleY, toY = (y + 1) * scaleY;
        for (int x = 0; x < newWidth; ++x) {
            const double fromX = x * scaleX, toX = (x + 1) * scaleX;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = static_cast<int>(fromY); sy < std::min(height, static_cast<int>(std::ceil(toY))); ++sy) {
                const double coverY = Cover(fromY, toY, sy);
                for (int sx = static_cast<int>(fromX); sx < std::min(width, static_cast<int>(std::ceil(toX))); ++sx) {
                    const double weight = coverY * Cover(fromX, toX, sx);
                    const Paint& source = At(sx, sy);
                    // Colours are weighted by alpha, so transparent pixels do not darken an edge.
                    // Opaque red beside a transparent pixel of equal weight gives pure red at
                    // alpha 0.5.
                    r += source.r * source.a * weight;
                    g += source.g * source.a * weight;
                    b += source.b * source.a * weight;
                    a += source.a * weight;
                    area += weight;
                }
            }
            // Colour is divided by the summed alpha, and alpha by the area. Where the sum is 0
            // there is no colour to recover, and the pixel stays transparent.
            if (a > 0.0)
                small.pixels[small.Index(x, y)] = {r / a, g / a, b / a, a / area};
        }
    }
    return small;
}

} // namespace PTQ::Tools
