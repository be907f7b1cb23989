/*
 * Paints one level backdrop at twice the tile size in each direction and returns its four
 * quarters. The scene is built back to front on one canvas: sky with sun and clouds, a back range,
 * snow-capped peaks, hills with conifers, floating platforms with coins, crates and a flag, birds,
 * and finally the ground with rocks, a grass lip, trees, bushes, flowers and a signpost. Each
 * terrain line is a HeightProfile sampled once per column and filled below through its below()
 * distance. Noise and Random use fixed seeds, and rng is drawn in painting order, so the output
 * repeats but shifts if draws are reordered.
 */
#include "LevelArt.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "HeightProfile.h"
#include "Noise.h"
#include "Painting.h"
#include "Random.h"
#include "Shapes.h"

namespace {

// Left end of the grass top, its y, and its width, all in pixels.
struct Platform {
    float x, y, w;
};

void drawPlatform(Canvas& c, const Platform& p, std::uint32_t seed) {
    // The per-platform seed sets the underside shape, rocks, drips and grass, so platforms differ
    // from each other yet repeat between runs.
    Random rng(seed);
    Noise n(seed);
    const float x = p.x, y = p.y, w = p.w;
    // Floating island: flat top, rocky underside tapering to a point.
    std::vector<Vec2> body = {{x + 2.0f, y + 4.0f},
                              {x + w - 2.0f, y + 4.0f},
                              {x + w - 6.0f, y + 22.0f},
                              {x + w * rng.range(0.72f, 0.8f), y + rng.range(34.0f, 42.0f)},
                              {x + w * rng.range(0.5f, 0.6f), y + rng.range(52.0f, 64.0f)},
                              {x + w * rng.range(0.3f, 0.4f), y + rng.range(40.0f, 48.0f)},
                              {x + w * 0.15f, y + rng.range(28.0f, 34.0f)},
                              {x + 6.0f, y + 18.0f}};
    // Adding 1.5 x noise to the polygon distance pushes the edge in and out, giving a ragged rock
    // outline.
    auto bodyShape = [&](float px, float py) { return shapes::polygon(px, py, body) + 1.5f * n.noise(px / 6.0f, py / 6.0f); };
    Box bb = shapes::boundsOf(body);
    // The bounds widen by 3 pixels at the sides and bottom to leave room for the roughened edge;
    // the top needs none because the grass cap covers it.
    bb.x0 -= 3.0f;
    bb.x1 += 3.0f;
    bb.y1 += 3.0f;
    c.fillShape(bodyShape, [&](float px, float py) {
        float t = clamp01((py - y) / 60.0f);
        Color col = mix(Color::hex(0x8A5A34), Color::hex(0x3E2716), t);
        // Strata and speckles.
        col = col.scaled(1.0f + 0.10f * std::sin(py * 0.55f + n.noise(px / 20.0f, 0.5f) * 4.0f) + 0.12f * n.fbm(px / 5.0f, py / 5.0f, 2));
        // light is 1 at the left end and 0 at the right, so the rock goes from 1.1 to 0.9 of its
        // colour.
        float light = clamp01(1.0f - (px - x) / w);
        return col.scaled(0.9f + 0.2f * light);
    }, bb);
    for (int i = 0; i < 3; ++i) {
        float rx = x + w * rng.range(0.2f, 0.8f);
        Painting::rock(c, rx, y + rng.range(14.0f, 24.0f), rng.range(4.0f, 7.0f), rng.range(3.0f, 5.0f), Color::hex(0x8C8478), rng.next());
    }
    // Shadow under the grass cap.
    c.paintOver([&](float px, float py) {
        // Darkens only pixels inside the rock: fully from y + 6 to y + 8, then fading out by y +
        // 16, just under the cap.
        float inside = bodyShape(px, py) < 0.0f ? 1.0f : 0.0f;
        return Color(0.1f, 0.05f, 0.0f, 0.45f * inside * (1.0f - smoothstep(y + 8.0f, y + 16.0f, py)));
    }, Box{x, y + 6.0f, x + w, y + 18.0f});
    // Grass cap with little drips over the edge.
    Box cap{x - 4.0f, y - 5.0f, x + w + 4.0f, y + 9.0f};
    std::vector<Vec2> drips;
    // Drips are spaced every 10 to 22 pixels; each Vec2's y holds the drip radius (3 to 6.5), not
    // a position.
    for (float dx = x + rng.range(4.0f, 14.0f); dx < x + w - 4.0f; dx += rng.range(10.0f, 22.0f)) {
        drips.push_back(Vec2{dx, rng.range(3.0f, 6.5f)});
    }
    auto capShape = [&](float px, float py) {
        float d = shapes::roundRect(px, py, cap, 6.0f);
        // Unites the cap's rounded box with circles centred at y + 8. Each drip bulges up to y +
        // 14.5, past the cap's lower edge at y + 9, which is why capBox extends 8 pixels below.
        for (const Vec2& dr : drips) d = std::min(d, shapes::circle(px, py, dr.x, y + 8.0f, dr.y));
        return d;
    };
    Box capBox{cap.x0, cap.y0, cap.x1, cap.y1 + 8.0f};
    c.fillShape(capShape, Color::hex(0x1F4D17), capBox);
    // The dark green goes first, then the same shape shrunk by 1.2 in lighter grass, leaving a
    // 1.2-pixel dark outline.
    c.fillShape([&](float px, float py) { return capShape(px, py) + 1.2f; }, [&](float px, float py) {
        float t = clamp01((py - cap.y0) / 18.0f);
        return mix(Color::hex(0x9BE05A), Color::hex(0x3E8E2A), t).scaled(1.0f + 0.1f * n.fbm(px / 6.0f, py / 3.0f, 2));
    }, capBox);
    c.fillShape([&](float px, float py) { return shapes::roundRect(px, py, Box{cap.x0 + 3.0f, cap.y0 + 1.5f, cap.x1 - 3.0f, cap.y0 + 3.5f}, 1.0f); },
                Color(1.0f, 1.0f, 0.85f, 0.35f), cap);
    // Blades are rooted 3 pixels above the platform top, along its full width.
    for (float gx = x; gx < x + w; gx += rng.range(3.0f, 7.0f)) {
        Painting::grassBlade(c, gx, y - 3.0f, rng.range(-2.0f, 2.0f), rng.range(3.0f, 7.0f), Color::hex(0x6CC23E));
    }
}

// A V of two segments meeting at (x, y), with wingtips s to each side raised by 0.35 s and 0.4 s.
// Subtracting 0.9 gives strokes 1.8 pixels wide.
void drawBird(Canvas& c, float x, float y, float s) {
    c.fillShape([=](float px, float py) {
        return std::min(shapes::segment(px, py, x - s, y - s * 0.35f, x, y), shapes::segment(px, py, x, y, x + s, y - s * 0.4f)) - 0.9f;
    }, Color::hex(0x2A3550, 0.85f), Box{x - s - 2.0f, y - s, x + s + 2.0f, y + 2.0f});
}

// baseY is the post's foot. The post is 6 pixels wide and 58 tall, lighter on its left half. The
// board spans 34 to 56 pixels above the foot and points right to x + 34.
void drawSignpost(Canvas& c, float x, float baseY) {
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{x - 3.0f, baseY - 56.0f, x + 3.0f, baseY + 2.0f}, 1.5f); },
                [=](float px, float) { return px < x ? Color::hex(0x8B5E34) : Color::hex(0x5E3C1E); }, Box{x - 4.0f, baseY - 58.0f, x + 4.0f, baseY + 2.0f});
    std::vector<Vec2> board = {{x - 26.0f, baseY - 56.0f}, {x + 22.0f, baseY - 56.0f}, {x + 34.0f, baseY - 45.0f},
                               {x + 22.0f, baseY - 34.0f}, {x - 26.0f, baseY - 34.0f}};
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, board); }, Color::hex(0x4A2E15), shapes::boundsOf(board));
    // The dark fill first, then the board shrunk by 1.6, so a 1.6-pixel dark border frames the
    // planks.
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, board) + 1.6f; }, [=](float px, float py) {
        return Color::hex(0xC08A50).scaled(0.95f + 0.05f * std::sin(px * 0.8f + py * 0.1f));
    }, shapes::boundsOf(board));
    // Arrow pointing onward.
    std::vector<Vec2> arrow = {{x - 16.0f, baseY - 47.5f}, {x + 8.0f, baseY - 47.5f}, {x + 8.0f, baseY - 51.0f},
                               {x + 17.0f, baseY - 45.0f}, {x + 8.0f, baseY - 39.0f}, {x + 8.0f, baseY - 42.5f},
                               {x - 16.0f, baseY - 42.5f}};
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, arrow); }, Color::hex(0x5A3518), shapes::boundsOf(arrow));
}

} // namespace

