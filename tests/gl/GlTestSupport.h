#ifndef MARTEN_GLTESTSUPPORT_H
#define MARTEN_GLTESTSUPPORT_H

#include <array>
#include <cstdint>
#include <vector>

#include "platform/GL.h"
#include "render/MatrixStack.h"

constexpr int kGlTestWidth = 640;
constexpr int kGlTestHeight = 480;

// Reads one pixel of the back buffer, x and y from the window's top-left corner.
inline std::array<int, 4> readPixel(int x, int y) {
    uint8_t rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, kGlTestHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The whole back buffer, RGBA, rows from the bottom.
inline std::vector<uint8_t> readFrameRgba() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kGlTestWidth) * kGlTestHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Clears to black with the engine's default state and identity matrices.
inline void clearFrame() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Draws an untextured quad with the fixed-function pipeline.
inline void fillQuad(float x0, float y0, float x1, float y1, float r, float g, float b) {
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
    glColor3f(1, 1, 1);
}

// Window pixels, origin top left, while the scope lives: both matrices
// pushed, then put back.
class WindowProjection {
public:
    WindowProjection() {
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::push();
        MatrixStack::identity();
        MatrixStack::ortho(0, kGlTestWidth, kGlTestHeight, 0, -1, 1);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        MatrixStack::identity();
    }
    ~WindowProjection() {
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::pop();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::pop();
    }
    WindowProjection(const WindowProjection&) = delete;
    WindowProjection& operator=(const WindowProjection&) = delete;
};

#endif
