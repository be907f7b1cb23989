/*
 * Paints game art procedurally: a battlefield backdrop split into two tiles, a title picture, and
 * a small robot sprite, each from a fixed Noise or Random seed. The builders compose shared
 * helpers. rivetRow and plate make shaded metal parts, and fortress assembles plates, rivets,
 * windows, a banner and Painting::gear into one base. Every element is composited over what came
 * before, so the order of calls sets what covers what. Most geometry is written in pixels relative
 * to anchor points such as groundY, or to fractions of the picture size.
 */
#include "CogclashArt.h"

#include <algorithm>
#include <cmath>

#include "Mask.h"
#include "HeightProfile.h"
#include "Noise.h"
#include "Painting.h"
#include "Random.h"
#include "Shapes.h"
#include "TextPainter.h"

namespace {

const Color kBrassLight = Color::hex(0xF3D38A);
const Color kBrassDark = Color::hex(0x7A5218);
const Color kSteelLight = Color::hex(0xC9D2DC);
const Color kSteelDark = Color::hex(0x3E4854);

// Places circles of radius 2 every step from x0 while x <= x1. The shading factor 0.5 + (dx +
// dy)/4 grows toward the lower right, so each circle blends from the first colour at its
// upper-left to the second at its lower-right.
void rivetRow(Canvas& c, float x0, float x1, float y, float step) {
    for (float x = x0; x <= x1; x += step) {
        c.fillShape([=](float px, float py) { return shapes::circle(px, py, x, y, 2.0f); },
                    [=](float px, float py) { return mix(Color::hex(0xE8EEF4), Color::hex(0x3A4048), clamp01(0.5f + (px - x + py - y) / 4.0f)); },
                    shapes::around(x, y, 3.0f));
    }
}

// Metal plate with a bevelled edge.
void plate(Canvas& c, Box b, Color light, Color dark, float radius) {
    // The outer shape at half the dark colour forms the rim. The inner shape is inset 2 px with
    // its radius reduced by 2, floored at 0.
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, b, radius); }, dark.scaled(0.5f), b);
    Box inner{b.x0 + 2.0f, b.y0 + 2.0f, b.x1 - 2.0f, b.y1 - 2.0f};
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, inner, std::max(0.0f, radius - 2.0f)); },
                [=](float px, float py) {
                    // The gradient is 80% vertical and 20% horizontal, so t runs from 0 at the
                    // top-left corner to 1 at the bottom-right.
                    float t = clamp01((py - b.y0) / (b.y1 - b.y0) * 0.8f + (px - b.x0) / (b.x1 - b.x0) * 0.2f);
                    return mix(light, dark, t);
                },
                b);
}