std::vector<Canvas> LevelArt::levelTiles(int tileWidth, int tileHeight) {
    const int W = tileWidth * 2, H = tileHeight * 2;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    Canvas c(W, H);
    Noise cloudNoise(5150u);
    Noise ridgeNoise(5151u);
    Noise soil(5152u);
    Random rng(5153u);

    // Heights as fractions of the level so other tile sizes keep the layout.
    const float groundLevel = 0.91f * fh;
    // The ground sits near 0.91 of the level height and varies by 18 times the noise. The + 40
    // samples a different stretch of ridgeNoise than the other profiles do.
    const HeightProfile ground(W, [&](float x) { return groundLevel + 18.0f * ridgeNoise.fbm(x / 300.0f + 40.0f, 3); });
    struct Peak {
        float x, top, slope, skew, snow;
    };
    std::vector<Peak> peaks;
    // Peaks start at -60 and run past fw + 200, so the range has no gap at either edge.
    for (float x = -60.0f; x < fw + 200.0f; x += rng.range(150.0f, 260.0f)) {
        peaks.push_back(Peak{x, rng.range(0.64f, 0.74f) * fh, rng.range(0.5f, 0.85f), rng.range(-0.35f, 0.35f),
                             rng.range(28.0f, 55.0f)});
    }
    auto peakHeight = [&](const Peak& p, float x) { return p.top + std::fabs(x - p.x) * p.slope; };
    // Picks the peak whose cone is highest at x, i.e. has the smallest y, so the skyline is the
    // upper envelope of all cones. Example: peaks at x = 0 (top 500, slope 0.5) and x = 200 (top
    // 520, slope 0.6) give 550 and 580 at x = 100, so the first one owns that column. Ties keep
    // the lower index.
    auto owner = [&](float x) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < peaks.size(); ++i) {
            if (peakHeight(peaks[i], x) < peakHeight(peaks[best], x)) best = i;
        }
        return best;
    };
    const HeightProfile mountains(W, [&](float x) {
        return peakHeight(peaks[owner(x)], x) + 5.0f * ridgeNoise.fbm(x / 40.0f, 3);
    });
    const HeightProfile backRange(W, [&](float x) {
        // 1 - |noise| peaks sharply where the noise crosses zero, which gives crested ridges
        // instead of round ones.
        float ridge = 1.0f - std::fabs(ridgeNoise.fbm(x / 380.0f + 17.0f, 4, 0.45f));
        return 0.73f * fh - 0.12f * fh * ridge;
    });
    const HeightProfile hills(W, [&](float x) { return 0.845f * fh - 0.03f * fh * ridgeNoise.fbm(x / 260.0f + 9.0f, 4); });

    const float sunX = 0.8f * fw, sunY = 0.27f * fh;
    const Color skyStops[] = {Color::hex(0x1E4C94), Color::hex(0x3D78C4), Color::hex(0x79ABE0), Color::hex(0xBFDDF2),
                              Color::hex(0xEAF2EE)};
    c.fill([&](float x, float y) {
        // The five stops span y = 0 to 0.85 fh; t goes past 1 below that.
        float t = y / (0.85f * fh);
        Color sky = gradient(skyStops, 5, t);
        float dist = length(x - sunX, y - sunY);
        float glow = std::exp(-dist / 260.0f);
        sky = mix(sky, Color::hex(0xFFF4D0), 0.5f * glow);
        // A sun disc centred at (0.8 fw, 0.27 fh) with a soft edge between 34 and 38 pixels, over
        // a wider glow that falls off as exp(-d/260).
        sky = mix(sky, Color::hex(0xFFFCEE), 1.0f - smoothstep(34.0f, 38.0f, dist));
        if (y < 0.72f * fh) {
            // Cloud cover is faded out between 0.45 fh and 0.72 fh.
            float band = 1.0f - smoothstep(0.45f * fh, 0.72f * fh, y);
            float d = cloudNoise.fbm01(x / 260.0f, y / 110.0f, 6, 0.5f);
            float cover = smoothstep(0.56f, 0.78f, d) * band;
            if (cover > 0.0f) {
                float up = cloudNoise.fbm01(x / 260.0f, (y - 12.0f) / 110.0f, 6, 0.5f);
                // Density is sampled again 12 pixels higher; where more cloud lies above (up > d),
                // the point is shaded. For up - d = 0.05, light is 0.45, and negative differences
                // brighten it up to 1.
                float light = clamp01(0.75f - (up - d) * 6.0f);
                sky = mix(sky, mix(Color::hex(0xA9B8D2), Color(1.0f, 1.0f, 1.0f), light), cover * 0.95f);
            }
        }
        return sky.withAlpha(1.0f);
    });

    // Far mountains: a pale back range, then faceted peaks with snow caps,
    // lit from the sun's side and fading into haze towards their feet.
    const Color haze = Color::hex(0xC4D6EA);
    c.fillShape([&](float x, float y) { return backRange.below(x, y); }, [&](float x, float y) {
        float depth = clamp01((y - backRange(x)) / 120.0f);
        return mix(Color::hex(0xA9BCD8), haze, 0.3f + 0.5f * depth);
    }, Box{0.0f, 0.55f * fh, fw, fh});
    c.fillShape([&](float x, float y) { return mountains.below(x, y); }, [&](float x, float y) {
        float top = mountains(x);
        // Valleys between peaks lean and wander instead of running straight down.
        const Peak& above = peaks[owner(x)];
        // Choosing the owner at x + lean instead of x bends the border between two peaks'
        // colourings as y grows, so the valleys lean and wander.
        float lean = (y - top) * 0.45f * std::sin(above.x * 0.37f) + 6.0f * ridgeNoise.noise(y / 15.0f, above.x);
        const Peak& p = peaks[owner(x + lean)];
        float depth = clamp01((y - top) / 150.0f);
        // The ridge line runs down from the summit, wandering a little.
        float ridgeX = p.x + (y - p.top) * p.skew + 7.0f * ridgeNoise.noise(y / 18.0f + p.x);
        // Faces to the right of the ridge line, towards the sun at 0.8 fw, take the lighter rock
        // and snow.
        bool lit = x > ridgeX;
        Color rock = lit ? Color::hex(0x9DB1D2) : Color::hex(0x6C80A8);
        rock = rock.scaled(1.0f + 0.06f * soil.fbm(x / 22.0f, y / 8.0f, 3));
        float snowLine = p.top + p.snow + 10.0f * ridgeNoise.noise(x / 14.0f + p.x);
        if (y < snowLine) {
            Color snow = lit ? Color::hex(0xFFFFFF) : Color::hex(0xC9D6EA);
            // Snow is full above snowLine - 6 and fades to rock by snowLine.
            rock = mix(rock, snow, 1.0f - smoothstep(snowLine - 6.0f, snowLine, y));
        }
        // Haze blends from 15% at the crest to 75% at 150 pixels below it.
        return mix(rock, haze, 0.15f + 0.6f * depth);
    }, Box{0.0f, 0.6f * fh, fw, fh});
    // Rolling green hills.
    c.fillShape([&](float x, float y) { return hills.below(x, y); }, [&](float x, float y) {
        float depth = clamp01((y - hills(x)) / 80.0f);
        Color col = mix(Color::hex(0x6FA55A), Color::hex(0x4D7F4A), depth);
        col = col.scaled(1.0f + 0.05f * soil.fbm(x / 30.0f, y / 10.0f, 3));
        return mix(col, Color::hex(0xC4D6EA), 0.2f * (1.0f - depth));
    }, Box{0.0f, 0.78f * fh, fw, fh});
    for (float x = rng.range(5.0f, 30.0f); x < fw; x += rng.range(12.0f, 55.0f)) {
        Painting::conifer(c, x, hills(x) + 6.0f, rng.range(18.0f, 30.0f), Color::hex(0x3B6B45));
    }

    // Floating platforms, more of them higher up.
    const Platform platforms[] = {
        {0.09f * fw, 0.79f * fh, 220.0f}, {0.25f * fw, 0.725f * fh, 180.0f}, {0.40f * fw, 0.815f * fh, 160.0f},
        {0.55f * fw, 0.765f * fh, 200.0f}, {0.69f * fw, 0.70f * fh, 240.0f}, {0.86f * fw, 0.805f * fh, 180.0f},
        {0.06f * fw, 0.40f * fh, 200.0f}, {0.21f * fw, 0.305f * fh, 160.0f}, {0.34f * fw, 0.215f * fh, 220.0f},
        {0.15f * fw, 0.12f * fh, 140.0f}, {0.54f * fw, 0.365f * fh, 180.0f}, {0.675f * fw, 0.26f * fh, 200.0f},
        {0.83f * fw, 0.17f * fh, 240.0f}, {0.90f * fw, 0.40f * fh, 150.0f}, {0.44f * fw, 0.52f * fh, 170.0f},
        {0.75f * fw, 0.56f * fh, 190.0f}, {0.02f * fw, 0.61f * fh, 150.0f}};
    std::uint32_t seed = 700u;
    // Pre-increment gives seeds 701 to 717, one per platform in array order.
    for (const Platform& p : platforms) drawPlatform(c, p, ++seed);
    // Coins above some platforms, crates on others, a flag on the top one.
    for (std::size_t i = 0; i < std::size(platforms); i += 2) {
        const Platform& p = platforms[i];
        for (int k = 0; k < 3; ++k) Painting::coin(c, p.x + p.w * 0.5f + (static_cast<float>(k) - 1.0f) * 26.0f, p.y - 30.0f, 8.0f);
    }
    // Indices 1, 4, 7, 10, 13 and 16 each get a crate at 68% of the platform's width.
    for (std::size_t i = 1; i < std::size(platforms); i += 3) {
        const Platform& p = platforms[i];
        Painting::crate(c, p.x + p.w * 0.68f, p.y - 31.0f, 28.0f);
    }
    {
        const Platform& top = platforms[12];
        // The pole stands 26 pixels from the right end of platform 12 and rises 90 pixels, with a
        // ball at its top.
        float fx = top.x + top.w - 26.0f, fy = top.y - 4.0f;
        c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{fx - 2.0f, fy - 90.0f, fx + 2.0f, fy}, 1.5f); },
                    Color::hex(0xDADFE8), Box{fx - 3.0f, fy - 92.0f, fx + 3.0f, fy});
        c.fillShape([=](float px, float py) { return shapes::circle(px, py, fx, fy - 92.0f, 4.0f); }, Color::hex(0xFFD34D),
                    shapes::around(fx, fy - 92.0f, 5.0f));
        c.fillShape([=](float px, float py) {
            // The tip vertex moves with px, so each pixel is tested against a flag whose edge
            // follows a sine wave along its length.
            float wave = 4.0f * std::sin((px - fx) * 0.12f);
            std::vector<Vec2> flag = {{fx + 2.0f, fy - 86.0f}, {fx + 50.0f, fy - 74.0f + wave}, {fx + 2.0f, fy - 60.0f}};
            return shapes::polygon(px, py, flag);
        }, [=](float, float py) { return mix(Color::hex(0xFF5A4A), Color::hex(0xC22A22), clamp01((py - (fy - 86.0f)) / 26.0f)); },
                    Box{fx, fy - 90.0f, fx + 54.0f, fy - 56.0f});
    }
    for (int i = 0; i < 9; ++i) drawBird(c, rng.range(0.05f, 0.95f) * fw, rng.range(0.06f, 0.55f) * fh, rng.range(5.0f, 9.0f));

    // The ground: grass lip over layered soil with stones.
    c.fillShape([&](float x, float y) { return ground.below(x, y); }, [&](float x, float y) {
        float depth = y - ground(x);
        Color col = mix(Color::hex(0x8B5A32), Color::hex(0x3A2414), clamp01(depth / 130.0f));
        col = col.scaled(1.0f + 0.08f * std::sin(y * 0.35f + 3.0f * soil.noise(x / 40.0f, 1.5f)) + 0.12f * soil.fbm(x / 6.0f, y / 6.0f, 3));
        return col;
    }, Box{0.0f, groundLevel - 40.0f, fw, fh});
    for (int i = 0; i < 60; ++i) {
        float x = rng.range(0.0f, fw);
        // Rocks lie between 26 pixels below the ground line and the canvas bottom, beneath the
        // grass lip.
        float y = ground(x) + rng.range(26.0f, fh - ground(x));
        Painting::rock(c, x, y, rng.range(4.0f, 12.0f), rng.range(3.0f, 7.0f), Color::hex(0x6E6254), rng.next());
    }
    const HeightProfile lip(W, [&](float x) {
        return ground(x) + 14.0f + 4.0f * std::fabs(std::sin(x * 0.09f)) + 3.0f * soil.noise(x / 9.0f, 7.7f);
    });
    // Taking the max keeps the band from 2 pixels above the ground line down to lip(x), about 16
    // to 21 pixels below it.
    c.fillShape([&](float x, float y) { return std::max(ground(x) - 2.0f - y, y - lip(x)); }, [&](float x, float y) {
        float t = clamp01((y - ground(x)) / 16.0f);
        return mix(Color::hex(0x8FD95A), Color::hex(0x3C8A28), t).scaled(1.0f + 0.08f * soil.fbm(x / 8.0f, y / 3.0f, 2));
    }, Box{0.0f, groundLevel - 40.0f, fw, groundLevel + 50.0f});
    for (float x = 0.0f; x < fw; x += rng.range(2.0f, 5.0f)) {
        Painting::grassBlade(c, x, ground(x) - 1.0f, rng.range(-3.0f, 3.0f), rng.range(4.0f, 10.0f),
                             mix(Color::hex(0x7CCB48), Color::hex(0x4A9A30), rng.uniform()));
    }
    // Fixed x fractions keep the trees and bushes in place at any tile size; their heights come
    // from the ground profile.
    const float treeXs[] = {0.045f, 0.33f, 0.62f, 0.93f};
    for (float tx : treeXs) Painting::roundTree(c, tx * fw, ground(tx * fw) + 2.0f, rng.range(30.0f, 40.0f), rng.next());
    const float bushXs[] = {0.16f, 0.27f, 0.47f, 0.71f, 0.80f};
    for (float bx : bushXs) Painting::bush(c, bx * fw, ground(bx * fw) + 3.0f, rng.range(14.0f, 20.0f), rng.next());
    for (float x = rng.range(10.0f, 40.0f); x < fw; x += rng.range(30.0f, 110.0f)) {
        Painting::flower(c, x, ground(x) + rng.range(-2.0f, 4.0f), 2.2f, rng.uniform() < 0.5f ? Color::hex(0xFFF3A8) : Color::hex(0xF7B6D2));
    }
    drawSignpost(c, 0.14f * fw, ground(0.14f * fw) + 2.0f);

    // crop takes x, y, width and height. The bottom row (y = tileHeight) comes first, left then
    // right, followed by the top row.
    return {c.crop(0, tileHeight, tileWidth, tileHeight), c.crop(tileWidth, tileHeight, tileWidth, tileHeight),
            c.crop(0, 0, tileWidth, tileHeight), c.crop(tileWidth, 0, tileWidth, tileHeight)};
}
