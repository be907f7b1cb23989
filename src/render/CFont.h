#ifndef MARTEN_CFONT_H
#define MARTEN_CFONT_H

#include <memory>
#include <string>

#include "Basic/Color4f.h"
#include "platform/GL.h"
#include "Basic/CVector2.h"

class CTGALoader;
class CShader;

// Bitmap text from a 16 x 16 glyph sheet, each glyph a textured quad drawn
// through the batcher.
class CFont {
public:
    // No sheet yet: call buildFont (CFontManager::loadFont does).
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Glyph size factors for the print forms without their own (1: 16 x 16
    // pixel glyphs, 12 pixels apart). Always true.
    bool setScale(float scaleX, float scaleY);
    // Loads a TGA glyph sheet of 16 x 16 cells (character codes in rows from
    // the top). Needs the window. Always true: a sheet that fails to load
    // (the loader says why) gives blank glyphs.
    bool buildFont(const std::string& fileName);
    // Hot reload: reads the sheet again; a sheet that does not load keeps
    // the last good one. True if replaced.
    bool reload();
    // The sheet's file name as given to buildFont.
    const std::string& getFileName() const { return fileName; }
    // Nothing to free (there are no display lists); always true.
    bool killFont();
    // Prints one line of `text` with the top left of its first glyph at
    // (x, y) window pixels, over whatever is drawn (2D or 3D mode alike).
    // `set` is a FONT_TYPE: 0 the sheet's upper half (codes 32 to 159), 1
    // its lower half, 2 and 3 the same in bold; codes outside the set are
    // left out. Colour r, g, b, a each 0 to 1; the forms without them use
    // setColor's (white at first), those without a use 1, those without
    // scales use setScale's. Always true.
    //@{
    bool print(float x, float y, unsigned char set, const std::string& text);
    bool print(const CVector2& position, unsigned char set, const std::string& text);
    bool print(float x, float y, unsigned char set, float r, float g, float b, const std::string& text);
    bool print(const CVector2& position, unsigned char set, float r, float g, float b, const std::string& text);
    bool print(float x, float y, unsigned char set, float r, float g, float b, float a, float scaleX, float scaleY,
               const std::string& text);
    //@}
    // The record's second component is taken as blue and its third as
    // green: text colours handed over as records are written in that order.
    //@{
    void setColor(Color4f color);
    void setColor(float r, float g, float b, float a);
    //@}

    // Always 0: glyphs are drawn through the batcher, not display lists.
    GLuint getBase() const { return base; }
    // OpenGL name of the glyph sheet; 0 when it did not load.
    GLuint getTextureId() const;

private:
    // Quads for the glyph codes given, from the pen at the origin.
    void drawGlyphs(const std::string& glyphs, int set) const;

    GLuint base = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    std::unique_ptr<CTGALoader> loader;
    CShader** shader = nullptr;
    std::string fileName;
};

#endif
