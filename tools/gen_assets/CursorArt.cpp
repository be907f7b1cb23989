/*
 * Paints 32-pixel mouse cursors from signed distance functions. Each cursor builds one distance
 * function, and drawCursor layers three things from it: a blurred shadow, a dark outline made by
 * growing the shape, and a body filled with a gradient. The arrow scales and offsets a fixed
 * polygon away from the corner and then adds a gloss. The move cursor joins two shafts, four arrow
 * heads and a centre disc.
 */
#include "CursorArt.h"

#include <algorithm>
#include <vector>

#include "Mask.h"
#include "Shapes.h"

namespace {

constexpr int kSize = 32;
const Color kOutline(0.04f, 0.05f, 0.08f, 1.0f);

// Shadow, dark outline and light body of a cursor shape.
void drawCursor(Canvas& c, const Sdf& shape, float outline) {
    // Subtracting outline from the distance grows the shape by that many pixels; the mask of this
    // grown shape casts the shadow.
    Mask silhouette = Mask::fromShape(kSize, kSize, [&](float x, float y) { return shape(x, y) - outline; });
    c.fillMask(silhouette.blurred(2.0f), 1, 2, Color(0.0f, 0.0f, 0.0f, 0.45f));
    Box all{0.0f, 0.0f, static_cast<float>(kSize), static_cast<float>(kSize)};
    // The grown shape is filled first and the true shape over it, so only a ring of outline width
    // stays dark.
    c.fillShape([&](float x, float y) { return shape(x, y) - outline; }, kOutline, all);
    c.fillShape(shape,
                [](float, float y) {
                    // Faint cool gradient gives the body some volume.
                    return mix(Color(1.0f, 1.0f, 1.0f), Color(0.80f, 0.85f, 0.93f), clamp01((y - 4.0f) / 22.0f));
                },
                all);
}

} // namespace

Canvas CursorArt::arrow() {
    Canvas c(kSize, kSize);
    // An arrow pointer, tip at the hot spot.
    const float s = 1.12f;
    const float o = 1.35f;
    std::vector<Vec2> body = {{0.0f, 0.0f},  {0.0f, 18.5f}, {4.4f, 14.6f}, {7.3f, 21.4f},
                              {10.2f, 20.1f}, {7.4f, 13.6f}, {13.2f, 13.6f}};
    // The points are scaled by 1.12 and then offset by 1.35. This puts the tip at (1.35, 1.35),
    // close to the corner, while leaving room for the 1.15-pixel outline.
    for (Vec2& p : body) {
        p.x = p.x * s + o;
        p.y = p.y * s + o;
    }
    drawCursor(c, [&](float x, float y) { return shapes::polygon(x, y, body); }, 1.15f);
    // A small gloss along the left edge.
    std::vector<Vec2> gloss = {{o + 1.4f, o + 3.6f}, {o + 1.4f, o + 14.0f}, {o + 3.0f, o + 12.4f}};
    c.fillShape([&](float x, float y) { return shapes::polygon(x, y, gloss); }, Color(1.0f, 1.0f, 1.0f, 0.55f),
                shapes::boundsOf(gloss));
    return c;
}

Canvas CursorArt::move() {
    Canvas c(kSize, kSize);
    const float cx = 12.5f, cy = 12.5f;
    const float shaft = 1.5f; // half width
    const float reach = 11.0f;
    const float headLength = 4.6f;
    const float headHalf = 4.2f;
    auto head = [&](float dx, float dy) {
        // Arrow head pointing along (dx, dy).
        float px = -dy, py = dx;
        float tipX = cx + dx * reach, tipY = cy + dy * reach;
        float baseX = cx + dx * (reach - headLength), baseY = cy + dy * (reach - headLength);
        return std::vector<Vec2>{{tipX, tipY},
                                 {baseX + px * headHalf, baseY + py * headHalf},
                                 {baseX - px * headHalf, baseY - py * headHalf}};
    };
    std::vector<std::vector<Vec2>> heads = {head(1, 0), head(-1, 0), head(0, 1), head(0, -1)};
    auto shape = [&](float x, float y) {
        // The shafts stop where the heads begin. With reach 11 and headLength 4.6 they run 6.4
        // pixels each side of the centre, and subtracting the half width thickens them.
        float d = std::min(shapes::segment(x, y, cx - reach + headLength, cy, cx + reach - headLength, cy),
                           shapes::segment(x, y, cx, cy - reach + headLength, cx, cy + reach - headLength)) -
                  shaft;
        // The union of all the parts is the minimum of their distances.
        for (const auto& h : heads) d = std::min(d, shapes::polygon(x, y, h));
        d = std::min(d, shapes::circle(x, y, cx, cy, 2.6f));
        return d;
    };
    drawCursor(c, shape, 1.15f);
    return c;
}
