/*
 * Paints the GUI pictures onto Canvas objects from signed-distance shapes, building each one back
 * to front so that later fillShape, fillMask and paintOver calls cover earlier ones; reordering
 * steps changes what shows. The file-local helpers draw shared parts (panel body, title strip,
 * close glyph), which mainWindow and infoConsole combine. button renders one 150 x 60 frame for a
 * hover weight from 0 to 1; menuButton and glowButton only call it with different weights, while
 * checkBox and progressBar draw their own frames. Colours are literals and the noise seeds are
 * fixed, so every run yields the same pixels.
 */
#include "GuiArt.h"

#include <cmath>

#include "Mask.h"
#include "Noise.h"
#include "Painting.h"
#include "Shapes.h"
#include "TextPainter.h"

namespace {

// Near-black navy used for outlines and dark bodies; kGold marks hover rims, halos and the title
// thread.
const Color kInk = Color::hex(0x060B16);
const Color kGold = Color::hex(0xFFC857);

// Shrinks a box by d on every side. Paired with a radius reduced by the same d, it keeps nested
// rounded rectangles concentric, as in drawPanel's three layers at 0, 1 and 2 pixels in.
Box inset(Box b, float d) { return Box{b.x0 + d, b.y0 + d, b.x1 - d, b.y1 - d}; }

// Captures the box and radius by value, so the returned distance function stays usable after the
// caller's locals are gone.
Sdf roundRectSdf(Box b, float r) {
    return [b, r](float x, float y) { return shapes::roundRect(x, y, b, r); };
}

// Panel of the windows: dark translucent body, bevelled border.
void drawPanel(Canvas& c, Box box, float radius, float bodyAlpha, std::uint32_t seed) {
    // The seed makes the grain repeat from run to run; mainWindow and infoConsole pass different
    // seeds, so their textures differ.
    Noise noise(seed);
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    c.fillShape(roundRectSdf(box, radius), Color::hex(0x9FB8D9, 0.95f), box);
    c.fillShape(roundRectSdf(inset(box, 1.0f), radius - 1.0f), kInk.withAlpha(0.95f), box);
    c.fillShape(roundRectSdf(inset(box, 2.0f), radius - 2.0f),
                [&](float x, float y) {
                    // t runs from 0 at the panel top to 1 at the bottom, shading the body from
                    // lighter to darker blue.
                    float t = clamp01((y - box.y0) / h);
                    Color base = mix(Color::hex(0x1C2B45), Color::hex(0x0C1424), t);
                    // Soft light from the top left and a little brushed texture.
                    float light = std::exp(-std::pow(length((x - box.x0) / w - 0.2f, (y - box.y0) / h - 0.1f) / 0.7f, 2.0f));
                    // Dividing x by 90 but y only by 6 stretches the noise sideways into a brushed
                    // grain; it is scaled by 0.025, and blue gets 1.5 times as much.
                    float grain = noise.fbm(x / 90.0f, y / 6.0f, 3) * 0.025f;
                    base = mix(base, Color::hex(0x2E4A74), 0.45f * light);
                    return Color(clamp01(base.r + grain), clamp01(base.g + grain), clamp01(base.b + grain * 1.5f),
                                 bodyAlpha);
                },
                box);
}

// Title strip across the top of a panel.
void drawTitleBar(Canvas& c, Box panel, float radius, float height) {
    // The bar starts 2 pixels inside the panel so it sits within the bevelled border, and it ends
    // at the panel top plus height.
    Box bar{panel.x0 + 2.0f, panel.y0 + 2.0f, panel.x1 - 2.0f, panel.y0 + height};
    auto barShape = [=](float x, float y) {
        // Rounded at the top only: clip a taller rounded box at the bar's bottom.
        return std::max(shapes::roundRect(x, y, Box{bar.x0, bar.y0, bar.x1, bar.y1 + radius}, radius - 2.0f),
                        y - bar.y1);
    };
    // Vertical blue gradient with white added only in the upper half. The white is 12% at the top
    // edge and fades to none at the middle (t = 0.5).
    c.fillShape(barShape,
                [=](float, float y) {
                    float t = clamp01((y - bar.y0) / (bar.y1 - bar.y0));
                    Color col = mix(Color::hex(0x3F6FAE), Color::hex(0x1D3B66), t);
                    if (t < 0.5f) col = mix(col, Color(1.0f, 1.0f, 1.0f), 0.12f * (1.0f - t * 2.0f));
                    return col.withAlpha(0.97f);
                },
                bar);
    // Highlight on top, dark line and gold thread at the bottom.
    c.fillShape([=](float x, float y) { return std::max(barShape(x, y), std::fabs(y - (bar.y0 + 0.5f)) - 0.5f); },
                Color(1.0f, 1.0f, 1.0f, 0.35f), bar);
    c.fillShape([=](float x, float y) {
        return shapes::roundRect(x, y, Box{bar.x0, bar.y1, bar.x1, bar.y1 + 1.0f}, 0.0f);
    }, kInk.withAlpha(0.9f), bar);
    c.fillShape([=](float x, float y) {
        return shapes::roundRect(x, y, Box{bar.x0 + 6.0f, bar.y1 + 1.0f, bar.x1 - 6.0f, bar.y1 + 2.0f}, 0.0f);
    }, [=](float x, float) {
        // The thread's alpha follows sin(pi t) across the bar: 0 at both ends and 0.75 at the
        // middle, so it fades towards the corners.
        float t = (x - bar.x0) / (bar.x1 - bar.x0);
        return kGold.withAlpha(0.75f * std::sin(kPi * clamp01(t)));
    }, Box{bar.x0, bar.y1, bar.x1, bar.y1 + 3.0f});
}

// A red disc of radius 7.5 with a white X. Subtracting 1.1 from the union of the two segment
// distances gives strokes 2.2 pixels thick.
void drawCloseGlyph(Canvas& c, float cx, float cy) {
    c.fillShape([=](float x, float y) { return shapes::circle(x, y, cx, cy, 7.5f); },
                [=](float, float y) { return mix(Color::hex(0xE0645A), Color::hex(0x9C2A22), clamp01((y - cy + 7.0f) / 14.0f)); },
                shapes::around(cx, cy, 8.0f));
    c.fillShape([=](float x, float y) {
        return std::min(shapes::segment(x, y, cx - 3.0f, cy - 3.0f, cx + 3.0f, cy + 3.0f),
                        shapes::segment(x, y, cx - 3.0f, cy + 3.0f, cx + 3.0f, cy - 3.0f)) - 1.1f;
    }, Color(1.0f, 0.95f, 0.93f, 0.95f), shapes::around(cx, cy, 5.0f));
}

} // namespace

