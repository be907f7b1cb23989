// The batcher's buffered path (quads as indexed triangles, the way a backend
// without immediate mode draws) gives the picture of OpenGL's own quads.
#include <gtest/gtest.h>

#include <vector>

#include "GlTestSupport.h"
#include "render/Batcher.h"
#include "render/MatrixStack.h"
#include "render/TextureFactory.h"
#include "image/DecodedImage.h"

namespace {

std::vector<uint8_t> readFrame() {
    std::vector<uint8_t> pixels(kGlTestWidth * kGlTestHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A scene of every kind the engine draws: coloured and textured quads, a
// fan, lines and points.
void drawScene(GLuint texture) {
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    Batcher::begin(Batcher::QUADS);
    Batcher::color(1, 0, 0); Batcher::vertex(10, 10);
    Batcher::color(0, 1, 0); Batcher::vertex(200, 30);
    Batcher::color(0, 0, 1); Batcher::vertex(220, 220);
    Batcher::color(1, 1, 0); Batcher::vertex(20, 180);
    Batcher::vertex(300, 10); Batcher::vertex(400, 10); Batcher::vertex(400, 100); Batcher::vertex(300, 100);
    Batcher::end();

    Batcher::begin(Batcher::QUADS);
    Batcher::color(0, 1, 1); Batcher::vertex(10, 250);
    Batcher::color(1, 0, 1); Batcher::vertex(150, 240);
    Batcher::color(0.5f, 0.5f, 0); Batcher::vertex(160, 380);
    Batcher::color(0.2f, 0.9f, 0.4f); Batcher::vertex(15, 370);
    Batcher::end();

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    Batcher::color(1, 1, 1);
    Batcher::begin(Batcher::QUADS);
    Batcher::texCoord(0, 0); Batcher::vertex(250, 150);
    Batcher::texCoord(1, 0); Batcher::vertex(450, 150);
    Batcher::texCoord(1, 1); Batcher::vertex(450, 350);
    Batcher::texCoord(0, 1); Batcher::vertex(250, 350);
    // An incomplete quad is dropped.
    Batcher::vertex(0, 0); Batcher::vertex(600, 0);
    Batcher::end();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);

    Batcher::begin(Batcher::TRIANGLE_FAN);
    Batcher::colorBytes(255, 128, 0);
    Batcher::vertex(550, 100); Batcher::vertex(620, 100); Batcher::vertex(600, 160); Batcher::vertex(540, 170);
    Batcher::end();
    Batcher::begin(Batcher::LINE_LOOP);
    Batcher::vertex(480, 300); Batcher::vertex(630, 300); Batcher::vertex(630, 460);
    Batcher::end();
    Batcher::begin(Batcher::POINTS);
    Batcher::color(1, 1, 1); Batcher::vertex(500, 400); Batcher::vertex(510, 410);
    Batcher::end();
    Batcher::color(1, 1, 1);
}

TEST(Batcher, BufferedQuadsAndPrimitivesDrawTheImmediatePicture) {
    DecodedImage checker;
    checker.width = checker.height = 8;
    checker.channels = 4;
    checker.pixels.resize(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        const uint8_t v = ((i % 8) + (i / 8)) % 2 ? 255 : 40;
        checker.pixels[i * 4] = v;
        checker.pixels[i * 4 + 1] = static_cast<uint8_t>(255 - v);
        checker.pixels[i * 4 + 2] = 90;
        checker.pixels[i * 4 + 3] = 255;
    }
    const GLuint texture = makeTexture(checker, TextureParams{});

    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::push();
    MatrixStack::identity();
    MatrixStack::ortho(0, kGlTestWidth, kGlTestHeight, 0, -1, 1);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::push();
    MatrixStack::identity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);

    clearFrame();
    drawScene(texture);
    const std::vector<uint8_t> immediate = readFrame();

    Batcher::setBackend(Batcher::BUFFERED);
    clearFrame();
    drawScene(texture);
    const std::vector<uint8_t> buffered = readFrame();
    Batcher::setBackend(Batcher::IMMEDIATE);

    glDeleteTextures(1, &texture);
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::pop();
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::pop();

    size_t lit = 0, differing = 0;
    for (size_t i = 0; i < immediate.size(); i += 4) {
        if (immediate[i] || immediate[i + 1] || immediate[i + 2]) ++lit;
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(immediate[i + c] - buffered[i + c]) > 1) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_GT(lit, 60000u);
    EXPECT_EQ(differing, 0u) << "pixels where the buffered path differs from immediate mode";

    // After the primitive, OpenGL's current colour is the last one given.
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[0], 1);
}

TEST(Batcher, QuadTrianglesKeepWindingAndOpenGLsDiagonal) {
    EXPECT_EQ(Batcher::quadTriangles(8), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(Batcher::quadTriangles(7).size(), 6u);
    EXPECT_TRUE(Batcher::quadTriangles(3).empty());
}

}
