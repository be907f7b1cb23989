#ifndef MARTEN_GEN_CANVAS_H
#define MARTEN_GEN_CANVAS_H

#include <cstdint>
#include <functional>
#include <vector>

#include "Color.h"

class Mask;

// Area of a canvas in pixels, edges in float (x1, y1 exclusive).
struct Box {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

using Paint = std::function<Color(float x, float y)>;
using Sdf = std::function<float(float x, float y)>;

// A floating-point RGBA picture with straight alpha and "over" compositing.
// Pixel (x, y) covers [x, x + 1) x [y, y + 1); paints and shapes are sampled
// at the pixel centre.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Color fill = Color());

    int width() const { return w; }
    int height() const { return h; }

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Composites c over the pixel (c.a already holds the coverage).
    void blend(int x, int y, Color c);

    // Replaces every pixel by the paint.
    void fill(const Paint& paint);
    // Composites the paint over every pixel of the box.
    void paintOver(const Paint& paint, Box box);
    void paintOver(const Paint& paint);
    // Composites a shape given by its signed distance, anti-aliased.
    void fillShape(const Sdf& sdf, const Paint& paint, Box bounds);
    void fillShape(const Sdf& sdf, Color color, Box bounds);
    // Composites paint through a coverage mask placed at (ox, oy).
    void fillMask(const Mask& mask, int ox, int oy, const Paint& paint);
    void fillMask(const Mask& mask, int ox, int oy, Color color);
    // Composites another canvas with its top-left corner at (dx, dy).
    void draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);

    Canvas crop(int x, int y, int width, int height) const;

    // Gives fully transparent pixels the colour of their visible neighbours so
    // that linear filtering does not pull dark fringes into the edges.
    void bleedColorIntoTransparent(int passes = 6);

    // 8-bit bytes, rows top to bottom, RGBA (channels 4) or RGB (channels 3).
    std::vector<std::uint8_t> toBytes(int channels) const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    }
    void clipBox(Box box, int& x0, int& y0, int& x1, int& y1) const;

    int w = 0;
    int h = 0;
    std::vector<Color> data;
};

#endif
