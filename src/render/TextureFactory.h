#ifndef MARTEN_TEXTUREFACTORY_H
#define MARTEN_TEXTUREFACTORY_H

#include "platform/GL.h"

struct DecodedImage;

// How a texture is made from a decoded picture. The defaults are OpenGL's own
// for a new texture, so a site names only what it changes.
struct TextureParams {
    // Minification and magnification filters (GL_LINEAR, GL_NEAREST, or a
    // mipmap filter for minification).
    //@{
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    //@}
    // Wrapping along s and t: GL_REPEAT, or GL_CLAMP_TO_EDGE for pictures
    // drawn side by side.
    //@{
    GLint wrapS = GL_REPEAT;
    GLint wrapT = GL_REPEAT;
    //@}
    // All mipmap levels, or level 0 only.
    bool mipmaps = false;
    // The driver's maximum anisotropy, when the graphics core has it enabled.
    bool anisotropy = false;
    // 0: the pixels' own format (GL_RGB or GL_RGBA).
    GLint internalFormat = 0;
    // The texture environment mode to set; 0 leaves it alone.
    GLint envMode = 0;
    // The unpack alignment left behind for later uploads; 0 keeps the caller's.
    GLint unpackAlignment = 4;
    // An existing texture to fill again in place (hot reload); 0 makes a new one.
    GLuint name = 0;
};

// Makes a new OpenGL texture (or fills params.name again), bound on return,
// from a decoded picture with the given parameters, and returns its name.
// The rows are sent in the picture's own order (tightly packed, whatever
// the alignment left behind).
// An empty picture still gets a name and parameters, but no image.
GLuint makeTexture(const DecodedImage& image, const TextureParams& params);

// A 1 x 1 opaque white texture, made once per window. A program that
// multiplies by the picture on a unit sees plain colour through it.
GLuint whiteTexture();

// For surfaces without a picture: disables 2D texturing on the active unit
// and binds the white texture there, so the fixed pipeline and a program
// that samples the unit both draw the plain colour.
void bindNoTexture();

// Deletes a texture made here (0 is ignored); where it was bound, texture
// 0 is bound instead, as OpenGL does.
void deleteTexture(GLuint texture);

#endif