// The body spans 5..145 by 6..53 in the 150 x 60 frame, leaving a margin for the blurred shadow
// and halo. hover is a weight from 0 (rest) to 1 (hovered) that blends every colour, the halo and
// the rim.
Canvas GuiArt::button(const FontSet& fonts, const std::string& label, float hover) {
    Canvas c(kButtonWidth, kButtonHeight);
    const Box body{5.0f, 6.0f, 145.0f, 53.0f};
    const float radius = 13.0f;
    // One silhouette mask feeds both the drop shadow and the dilated gold halo. Both are painted
    // before the body, so the body covers their inner parts.
    Mask silhouette = Mask::fromShape(kButtonWidth, kButtonHeight, roundRectSdf(body, radius));
    c.fillMask(silhouette.blurred(4.0f), 0, 3, Color(0.0f, 0.0f, 0.0f, 0.55f));
    // The halo's alpha scales with hover; at hover 0 the step is skipped.
    if (hover > 0.0f) c.fillMask(silhouette.dilated(2.0f).blurred(4.5f), 0, 0, kGold.withAlpha(0.85f * hover));
    c.fillShape(roundRectSdf(body, radius), kInk, body);
    const Color topRest = Color::hex(0x4E7FC0), bottomRest = Color::hex(0x183764);
    const Color topHover = Color::hex(0x6FA4E8), bottomHover = Color::hex(0x245093);
    // The face sits 1.5 pixels inside the dark body, at 6.5..143.5 by 7.5..51.5, so the kInk fill
    // shows as an outline.
    const Box face = inset(body, 1.5f);
    c.fillShape(roundRectSdf(face, radius - 1.5f),
                [&](float x, float y) {
                    float t = clamp01((y - face.y0) / (face.y1 - face.y0));
                    Color col = mix(mix(topRest, topHover, hover), mix(bottomRest, bottomHover, hover), t);
                    // A soft spot of light follows the hover.
                    float spot = std::exp(-std::pow(length((x - 75.0f) / 60.0f, (y - 44.0f) / 18.0f), 2.0f));
                    // spot is a Gaussian falloff centred at (75, 44) with radii 60 and 18. It
                    // equals 1 at the centre, so the pale blue reaches at most 25% there at full
                    // hover.
                    return mix(col, Color::hex(0x9CCBFF), 0.25f * hover * spot);
                },
                face);
    // Gloss over the upper half.
    c.fillShape([&](float x, float y) {
        // Taking the max intersects the inner rounded box with the half-plane y <= 29, which keeps
        // the gloss in the upper part of the face.
        return std::max(shapes::roundRect(x, y, inset(face, 1.5f), radius - 3.0f), y - 29.0f);
    }, [&](float, float y) {
        // Gloss alpha ramps from 0.30 at the face top (y = 7.5) down to 0.06 at y = 29.
        return Color(1.0f, 1.0f, 1.0f, lerp(0.30f, 0.06f, clamp01((y - face.y0) / (29.0f - face.y0))));
    }, face);
    // Rim: light at rest, gold when hovered.
    Color rim = mix(Color(1.0f, 1.0f, 1.0f, 0.30f), kGold.withAlpha(0.95f), hover);
    // |d + 0.6| - 0.6 turns the face outline into a 1.2-pixel ring just inside it. d = -0.6 gives
    // -0.6 (the ring's centre), while d = 0 and d = -1.2 give 0 (its edges).
    c.fillShape([&](float x, float y) { return std::fabs(shapes::roundRect(x, y, face, radius - 1.5f) + 0.6f) - 0.6f; },
                rim, body);

    TextStyle text;
    Color ink = mix(Color(1.0f, 1.0f, 1.0f), Color::hex(0xFFF4D6), hover);
    // The label darkens to 86% between y = 22 and y = 38, and shifts towards cream as hover rises.
    text.fill = [ink](float, float y) { return mix(ink, ink.scaled(0.86f), clamp01((y - 22.0f) / 16.0f)); };
    text.shadow = Color(0.0f, 0.0f, 0.0f, 0.7f);
    text.shadowDy = 1.5f;
    text.shadowBlur = 1.2f;
    text.outline = kInk.withAlpha(0.6f);
    text.outlineWidth = 0.8f;
    // Centred on x = 75, the body's horizontal middle, with the same font and size for every hover
    // weight, so all frames line up.
    TextPainter::drawCentered(c, fonts.sansBold(), label, 20.0f, 75.0f, 29.5f, text, 0.4f);
    return c;
}

