#ifndef MARTEN_GEN_TEXTPAINTER_H
#define MARTEN_GEN_TEXTPAINTER_H

#include <string>

#include "Canvas.h"
#include "FontFace.h"

struct TextStyle {
    Paint fill;                 // sampled in canvas coordinates
    Color outline;              // drawn when outlineWidth > 0
    float outlineWidth = 0.0f;
    Color shadow;               // drawn when shadow.a > 0
    float shadowDx = 0.0f;
    float shadowDy = 0.0f;
    float shadowBlur = 0.0f;
    Color glow;                 // drawn when glowRadius > 0
    float glowRadius = 0.0f;
};

// Draws strings with fill, outline, drop shadow and glow.
class TextPainter {
public:
    // Pen starts at x on the given baseline; returns the ink box.
    static Box draw(Canvas& canvas, const FontFace& face, const std::string& text, float size, float x,
                    float baseline, const TextStyle& style, float tracking = 0.0f);
    // Centred on cx; capitals centred vertically on cy.
    static Box drawCentered(Canvas& canvas, const FontFace& face, const std::string& text, float size, float cx,
                            float cy, const TextStyle& style, float tracking = 0.0f);
    static float advance(const FontFace& face, const std::string& text, float size, float tracking = 0.0f);
    static TextStyle plain(Color color);
};

#endif
