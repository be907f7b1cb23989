#ifndef MARTEN_CFONT_H
#define MARTEN_CFONT_H

#include <memory>
#include <string>

#include "Basic/Color4f.h"
#include "platform/GL.h"
#include "Basic/CVector2.h"

class CTGALoader;
class CShader;

// Bitmap text from a 16 x 16 glyph sheet, one display list per cell.
class CFont {
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    bool setScale(float scaleX, float scaleY);
    bool buildFont(const std::string& fileName);
    // Hot reload: reads the sheet again; a sheet that does not load keeps
    // the last good one. True if replaced.
    bool reload();
    // The sheet's file name as given to buildFont.
    const std::string& getFileName() const { return fileName; }
    bool killFont();
    bool print(float x, float y, unsigned char set, const std::string& text);
    bool print(const CVector2& position, unsigned char set, const std::string& text);
    bool print(float x, float y, unsigned char set, float r, float g, float b, const std::string& text);
    bool print(const CVector2& position, unsigned char set, float r, float g, float b, const std::string& text);
    bool print(float x, float y, unsigned char set, float r, float g, float b, float a, float scaleX, float scaleY,
               const std::string& text);
    // The record's second component is taken as blue and its third as
    // green: text colours handed over as records are written in that order.
    void setColor(Color4f color);
    void setColor(float r, float g, float b, float a);

    // Always 0: glyphs are drawn through the batcher, not display lists.
    GLuint getBase() const { return base; }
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