std::vector<Canvas> GuiArt::menuButton(const FontSet& fonts, const std::string& label) {
    return {button(fonts, label, 0.0f), button(fonts, label, 1.0f)};
}

std::vector<Canvas> GuiArt::glowButton(const FontSet& fonts, const std::string& label, int frames) {
    std::vector<Canvas> out;
    for (int i = 0; i < frames; ++i) {
        // Frames are spread evenly from 0 to 1 and eased by smoothstep. For frames = 5 the hover
        // weights are 0, 0.15625, 0.5, 0.84375 and 1. A single frame is fully hovered, and frames
        // <= 0 returns an empty vector.
        float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 1.0f;
        out.push_back(button(fonts, label, smoothstep(0.0f, 1.0f, t)));
    }
    return out;
}

std::vector<Canvas> GuiArt::checkBox(bool checked) {
    std::vector<Canvas> frames;
    // f = 0 is the rest frame and f = 1 the hovered one; hover doubles as the blend weight in the
    // colour mixes.
    for (int f = 0; f < 2; ++f) {
        float hover = static_cast<float>(f);
        Canvas c(kCheckSize, kCheckSize);
        const Box box{4.0f, 4.0f, 28.0f, 28.0f};
        Mask silhouette = Mask::fromShape(kCheckSize, kCheckSize, roundRectSdf(box, 5.5f));
        c.fillMask(silhouette.blurred(1.8f), 0, 2, Color(0.0f, 0.0f, 0.0f, 0.5f));
        if (hover > 0.0f) c.fillMask(silhouette.dilated(1.5f).blurred(2.2f), 0, 0, kGold.withAlpha(0.8f));
        c.fillShape(roundRectSdf(box, 5.5f), kInk, box);
        c.fillShape(roundRectSdf(inset(box, 1.0f), 4.5f),
                    [&](float, float y) {
                        float t = clamp01((y - 5.0f) / 22.0f);
                        return mix(mix(Color::hex(0x8FB4E3), Color::hex(0xB5D3F7), hover),
                                   mix(Color::hex(0x2F5A92), Color::hex(0x3E72B5), hover), t);
                    },
                    box);
        // Sunken well inside the frame.
        const Box well = inset(box, 3.5f);
        // The well sits 3.5 pixels inside the frame (7.5..24.5) and keeps the same dark gradient
        // in both states.
        c.fillShape(roundRectSdf(well, 3.0f),
                    [&](float, float y) {
                        float t = clamp01((y - well.y0) / (well.y1 - well.y0));
                        return mix(Color::hex(0x0A1222), Color::hex(0x1D2D4A), t);
                    },
                    well);
        // Intersecting with y <= well.y0 + 2 darkens only the well's top 2 pixels, which makes it
        // read as sunken.
        c.fillShape([&](float x, float y) { return std::max(shapes::roundRect(x, y, well, 3.0f), y - (well.y0 + 2.0f)); },
                    Color(0.0f, 0.0f, 0.0f, 0.45f), well);
        if (checked) {
            // The tick is two segments meeting at (14.2, 20.8), thickened by 2.1 pixels. Its mask
            // is reused for a green glow and a dark shadow before the gradient fill goes on top.
            auto tick = [](float x, float y) {
                return std::min(shapes::segment(x, y, 10.0f, 16.5f, 14.2f, 20.8f),
                                shapes::segment(x, y, 14.2f, 20.8f, 22.2f, 10.6f)) - 2.1f;
            };
            Mask tickMask = Mask::fromShape(kCheckSize, kCheckSize, tick);
            c.fillMask(tickMask.dilated(1.0f).blurred(2.0f), 0, 0, Color::hex(0x7CFF6B, 0.55f));
            c.fillMask(tickMask, 0, 1, Color(0.0f, 0.0f, 0.0f, 0.5f));
            c.fillShape(tick,
                        [](float, float y) { return mix(Color::hex(0xD8FFB8), Color::hex(0x5BD13E), clamp01((y - 9.0f) / 13.0f)); },
                        Box{7.0f, 7.0f, 25.0f, 24.0f});
        }
        frames.push_back(std::move(c));
    }
    return frames;
}

