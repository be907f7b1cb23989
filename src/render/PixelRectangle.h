#ifndef MARTEN_PIXELRECTANGLE_H
#define MARTEN_PIXELRECTANGLE_H

#include <cstdint>
#include <vector>

#include "platform/GL.h"

// A rectangle of pixels drawn at a window position as a texture on a quad
// aligned with the window, one texel on each pixel: what glDrawPixels draws,
// for a backend without it (OpenGL ES 2, WebGL).
//
// The fragments carry the pixels' own colours (alpha 1) whatever the
// current colour, texture, program and texture environment; blending, depth
// and scissor tests are the caller's, as for glDrawPixels. OpenGL's state,
// matrices and current colour are as they were afterwards.
class PixelRectangle {
public:
    PixelRectangle() = default;
    // Deletes the texture; needs the context it was made in.
    ~PixelRectangle();
    PixelRectangle(const PixelRectangle&) = delete;
    PixelRectangle& operator=(const PixelRectangle&) = delete;

    // Tightly packed RGB rows, bottom row first, width x height of them,
    // with the lower-left corner at window position (x, y) (pixels from the
    // window's lower-left corner) and depth z (-1 near to 1 far, normalised
    // device units). Nothing for an empty rectangle.
    void draw(float x, float y, float z, int width, int height, const uint8_t* rgb);

    // The context the texture lived in is gone: forget its name without
    // deleting it.
    void abandon();

private:
    GLuint texture = 0;
    std::vector<uint8_t> rgba;
};

#endif
