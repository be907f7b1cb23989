/*
 * Draws text by turning the glyph coverage from FontFace::text into masks and filling them on the
 * canvas in layers: glow, then shadow, then outline, then fill, so each later layer covers the
 * earlier ones. drawCentered measures the string with advance and hands the painting to draw.
 */
#include "TextPainter.h"

#include <cmath>

#include "Mask.h"

Box TextPainter::draw(Canvas& canvas, const FontFace& face, const std::string& text, float size, float x,
                      float baseline, const TextStyle& style, float tracking) {
    FontFace::Text t = face.text(text, size, tracking);
    if (t.coverage.empty()) return Box{x, baseline, x, baseline};
    // The margin pads the coverage so that outline growth, twice each blur radius and the shadow
    // offset stay inside the mask. For outline 2, glow 3 and an unblurred shadow at (2, 2) it is 2
    // + 6 + 2 + 2 = 12, plus 2, so 14 pixels.
    int margin = static_cast<int>(std::ceil(style.outlineWidth + style.glowRadius * 2.0f + style.shadowBlur * 2.0f +
                                            std::fabs(style.shadowDx) + std::fabs(style.shadowDy))) + 2;
    Mask glyphs = t.coverage.padded(margin);
    int ox = static_cast<int>(std::lround(x - t.originX)) - margin;
    int oy = static_cast<int>(std::lround(baseline - t.baseline)) - margin;
    Mask body = style.outlineWidth > 0.0f ? glyphs.dilated(style.outlineWidth) : glyphs;
    if (style.glowRadius > 0.0f) {
        Mask glow = glyphs.dilated(style.glowRadius * 0.5f).blurred(style.glowRadius);
        canvas.fillMask(glow, ox, oy, style.glow);
    }
    if (style.shadow.a > 0.0f) {
        // The shadow is cast from the outlined body, so an outline widens the shadow as well.
        Mask shadow = style.shadowBlur > 0.0f ? body.blurred(style.shadowBlur) : body;
        canvas.fillMask(shadow, ox + static_cast<int>(std::lround(style.shadowDx)),
                        oy + static_cast<int>(std::lround(style.shadowDy)), style.shadow);
    }
    if (style.outlineWidth > 0.0f) canvas.fillMask(body, ox, oy, style.outline);
    canvas.fillMask(glyphs, ox, oy, style.fill ? style.fill : Paint([](float, float) { return Color(1, 1, 1, 1); }));
    float left = static_cast<float>(ox + margin);
    float top = static_cast<float>(oy + margin);
    return Box{left, top, left + static_cast<float>(t.coverage.width()), top + static_cast<float>(t.coverage.height())};
}

Box TextPainter::drawCentered(Canvas& canvas, const FontFace& face, const std::string& text, float size, float cx,
                              float cy, const TextStyle& style, float tracking) {
    float width = advance(face, text, size, tracking);
    // DejaVu capitals are 0.73 em tall.
    float baseline = cy + 0.365f * size;
    // With size 40 the baseline sits 14.6 below cy, so the capitals span cy - 14.6 to cy + 14.6;
    // the pen starts half the advance left of cx.
    return draw(canvas, face, text, size, cx - 0.5f * width, baseline, style, tracking);
}

float TextPainter::advance(const FontFace& face, const std::string& text, float size, float tracking) {
    return face.text(text, size, tracking).advance;
}

TextStyle TextPainter::plain(Color color) {
    TextStyle s;
    s.fill = [color](float, float) { return color; };
    return s;
}