Canvas GuiArt::progressBar() {
    const int w = 200, h = 24;
    Canvas c(w, h);
    const Box bar{1.0f, 2.0f, 199.0f, 22.0f};
    const float r = 10.0f;
    c.fillShape(roundRectSdf(bar, r), kInk, bar);
    const Box face = inset(bar, 1.5f);
    c.fillShape(roundRectSdf(face, r - 1.5f),
                [&](float x, float y) {
                    float t = clamp01((y - face.y0) / (face.y1 - face.y0));
                    Color col = mix(Color::hex(0x9BEA5C), Color::hex(0x2E8A1F), t);
                    // Diagonal stripes, and a warmer tint towards the full end.
                    float stripe = std::fmod(x + (h - y) + 400.0f, 16.0f) < 8.0f ? 1.0f : 0.0f;
                    // x + (h - y) is constant along 45-degree lines, and fmod by 16 marks the
                    // first 8 of every 16 as stripe. Adding 400 = 25 x 16 leaves the phase
                    // unchanged. Example: x = 10, y = 12 gives 422 mod 16 = 6, which lies inside a
                    // stripe.
                    col = mix(col, Color(1.0f, 1.0f, 1.0f), 0.10f * stripe);
                    // The yellow tint starts at x = 100 and reaches 25% at x = 200, and it weakens
                    // lower down through the (1 - t) factor.
                    return mix(col, Color::hex(0xE8E35A), 0.25f * clamp01((x - 100.0f) / 100.0f) * (1.0f - t));
                },
                face);
    // Clipped to y <= 11.5, roughly the upper half of the 2..22 bar.
    c.fillShape([&](float x, float y) { return std::max(shapes::roundRect(x, y, inset(face, 1.5f), r - 3.0f), y - 11.5f); },
                Color(1.0f, 1.0f, 1.0f, 0.32f), face);
    return c;
}

