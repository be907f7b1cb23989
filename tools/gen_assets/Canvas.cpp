/*
 * Implements a float RGBA canvas stored as a row-major vector. Every write goes through the
 * bounds-checked setPixel or blend, and blend composites straight alpha "over". The higher-level
 * drawing calls (paints, signed-distance shapes, masks, other canvases) sample at pixel centres,
 * turn coverage into alpha and hand each result to blend. Once drawing is done,
 * bleedColorIntoTransparent fills in the colour of transparent pixels, and toBytes quantises to 8
 * bits for the encoders.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "Mask.h"

// Negative sizes clamp to 0, which gives an empty canvas on which every pixel call does nothing.
Canvas::Canvas(int width, int height, Color fill)
    : w(std::max(0, width)), h(std::max(0, height)),
      data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

Color Canvas::pixel(int x, int y) const {
    // A read outside the canvas returns a default-constructed Color instead of failing.
    if (x < 0 || y < 0 || x >= w || y >= h) return Color();
    return data[index(x, y)];
}

void Canvas::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[index(x, y)] = c;
}

// This is straight-alpha over: the output alpha is sa + d.a*(1-sa), and each colour is weighted by
// its contribution and divided by the output alpha so it stays un-premultiplied. Example: red at
// alpha 0.5 over opaque blue gives da 0.5, oa 1, and r = b = 0.5.
void Canvas::blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float sa = clamp01(c.a);
    // A source with no coverage leaves the destination untouched, colour included.
    if (sa <= 0.0f) return;
    Color& d = data[index(x, y)];
    float da = d.a * (1.0f - sa);
    float oa = sa + da;
    if (oa <= 0.0f) {
        d = Color();
        return;
    }
    d.r = (c.r * sa + d.r * da) / oa;
    d.g = (c.g * sa + d.g * da) / oa;
    d.b = (c.b * sa + d.b * da) / oa;
    d.a = oa;
}

// Unlike paintOver, this replaces pixels outright, so the paint's alpha becomes the pixel's alpha.
void Canvas::fill(const Paint& paint) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            data[index(x, y)] = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        }
    }
}

// The float box is widened by one pixel on each side so that anti-aliased fringes just outside it
// still get drawn, then it is clipped to the canvas with x1 and y1 exclusive. Example: a box from
// 10.3 to 20.7 gives columns 9..21 (x1 = 22).
void Canvas::clipBox(Box box, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
    x1 = std::min(w, static_cast<int>(std::ceil(box.x1)) + 1);
    y1 = std::min(h, static_cast<int>(std::ceil(box.y1)) + 1);
}

void Canvas::paintOver(const Paint& paint, Box box) {
    int x0, y0, x1, y1;
    clipBox(box, x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
}

void Canvas::paintOver(const Paint& paint) {
    paintOver(paint, Box{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
}

void Canvas::fillShape(const Sdf& sdf, const Paint& paint, Box bounds) {
    int x0, y0, x1, y1;
    clipBox(bounds, x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float py = static_cast<float>(y) + 0.5f;
            float coverage = clamp01(0.5f - sdf(px, py));
            if (coverage <= 0.0f) continue;
            Color c = paint(px, py);
            c.a *= coverage;
            blend(x, y, c);
        }
    }
}

void Canvas::fillShape(const Sdf& sdf, Color color, Box bounds) {
    fillShape(sdf, [color](float, float) { return color; }, bounds);
}

// The mask is placed with its origin at (ox, oy). Mask cells that fall off the canvas are skipped,
// and the paint is sampled in canvas coordinates, not mask coordinates.
void Canvas::fillMask(const Mask& mask, int ox, int oy, const Paint& paint) {
    for (int my = 0; my < mask.height(); ++my) {
        int y = my + oy;
        if (y < 0 || y >= h) continue;
        for (int mx = 0; mx < mask.width(); ++mx) {
            int x = mx + ox;
            if (x < 0 || x >= w) continue;
            float coverage = mask.at(mx, my);
            if (coverage <= 0.0f) continue;
            Color c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            c.a *= coverage;
            blend(x, y, c);
        }
    }
}

void Canvas::fillMask(const Mask& mask, int ox, int oy, Color color) {
    fillMask(mask, ox, oy, [color](float, float) { return color; });
}

// Each source pixel's alpha is scaled by opacity before blending. Pixels that land outside this
// canvas are dropped by blend.
void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h; ++y) {
        for (int x = 0; x < src.w; ++x) {
            Color c = src.data[src.index(x, y)];
            c.a *= opacity;
            blend(x + dx, y + dy, c);
        }
    }
}

// Reads past the source edge return the default Color, so a crop that overhangs is padded with it.
Canvas Canvas::crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int yy = 0; yy < height; ++yy) {
        for (int xx = 0; xx < width; ++xx) out.setPixel(xx, yy, pixel(x + xx, y + yy));
    }
    return out;
}

void Canvas::bleedColorIntoTransparent(int passes) {
    // A pixel counts as invisible when it rounds to alpha 0 in 8 bits.
    const float invisible = 0.5f / 255.0f;
    // known marks pixels that count as visible. The alpha-weighted colour sums give the fallback
    // colour for pixels that no pass reaches.
    std::vector<std::uint8_t> known(data.size(), 0);
    double sumR = 0.0, sumG = 0.0, sumB = 0.0, sumW = 0.0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i].a > invisible) {
            known[i] = 1;
            sumR += data[i].r * data[i].a;
            sumG += data[i].g * data[i].a;
            sumB += data[i].b * data[i].a;
            sumW += data[i].a;
        }
    }
    struct Fill {
        std::size_t index;
        Color color;
    };
    std::vector<Fill> frontier;
    // Each pass gives every unknown pixel that has a known 8-neighbour the plain mean colour of
    // those neighbours, at alpha 0.
    for (int pass = 0; pass < passes; ++pass) {
        frontier.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::size_t i = index(x, y);
                if (known[i]) continue;
                float r = 0.0f, g = 0.0f, b = 0.0f;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    int ny = y + dy;
                    if (ny < 0 || ny >= h) continue;
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx;
                        if (nx < 0 || nx >= w) continue;
                        std::size_t j = index(nx, ny);
                        if (!known[j]) continue;
                        r += data[j].r;
                        g += data[j].g;
                        b += data[j].b;
                        ++n;
                    }
                }
                if (n == 0) continue;
                float inv = 1.0f / static_cast<float>(n);
                frontier.push_back(Fill{i, Color(r * inv, g * inv, b * inv, 0.0f)});
            }
        }
        // The passes stop early once no unknown pixel borders a known one.
        if (frontier.empty()) break;
        // Apply after the scan so each pass grows the known area by one pixel.
        for (const Fill& f : frontier) {
            data[f.index] = f.color;
            known[f.index] = 1;
        }
    }
    // When nothing is visible, the fallback is Color(1, 1, 1, 0).
    Color average = sumW > 0.0 ? Color(static_cast<float>(sumR / sumW), static_cast<float>(sumG / sumW),
                                       static_cast<float>(sumB / sumW), 0.0f)
                               : Color(1.0f, 1.0f, 1.0f, 0.0f);
    // Pixels that no pass reached take the fallback. Known pixels at or below the threshold get
    // alpha exactly 0 so that they quantise to 0.
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!known[i]) data[i] = average;
        else if (data[i].a <= invisible) data[i].a = 0.0f;
    }
}

std::vector<std::uint8_t> Canvas::toBytes(int channels) const {
    std::vector<std::uint8_t> out;
    out.reserve(data.size() * static_cast<std::size_t>(channels));
    // Each channel is clamped to 0..1 and rounded to the nearest 8-bit value. Example: 0.5 gives
    // floor(128.0) = 128.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::floor(clamp01(v) * 255.0f + 0.5f)); };
    for (const Color& c : data) {
        out.push_back(q(c.r));
        out.push_back(q(c.g));
        out.push_back(q(c.b));
        // Any channel count other than 4 yields RGB.
        if (channels == 4) out.push_back(q(c.a));
    }
    return out;
}
