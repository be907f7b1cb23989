/*
 * Paints the 224 by 64 engine logo onto one canvas. The emblem comes first: a brass cog over a
 * blurred drop shadow, then a dark ring, a blue disc with a soft highlight and a white initial.
 * The two-line word mark and a fading brass rule follow. Each fill paints over what came before,
 * so the emblem layers must keep this order.
 */
#include "LogoArt.h"

#include <cmath>

#include "Mask.h"
#include "Shapes.h"
#include "TextPainter.h"

Canvas LogoArt::logo(const FontSet& fonts) {
    const int w = 224, h = 64;
    Canvas c(w, h);
    const float cx = 32.0f, cy = 32.0f;
    const Color brassLight = Color::hex(0xF6D67A);
    const Color brassDark = Color::hex(0x9A6A1E);

    // Emblem: a brass cog around a dark blue disc with the initial.
    auto cog = [&](float x, float y) { return shapes::gear(x, y, cx, cy, 24.0f, 29.0f, 12, 0.13f, 0.0f); };
    Mask cogMask = Mask::fromShape(w, h, cog);
    // The shadow is the cog's coverage, blurred and moved one pixel right and two down; it is
    // drawn first so the cog hides all but its edge.
    c.fillMask(cogMask.blurred(3.0f), 1, 2, Color(0.0f, 0.0f, 0.0f, 0.5f));
    c.fillShape(cog,
                [&](float x, float y) {
                    // Diagonal brass gradient: at (cx, cy - 28) t is 0 (light), at (cx, cy + 28) t
                    // is 1 (dark), and the 0.4 factor tilts it along x.
                    float t = clamp01(((x - cx) * 0.4f + (y - cy)) / 56.0f + 0.5f);
                    return mix(brassLight, brassDark, t);
                },
                shapes::around(cx, cy, 31.0f));
    c.fillShape([&](float x, float y) { return std::fabs(shapes::circle(x, y, cx, cy, 21.5f)) - 0.8f; },
                Color::hex(0x5A3A0C, 0.8f), shapes::around(cx, cy, 24.0f));
    c.fillShape([&](float x, float y) { return shapes::circle(x, y, cx, cy, 20.5f); },
                [&](float x, float y) {
                    float t = clamp01((y - (cy - 20.0f)) / 40.0f);
                    // Gaussian highlight centred 5 left of and 7 above the disc centre: glow is 1
                    // there, mixing in 35% of the light blue, and about 0.37 at distance 14.
                    float glow = std::exp(-std::pow(length(x - cx + 5.0f, y - cy + 7.0f) / 14.0f, 2.0f));
                    return mix(mix(Color::hex(0x2B5C9E), Color::hex(0x0D1F3C), t), Color::hex(0x6FA8E8), 0.35f * glow);
                },
                shapes::around(cx, cy, 21.0f));
    TextStyle initial = TextPainter::plain(Color(1.0f, 1.0f, 1.0f));
    initial.shadow = Color(0.0f, 0.0f, 0.0f, 0.6f);
    initial.shadowDy = 1.0f;
    initial.shadowBlur = 1.0f;
    TextPainter::drawCentered(c, fonts.sansBold(), "M", 24.0f, cx, cy, initial);

    // Word mark: "Marten" large, "ENGINE" spaced out in brass below it.
    TextStyle word;
    word.fill = [](float, float y) {
        return mix(Color(1.0f, 1.0f, 1.0f), Color::hex(0xC9DCF5), clamp01((y - 8.0f) / 28.0f));
    };
    word.outline = Color::hex(0x0A1426, 0.9f);
    word.outlineWidth = 1.4f;
    word.shadow = Color(0.0f, 0.0f, 0.0f, 0.55f);
    word.shadowDx = 1.0f;
    word.shadowDy = 2.0f;
    word.shadowBlur = 2.0f;
    TextPainter::draw(c, fonts.sansBold(), "Marten", 31.0f, 68.0f, 35.0f, word, 0.3f);
    TextStyle sub;
    sub.fill = [&](float, float y) { return mix(brassLight, Color::hex(0xD9A441), clamp01((y - 42.0f) / 12.0f)); };
    sub.outline = Color::hex(0x2A1A04, 0.85f);
    sub.outlineWidth = 1.1f;
    sub.shadow = Color(0.0f, 0.0f, 0.0f, 0.5f);
    sub.shadowDy = 1.0f;
    sub.shadowBlur = 1.5f;
    TextPainter::draw(c, fonts.sansBold(), "ENGINE", 14.0f, 70.0f, 54.0f, sub, 5.2f);
    // A thin rule between the two lines.
    c.fillShape([](float x, float y) { return shapes::roundRect(x, y, Box{70.0f, 39.0f, 214.0f, 40.5f}, 0.7f); },
                [](float x, float) {
                    float t = clamp01((x - 70.0f) / 144.0f);
                    // Alpha falls with the square of the distance along the rule: 0.9 at x = 70,
                    // 0.675 at x = 142, 0 at x = 214.
                    return Color::hex(0xF6D67A, 0.9f * (1.0f - t * t));
                },
                Box{70.0f, 39.0f, 214.0f, 40.5f});
    return c;
}
