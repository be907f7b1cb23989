#ifndef MARTEN_CFONT_H
#define MARTEN_CFONT_H

#include <memory>
#include <string>

#include "core/EngineGlobals.h"

class CTGALoader;
class CShader;

// Bitmap text from a 16 x 16 glyph sheet, one display list per cell.
class CFont {
public:
    struct Color {
        float c0, c1, c2, c3;
    };

    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    bool setScale(float scaleX, float scaleY);
    bool buildFont(const std::string& fileName);
    bool killFont();
    bool print(float x, float y, unsigned char set, const std::string& text);
    bool print(const CVector2& position, unsigned char set, const std::string& text);
    bool print(float x, float y, unsigned char set, float r, float g, float b, const std::string& text);
    bool print(const CVector2& position, unsigned char set, float r, float g, float b, const std::string& text);
    bool print(float x, float y, unsigned char set, float r, float g, float b, float a, float scaleX, float scaleY,
               const std::string& text);
    void setColor(Color color);
    void setColor(float r, float g, float b, float a);

    GLuint getBase() const { return base; }
    GLuint getTextureId() const;

private:
    GLuint base = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    std::unique_ptr<CTGALoader> loader;
    CShader** shader = nullptr;
};

#endif