// A clockwork fortress; team colour on banners and lit windows.
void fortress(Canvas& c, float cx, float groundY, Color team, bool facingRight, std::uint32_t seed) {
    // The seed only sets the rotation phase of the two gears. Everything else is fixed: a 300x170
    // hall centred on cx with its base at groundY. facingRight mirrors the tower, banner, windows,
    // gate and gears.
    Random rng(seed);
    const float w = 300.0f, h = 170.0f;
    const float x0 = cx - w * 0.5f, top = groundY - h;
    // Shadow on the ground.
    Painting::groundShadow(c, cx, groundY + 4.0f, w * 0.65f, 16.0f, 0.5f);
    // Main hall with crenellations.
    plate(c, Box{x0, top, x0 + w, groundY + 4.0f}, Color::hex(0x8C8F96), Color::hex(0x3B3E45), 4.0f);
    // Merlons are placed every 34 px and stop 20 px before the right end of the hall.
    for (float x = x0 + 6.0f; x < x0 + w - 20.0f; x += 34.0f) {
        plate(c, Box{x, top - 18.0f, x + 22.0f, top + 4.0f}, Color::hex(0x9A9DA4), Color::hex(0x4A4D54), 2.0f);
    }
    rivetRow(c, x0 + 10.0f, x0 + w - 10.0f, top + 10.0f, 20.0f);
    rivetRow(c, x0 + 10.0f, x0 + w - 10.0f, groundY - 8.0f, 20.0f);
    // Tower at the back side, the big cog at the front side.
    float towerX = facingRight ? x0 + 20.0f : x0 + w - 90.0f;
    plate(c, Box{towerX, top - 120.0f, towerX + 70.0f, top + 2.0f}, Color::hex(0x9A9DA4), Color::hex(0x3B3E45), 3.0f);
    std::vector<Vec2> roof = {{towerX - 8.0f, top - 118.0f}, {towerX + 35.0f, top - 170.0f}, {towerX + 78.0f, top - 118.0f}};
    // The roof triangle is split at its apex: the left half takes the brightened team colour and
    // the right half the darkened one.
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, roof); },
                [&](float px, float) { return px < towerX + 35.0f ? team.scaled(1.1f) : team.scaled(0.7f); }, shapes::boundsOf(roof));
    // Banner on the tower.
    float poleX = towerX + 35.0f, poleTop = top - 215.0f;
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{poleX - 1.5f, poleTop, poleX + 1.5f, top - 165.0f}, 1.0f); },
                Color::hex(0x2A2A2E), Box{poleX - 3.0f, poleTop, poleX + 3.0f, top - 160.0f});
    float dir = facingRight ? 1.0f : -1.0f;
    // The flag polygon is rebuilt for every sample, and its tip moves with a sine of px, which
    // bends its edges into a wave. dir turns it to the facing side.
    c.fillShape([=](float px, float py) {
        float wave = 3.0f * std::sin((px - poleX) * 0.15f * dir);
        std::vector<Vec2> flag = {{poleX, poleTop + 2.0f}, {poleX + dir * 46.0f, poleTop + 14.0f + wave}, {poleX, poleTop + 28.0f}};
        return shapes::polygon(px, py, flag);
    }, team, Box{poleX - 50.0f, poleTop, poleX + 50.0f, poleTop + 32.0f});
    // Lit windows.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 4; ++i) {
            // Facing right shifts the windows 40 px, and any that start past x0+260 are dropped.
            // Example: facing right, i = 3 gives x0+266, which is skipped, so that side has three
            // windows per row; facing left, i = 3 gives x0+226, so all four stay.
            float wx = x0 + 40.0f + static_cast<float>(i) * 62.0f + (facingRight ? 40.0f : 0.0f);
            if (wx > x0 + w - 40.0f) continue;
            float wy = top + 40.0f + static_cast<float>(row) * 52.0f;
            Box win{wx, wy, wx + 18.0f, wy + 26.0f};
            c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, win, 8.0f); }, Color::hex(0x1C1A1E), win);
            c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{win.x0 + 2.0f, win.y0 + 2.0f, win.x1 - 2.0f, win.y1 - 2.0f}, 6.5f); },
                        [=](float, float py) { return mix(Color::hex(0xFFE9A8), mix(Color::hex(0xFFB347), team, 0.35f), clamp01((py - win.y0) / 26.0f)); }, win);
            // A soft elliptical glow falls off as 0.18*exp(-2d^2), drawn up to 30 px beyond each
            // window.
            c.paintOver([=](float px, float py) {
                float d = length((px - (win.x0 + 9.0f)) / 26.0f, (py - (win.y0 + 13.0f)) / 30.0f);
                return Color::hex(0xFFC86B, 0.18f * std::exp(-d * d * 2.0f));
            }, Box{win.x0 - 30.0f, win.y0 - 30.0f, win.x1 + 30.0f, win.y1 + 30.0f});
        }
    }
    // Gate.
    float gateX = facingRight ? x0 + w - 80.0f : x0 + 30.0f;
    // A corner radius of 24 on a 50-px-wide shape rounds the top into an arch. The shape runs 10
    // px below ground, but the bounds stop drawing at groundY+4.
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{gateX, groundY - 70.0f, gateX + 50.0f, groundY + 10.0f}, 24.0f); },
                Color::hex(0x141216), Box{gateX, groundY - 70.0f, gateX + 50.0f, groundY + 4.0f});
    // Three bars sit at 12.5 px spacing, inside the gate's 50 px width.
    for (int k = 1; k < 4; ++k) {
        float gx = gateX + static_cast<float>(k) * 12.5f;
        c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{gx - 1.5f, groundY - 66.0f, gx + 1.5f, groundY + 4.0f}, 1.0f); },
                    Color::hex(0x5A5E66), Box{gx - 2.0f, groundY - 70.0f, gx + 2.0f, groundY + 4.0f});
    }
    // The big cog on the front, and a smaller one meshing with it.
    float gx = facingRight ? x0 + w - 10.0f : x0 + 10.0f;
    float gy = top - 10.0f;
    Painting::gear(c, gx, gy, 62.0f, 76.0f, 16, rng.range(0.0f, 1.0f), kBrassLight, kBrassDark);
    Painting::gear(c, gx - dir * 96.0f, gy - 40.0f, 30.0f, 39.0f, 10, rng.range(0.0f, 1.0f), kSteelLight, kSteelDark);
}

} // namespace