Canvas GuiArt::mainWindow(const FontSet& fonts) {
    const int w = 1024, h = 600;
    Canvas c(w, h);
    const Box panel{0.0f, 0.0f, 1024.0f, 600.0f};
    const float radius = 12.0f;
    drawPanel(c, panel, radius, 0.9f, 2024u);
    // Faint engraved grid in the body, fading out towards the bottom.
    c.paintOver([&](float x, float y) {
        // gx equals 16 where x is a multiple of 32, and gy equals 16 where y is 30 plus a multiple
        // of 32. smoothstep(15, 16) keeps only those lines, about a pixel wide. fadeOut falls from
        // 1 at y = 40 to 0 at y = 600.
        float gx = std::fabs(std::fmod(x, 32.0f) - 16.0f);
        float gy = std::fabs(std::fmod(y - 30.0f, 32.0f) - 16.0f);
        float line = std::max(smoothstep(15.0f, 16.0f, gx), smoothstep(15.0f, 16.0f, gy));
        float fadeOut = 1.0f - clamp01((y - 40.0f) / 560.0f);
        return Color(0.55f, 0.72f, 1.0f, 0.045f * line * fadeOut);
    }, Box{4.0f, 34.0f, 1020.0f, 596.0f});
    // A large, faint cog as a watermark on the right, clear of the buttons' row.
    {
        // The cog is drawn on its own canvas and composited once at 7% opacity. Its parts overlap
        // each other at full strength, and only the finished cog comes out faint.
        Canvas mark(w, h);
        Painting::gear(mark, 870.0f, 400.0f, 150.0f, 176.0f, 24, 0.1f, Color::hex(0x9CC0F0), Color::hex(0x4A6FA8));
        c.draw(mark, 0, 0, 0.07f);
    }
    // Thin engraved frame inside the border.
    c.fillShape([](float x, float y) {
        // |d| - 0.5 makes a 1-pixel line along the rounded rectangle's outline.
        return std::fabs(shapes::roundRect(x, y, Box{8.0f, 40.0f, 1016.0f, 592.0f}, 6.0f)) - 0.5f;
    }, Color::hex(0x9FB8D9, 0.18f), Box{6.0f, 38.0f, 1018.0f, 594.0f});
    // Drawn after the grid, watermark and frame, so the bar lies over the body fills at the top.
    drawTitleBar(c, panel, radius, 30.0f);
    TextStyle title = TextPainter::plain(Color(1.0f, 1.0f, 1.0f));
    title.shadow = Color(0.0f, 0.0f, 0.0f, 0.7f);
    title.shadowDy = 1.0f;
    title.shadowBlur = 1.0f;
    TextPainter::draw(c, fonts.sansBold(), "Main Menu", 15.0f, 40.0f, 21.5f, title);
    // Small cog as the window icon.
    c.fillShape([](float x, float y) { return shapes::gear(x, y, 22.0f, 16.0f, 6.0f, 8.5f, 8, 0.2f, 2.5f); },
                [](float, float y) { return mix(Color::hex(0xFFE29A), Color::hex(0xC28A2C), clamp01((y - 8.0f) / 16.0f)); },
                shapes::around(22.0f, 16.0f, 9.0f));
    // Centred at y = 16, the middle of the 2..30 bar, and 20 pixels from the right edge; the
    // window icon mirrors it at x = 22.
    drawCloseGlyph(c, 1004.0f, 16.0f);
    // A brass corner ornament in each lower corner.
    for (int side = 0; side < 2; ++side) {
        // The ornaments sit 18 pixels in from each side and 18 above the bottom.
        float cx = side == 0 ? 18.0f : 1006.0f;
        float cy = 582.0f;
        c.fillShape([=](float x, float y) { return shapes::gear(x, y, cx, cy, 6.5f, 9.0f, 10, 0.0f, 3.0f); },
                    kGold.withAlpha(0.45f), shapes::around(cx, cy, 10.0f));
    }
    return c;
}

