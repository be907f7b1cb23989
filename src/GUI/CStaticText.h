#ifndef MARTEN_CSTATICTEXT_H
#define MARTEN_CSTATICTEXT_H

#include <string>

#include "Basic/CVector2.h"
#include "Basic/Color4f.h"

// Character set of the bitmap font: the upper or lower half of the glyph
// sheet, the bold forms drawn twice one pixel apart.
enum FONT_TYPE {
    FONT_SET_0 = 0,
    FONT_SET_1 = 1,
    FONT_SET_0_BOLD = 2,
    FONT_SET_1_BOLD = 3
};

// A line of text printed with the default font in its own colour and scale.
class CStaticText {
public:
    // "Static Text" in opaque white at (0, 0), set 0, scale 1.
    CStaticText();
    virtual ~CStaticText() = default;

    // Prints the text at its position (screen pixels, top left of the
    // first glyph, rounded towards 0). Call once a frame in 2D.
    virtual void draw();
    // Prints at the absolute point (x, y), ignoring the position.
    virtual void draw(float x, float y);
    // Prints at the position offset by (x, y), e.g. a window's corner.
    virtual void drawAt(float x, float y);
    // The text printed; one line.
    //@{
    virtual std::string getText();
    virtual void setText(const std::string& text);
    //@}
    // Colour and opacity, each 0 to 1.
    //@{
    virtual void setColor(Color4f color);
    virtual void setColor(float r, float g, float b, float a);
    //@}
    // The glyph set the text is printed with.
    virtual void setFontType(FONT_TYPE type);
    // Glyph size factors (1: the font's own 16-pixel cells).
    virtual void setScale(float sx, float sy);
    // The position set with setPosition.
    //@{
    virtual float getX();
    virtual float getY();
    //@}

    // Where draw() prints, and relative to the window corner in drawAt().
    void setPosition(float x, float y) { position = CVector2(x, y); }
    // See setFontType.
    FONT_TYPE getFontType() const { return fontType; }

private:
    void print(float x, float y);

    CVector2 position;
    float red = 1, green = 1, blue = 1, alpha = 1;
    std::string text = "Static Text";
    FONT_TYPE fontType = FONT_SET_0;
    float scaleX = 1, scaleY = 1;
};

#endif
