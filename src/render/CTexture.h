#ifndef MARTEN_CTEXTURE_H
#define MARTEN_CTEXTURE_H

#include <string>

#include "platform/GL.h"
#include "platform/SDL.h"
#include "Basic/CVector2.h"

class CShader;
struct DecodedImage;

// The part of a texture to draw, as fractions; top and bottom are measured
// from the image's bottom edge.
struct TextureRegion {
    float top;
    float right;
    float bottom;
    float left;
};

// One OpenGL texture made from an image file, drawn as a textured quad
// through the simple texture shader.
class CTexture {
public:
    CTexture();
    explicit CTexture(const std::string& fileName);
    CTexture(const std::string& fileName, float alpha);
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    void reload();
    float getWidth() const;
    float getHeight() const;
    void loadTexture(const std::string& fileName);
    void createFromSurface(SDL_Surface* surface);
    void applyRotation(float scale, float angle, const CVector2& position, TextureRegion region);
    void applyRotation(float scale, float angle, float x, float y, TextureRegion region);
    void draw(const CVector2& position, float scale, float angle, float r, float g, float b, float a);
    void draw();
    void drawRegion(const CVector2& position, TextureRegion region, float scale, float angle, float r, float g,
                    float b, float a);
    void drawRegion(float x, float y, TextureRegion region, float scale, float angle, float r, float g, float b,
                    float a);
    void draw(float x, float y, float scale, float angle, float r, float g, float b, float a);
    void draw(float x, float y, float scale, float angle, float r, float g, float b);
    void setWidth(float w);
    void setHeight(float h);
    float getAlpha() const;
    void setAlpha(float a);

    // Uploads already decoded pixels (the pure decoders' output).
    void createFromImage(const DecodedImage& image);

    GLuint id = 0;
    std::string fileName;
    float width = 0;
    float height = 0;
    float x = 0;
    float y = 0;
    float alpha = 1.0f;
    CShader** shader = nullptr;

private:
    void drawQuad(float x, float y, const TextureRegion* region, float scale, float angle, float r, float g, float b,
                  float a);
    void setColorUniform(float r, float g, float b, float a);
};

#endif