Canvas GuiArt::infoConsole(const FontSet& fonts) {
    const int w = 380, h = 140;
    Canvas c(w, h);
    const Box panel{0.0f, 0.0f, 380.0f, 140.0f};
    const float radius = 8.0f;
    drawPanel(c, panel, radius, 0.92f, 380u);
    // Console scan lines.
    c.paintOver([](float, float y) {
        // Lights one pixel row in every three.
        float line = std::fmod(y, 3.0f) < 1.0f ? 1.0f : 0.0f;
        return Color(0.6f, 0.8f, 1.0f, 0.035f * line);
    }, Box{3.0f, 30.0f, 377.0f, 137.0f});
    drawTitleBar(c, panel, radius, 26.0f);
    // The engine prints the frame rate on the strip's left; the label sits right.
    TextStyle label = TextPainter::plain(Color::hex(0xFFE3A3));
    label.shadow = Color(0.0f, 0.0f, 0.0f, 0.7f);
    label.shadowDy = 1.0f;
    label.shadowBlur = 1.0f;
    // The width is measured with the same font, size and spacing used to draw the label, so its
    // right edge lands at x = 366, 14 pixels inside the panel.
    float width = TextPainter::advance(fonts.sansBold(), "INFO", 11.0f, 1.5f);
    TextPainter::draw(c, fonts.sansBold(), "INFO", 11.0f, 366.0f - width, 18.0f, label, 1.5f);
    // Status lamp.
    c.fillShape([](float x, float y) { return shapes::circle(x, y, 342.0f - 20.0f, 14.0f, 3.5f); },
                Color::hex(0x7CFF6B), shapes::around(322.0f, 14.0f, 5.0f));
    // Separator above the lower text line.
    c.fillShape([](float x, float y) { return shapes::roundRect(x, y, Box{8.0f, 74.0f, 372.0f, 75.0f}, 0.0f); },
                [](float x, float) { return Color::hex(0x9FB8D9, 0.35f * std::sin(kPi * clamp01((x - 8.0f) / 364.0f))); },
                Box{8.0f, 73.0f, 372.0f, 76.0f});
    return c;
}
