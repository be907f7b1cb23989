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
    CStaticText();
    virtual ~CStaticText() = default;

    virtual void draw();
    virtual void draw(float x, float y);
    virtual void drawAt(float x, float y);
    virtual std::string getText();
    virtual void setText(const std::string& text);
    virtual void setColor(Color4f color);
    virtual void setColor(float r, float g, float b, float a);
    virtual void setFontType(FONT_TYPE type);
    virtual void setScale(float sx, float sy);
    virtual float getX();
    virtual float getY();

    // Where draw() prints, and relative to the window corner in drawAt().
    void setPosition(float x, float y) { position = CVector2(x, y); }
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