// Paints one scene twice the tile width and crops it into a left and a right tile, so the tiles
// continue each other across the join. Layers are drawn in order: sky, skyline, chimneys with
// smoke, haze, ground, buried gears, rocks, pipeline, and the two bases on top.
std::vector<Canvas> CogclashArt::baseTiles(int tileWidth, int tileHeight) {
    const int W = tileWidth * 2, H = tileHeight;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    Canvas c(W, H);
    Noise noise(8801u);
    Random rng(8802u);
    const float groundY = 0.84f * fh;
    const float sunX = 0.5f * fw, sunY = 0.74f * fh;
    const Color stops[] = {Color::hex(0x1C1636), Color::hex(0x4A2A5A), Color::hex(0xA0485A), Color::hex(0xF08A4B),
                           Color::hex(0xFFD08A)};
    c.fill([&](float x, float y) {
        // The stops span y from 0 to 80% of the height. The sun's glow uses a horizontal distance
        // scaled by 0.8, which widens it. The disc edge is smoothed between radii 60 and 64.
        Color sky = gradient(stops, 5, y / (0.8f * fh));
        float dist = length((x - sunX) * 0.8f, y - sunY);
        sky = mix(sky, Color::hex(0xFFE2A8), 0.6f * std::exp(-dist / 220.0f));
        sky = mix(sky, Color::hex(0xFFF2D0), 1.0f - smoothstep(60.0f, 64.0f, length(x - sunX, y - sunY)));
        // Thin streaks of dusk cloud.
        float streak = noise.fbm01(x / 420.0f, y / 26.0f, 5);
        // Noise stretched 420 px across and 26 px down makes thin horizontal streaks. Their cover
        // fades out between 20% and 65% of the height.
        float cover = smoothstep(0.58f, 0.8f, streak) * (1.0f - smoothstep(0.2f * fh, 0.65f * fh, y)) ;
        sky = mix(sky, mix(Color::hex(0x6A3D6E), Color::hex(0xFFB07A), clamp01(y / (0.6f * fh))), cover * 0.7f);
        // The sky is forced opaque, so the backdrop tiles carry no transparency.
        return sky.withAlpha(1.0f);
    });
    // Distant factory skyline with chimneys and smoke.
    auto skyline = [&](float x) {
        // Heights are constant within each 70-px block, which gives flat-topped buildings with
        // vertical steps between them.
        float block = std::floor(x / 70.0f);
        float h = 60.0f + 70.0f * (0.5f + 0.5f * noise.noise(block * 0.73f + 0.5f));
        return groundY - 40.0f - h;
    };
    // The larger of the two distances is the intersection of two half-planes: below the skyline
    // and above the bottom edge.
    c.fillShape([&](float x, float y) { return std::max(skyline(x) - y, y - fh); },
                [&](float, float y) { return mix(Color::hex(0x3A2440), Color::hex(0x6A3A50), clamp01((y - 0.5f * fh) / (0.4f * fh))); },
                Box{0.0f, 0.3f * fh, fw, fh});
    // Each chimney draws several values from rng, so changing the number or order of calls here
    // shifts every later random value, including the gears and rocks below.
    for (float x = 120.0f; x < fw; x += rng.range(180.0f, 320.0f)) {
        float base = skyline(x);
        float top = base - rng.range(50.0f, 110.0f);
        c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{x - 9.0f, top, x + 9.0f, base + 2.0f}, 1.0f); },
                    Color::hex(0x33203A), Box{x - 10.0f, top, x + 10.0f, base + 2.0f});
        // Smoke plume drifting right.
        for (int k = 0; k < 9; ++k) {
            // Nine puffs run from t = 0 to 1. They drift 110 px right and 90 px up while the
            // radius grows from 10 to 36 and the alpha fades to 30%.
            float t = static_cast<float>(k) / 8.0f;
            float sx = x + t * 110.0f + 10.0f * noise.noise(t * 3.0f, x);
            float sy = top - 10.0f - t * 90.0f;
            float r = 10.0f + t * 26.0f;
            c.paintOver([=](float px, float py) {
                float d = length(px - sx, py - sy) / r;
                return Color::hex(0x8A6C80, 0.28f * (1.0f - t * 0.7f) * std::exp(-d * d * 2.5f));
            }, shapes::around(sx, sy, r * 1.6f));
        }
    }
    // Haze over the skyline's foot.
    c.paintOver([&](float, float y) { return Color::hex(0xE8906A, 0.35f * smoothstep(0.55f * fh, groundY, y)); }, Box{0.0f, 0.5f * fh, fw, fh});

    // Ground: packed rust-brown earth with half-buried cogs and stones.
    const HeightProfile ground(W, [&](float x) { return groundY + 10.0f * noise.fbm(x / 240.0f + 3.0f, 3); });
    // The surface is the noisy HeightProfile. Colour darkens over the first 110 px below it and is
    // modulated by fine noise.
    c.fillShape([&](float x, float y) { return ground.below(x, y); }, [&](float x, float y) {
        float depth = clamp01((y - ground(x)) / 110.0f);
        Color col = mix(Color::hex(0x7A4A32), Color::hex(0x2A1A16), depth);
        return col.scaled(1.0f + 0.14f * noise.fbm(x / 7.0f, y / 5.0f, 3));
    }, Box{0.0f, groundY - 20.0f, fw, fh});
    // Gears stay at least 420 px from both ends of the scene and are sunk by 0.45 of their radius
    // below the surface. Their tooth count is even, starting at 8.
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(420.0f, fw - 420.0f);
        float r = rng.range(14.0f, 34.0f);
        Painting::gear(c, x, ground(x) + r * 0.45f, r, r * 1.22f, 8 + 2 * rng.rangeInt(0, 3), rng.range(0.0f, 1.0f),
                       Color::hex(0x9A7A5A), Color::hex(0x3A2A1E));
    }
    for (int i = 0; i < 40; ++i) {
        float x = rng.range(0.0f, fw);
        Painting::rock(c, x, ground(x) + rng.range(16.0f, 110.0f), rng.range(4.0f, 11.0f), rng.range(3.0f, 7.0f),
                       Color::hex(0x6E5446), rng.next());
    }
    // Rusty pipeline along the middle of the field.
    float pipeY = groundY - 14.0f;
    // The pipe spans the middle 40% of the scene's width and is shaded from top to bottom across
    // its 14 px height.
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{0.3f * fw, pipeY, 0.7f * fw, pipeY + 14.0f}, 7.0f); },
                [=](float, float py) { return mix(Color::hex(0xC07A4A), Color::hex(0x4A2A1A), clamp01((py - pipeY) / 14.0f)); },
                Box{0.3f * fw, pipeY, 0.7f * fw, pipeY + 14.0f});
    // Collars are placed every 120 px along the pipe.
    for (float x = 0.3f * fw + 40.0f; x < 0.7f * fw; x += 120.0f) {
        plate(c, Box{x - 6.0f, pipeY - 3.0f, x + 6.0f, pipeY + 17.0f}, Color::hex(0xB8895E), Color::hex(0x4A2E1E), 2.0f);
    }
    // The two bases.
    fortress(c, 0.125f * fw, groundY, Color::hex(0x3F7FE0), true, 11u);
    fortress(c, 0.875f * fw, groundY, Color::hex(0xE0483F), false, 12u);
    // The left tile covers columns 0..tileWidth-1 and the right tile the rest.
    return {c.crop(0, 0, tileWidth, tileHeight), c.crop(tileWidth, 0, tileWidth, tileHeight)};
}

