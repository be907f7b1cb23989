#ifndef MARTEN_RENDERTARGET_H
#define MARTEN_RENDERTARGET_H

// Where drawing goes: the window or a frame buffer object, and the part of
// it the viewport covers.
class RenderTarget {
public:
    // A frame buffer object's name; 0 is the window.
    static void bindFramebuffer(unsigned int framebuffer);
    // Clears the buffers asked for (under the current write masks).
    static void clear(bool colour, bool depth, bool stencil);
    // The window-space rectangle drawing is mapped to (glViewport).
    static void setViewport(int x, int y, int width, int height);
};

#endif
