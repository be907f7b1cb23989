/*
 * Keeps one line of text with its own position, colour, scale and glyph set. All three draw forms
 * go through the private print and differ only in the point they pass: the stored position, an
 * absolute point, or the position plus an offset.
 */
#include "GUI/CStaticText.h"

#include <cmath>

#include "render/CFont.h"
#include "render/CFontManager.h"
#include "core/EngineGlobals.h"

CStaticText::CStaticText() = default;

void CStaticText::print(float x, float y) {
    // Font 1 is the only font used; if the manager has none, nothing is printed and no error is
    // raised.
    CFont* font = fontManager->getFont(1);
    if (!font) return;
    // Both coordinates are truncated towards zero, so 12.9 prints at 12 and -0.7 at 0, which keeps
    // glyphs on whole pixels.
    font->print(std::trunc(x), std::trunc(y), static_cast<unsigned char>(fontType), red, green, blue, alpha, scaleX,
                scaleY, text);
}

void CStaticText::draw() { print(position.x, position.y); }
void CStaticText::draw(float x, float y) { print(x, y); }
void CStaticText::drawAt(float x, float y) { print(position.x + x, position.y + y); }

std::string CStaticText::getText() { return text; }
void CStaticText::setText(const std::string& t) { text = t; }

void CStaticText::setColor(Color4f color) { setColor(color.red, color.green, color.blue, color.alpha); }

void CStaticText::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void CStaticText::setFontType(FONT_TYPE type) { fontType = type; }

void CStaticText::setScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
}

float CStaticText::getX() { return position.x; }
float CStaticText::getY() { return position.y; }