Canvas CogclashArt::titlePicture(const FontSet& fonts, int width, int height) {
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    Canvas c(width, height);
    Noise noise(9901u);
    // A radial vignette centred slightly above the middle darkens outward, with faint noise
    // texture.
    c.fill([&](float x, float y) {
        float d = length((x - 0.5f * fw) / fw, (y - 0.45f * fh) / fh);
        Color col = mix(Color::hex(0x3A2E2A), Color::hex(0x0E0B0C), smoothstep(0.05f, 0.75f, d));
        col = col.scaled(1.0f + 0.06f * noise.fbm(x / 60.0f, y / 60.0f, 4));
        return col.withAlpha(1.0f);
    });
    // A train of interlocking cogs behind the title.
    struct Cog {
        float x, y, root;
        int teeth;
        bool brass;
    };
    const Cog cogs[] = {{0.16f, 0.30f, 120.0f, 20, true}, {0.38f, 0.72f, 80.0f, 14, false}, {0.62f, 0.26f, 95.0f, 16, false},
                        {0.86f, 0.62f, 140.0f, 22, true}, {0.05f, 0.86f, 70.0f, 12, false}, {0.55f, 0.95f, 60.0f, 10, true}};
    // Each gear is painted on its own transparent layer, then drawn at 0.38 opacity. That way its
    // overlapping parts stay solid among themselves and the gear fades as one shape.
    for (const Cog& g : cogs) {
        Canvas layer(width, height);
        Painting::gear(layer, g.x * fw, g.y * fh, g.root, g.root * 1.18f, g.teeth, 0.3f, g.brass ? kBrassLight : kSteelLight,
                       g.brass ? kBrassDark : kSteelDark);
        c.draw(layer, 0, 0, 0.38f);
    }
    // Warm light behind the title.
    c.paintOver([&](float x, float y) {
        float d = length((x - 0.5f * fw) / 380.0f, (y - 0.42f * fh) / 120.0f);
        return Color::hex(0xFF9A3C, 0.45f * std::exp(-d * d * 1.6f));
    });
    TextStyle title;
    // The lambda captures fh by reference, so this style is only usable inside this function. t
    // goes from 0 to 1 across a 96 px band centred on the title's y.
    title.fill = [&](float, float y) {
        // Polished brass: bright band across the upper middle.
        float t = (y - (0.42f * fh - 48.0f)) / 96.0f;
        const Color bands[] = {Color::hex(0xFFF2C4), Color::hex(0xF0C25A), Color::hex(0xB0741E), Color::hex(0xE9B04A),
                               Color::hex(0x8A5414)};
        return gradient(bands, 5, t);
    };
    title.outline = Color::hex(0x1A0E04);
    title.outlineWidth = 3.0f;
    title.shadow = Color(0.0f, 0.0f, 0.0f, 0.75f);
    title.shadowDx = 4.0f;
    title.shadowDy = 6.0f;
    title.shadowBlur = 6.0f;
    title.glow = Color::hex(0xFF8A2A, 0.55f);
    title.glowRadius = 14.0f;
    TextPainter::drawCentered(c, fonts.serifBold(), "COGCLASH", 118.0f, 0.5f * fw, 0.42f * fh, title, 4.0f);
    TextStyle sub = TextPainter::plain(Color::hex(0xF3E2C0));
    sub.shadow = Color(0.0f, 0.0f, 0.0f, 0.8f);
    sub.shadowDy = 2.0f;
    sub.shadowBlur = 2.0f;
    TextPainter::drawCentered(c, fonts.serif(), "Two bases.  One field.  Gears of war.", 26.0f, 0.5f * fw, 0.56f * fh, sub, 0.5f);
    TextStyle credit = TextPainter::plain(Color::hex(0xC9B48E, 0.9f));
    TextPainter::drawCentered(c, fonts.sansBold(), "A MARTEN ENGINE DEMO", 15.0f, 0.5f * fw, 0.9f * fh, credit, 5.0f);
    return c;
}

