#ifndef MARTEN_TEXTUREUPLOAD_H
#define MARTEN_TEXTUREUPLOAD_H

#include "core/EngineGlobals.h"

// Uploads tightly packed pixels to the bound 2D texture with all mipmap
// levels. Level 0 keeps the picture's own size where the driver takes any
// size, so sprites and GUI art are drawn pixel for pixel; older drivers get
// GLU's power-of-two rescale.
void uploadWithMipmaps(GLint internalFormat, int width, int height, GLenum format, const void* pixels);

struct TexelImage;

// Makes a mipmapped OpenGL texture of a BMP or PCX reader's texels, with the
// readers' filters and anisotropy; 0 for an empty image.
unsigned int uploadTexelImage(const TexelImage& image);

#endif