// The sprite is laid out on a 64-unit grid scaled by s. Example: size 128 gives s = 2 and a body
// centre at (64, 60).
Canvas CogclashArt::cogBot(int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size) / 64.0f;
    const float cx = 32.0f * s, cy = 30.0f * s;
    Painting::groundShadow(c, cx, 60.0f * s, 20.0f * s, 3.5f * s, 0.4f);
    // Legs.
    for (int side = -1; side <= 1; side += 2) {
        float lx = cx + static_cast<float>(side) * 9.0f * s;
        c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{lx - 3.0f * s, 44.0f * s, lx + 3.0f * s, 58.0f * s}, 2.0f * s); },
                    [=](float px, float) { return px < lx ? Color::hex(0x8E99A6) : Color::hex(0x4C5560); },
                    Box{lx - 4.0f * s, 44.0f * s, lx + 4.0f * s, 59.0f * s});
        c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{lx - 5.5f * s, 56.0f * s, lx + 5.5f * s, 60.0f * s}, 2.0f * s); },
                    Color::hex(0x3A424C), Box{lx - 6.0f * s, 55.0f * s, lx + 6.0f * s, 61.0f * s});
    }
    // Body: a brass cog.
    Painting::gear(c, cx, cy, 20.0f * s, 25.5f * s, 12, 0.1f, kBrassLight, kBrassDark);
    // Face plate over the hub.
    c.fillShape([=](float px, float py) { return shapes::circle(px, py, cx, cy, 13.0f * s); }, Color::hex(0x1E2630), shapes::around(cx, cy, 14.0f * s));
    c.fillShape([=](float px, float py) { return shapes::circle(px, py, cx, cy, 11.8f * s); },
                [=](float, float py) { return mix(Color::hex(0x34485E), Color::hex(0x17202A), clamp01((py - cy + 12.0f * s) / (24.0f * s))); },
                shapes::around(cx, cy, 13.0f * s));
    // Glowing eyes and a small smile.
    for (int side = -1; side <= 1; side += 2) {
        float ex = cx + static_cast<float>(side) * 5.0f * s, ey = cy - 2.0f * s;
        c.paintOver([=](float px, float py) {
            float d = length(px - ex, py - ey) / (4.5f * s);
            return Color::hex(0x7FE9FF, 0.6f * std::exp(-d * d * 2.0f));
        }, shapes::around(ex, ey, 6.0f * s));
        c.fillShape([=](float px, float py) { return shapes::ellipse(px, py, ex, ey, 2.2f * s, 2.8f * s); }, Color::hex(0xDFFBFF),
                    shapes::around(ex, ey, 4.0f * s));
    }
    // The smile is a ring of radius 6 and half-thickness 0.9, centred just below the face centre.
    // Taking the larger value with cy+4-py keeps only the part below cy+4, which leaves the lower
    // arc.
    c.fillShape([=](float px, float py) {
        float d = std::fabs(length(px - cx, py - (cy + 1.0f * s)) - 6.0f * s) - 0.9f * s;
        return std::max(d, (cy + 4.0f * s) - py);
    }, Color::hex(0x7FE9FF), shapes::around(cx, cy + 4.0f * s, 8.0f * s));
    // Antenna with a red tip.
    c.fillShape([=](float px, float py) { return shapes::segment(px, py, cx + 12.0f * s, cy - 22.0f * s, cx + 16.0f * s, cy - 28.0f * s) - 1.0f * s; },
                Color::hex(0x4C5560), Box{cx + 10.0f * s, cy - 30.0f * s, cx + 18.0f * s, cy - 20.0f * s});
    c.fillShape([=](float px, float py) { return shapes::circle(px, py, cx + 16.5f * s, cy - 28.5f * s, 2.4f * s); },
                Color::hex(0xFF4A3A), shapes::around(cx + 16.5f * s, cy - 28.5f * s, 3.0f * s));
    return c;
}
