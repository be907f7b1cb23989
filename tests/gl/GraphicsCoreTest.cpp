/*
 * Exercises the graphics core's 2D and 3D view setups, extension queries, wireframe switch, pixel
 * drawing and buffer clears in the shared test window. Results are read back from the back buffer
 * and from OpenGL's state. The fixture resets both matrices and turns lighting and blending off
 * before each test, and restores the full viewport and identity matrices after, since several
 * tests change them. The pixel test draws one image through both Batcher backends and compares the
 * two frames. The clear test follows the state record's flag for whether the stencil still holds
 * its clear value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "render/Batcher.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"

namespace {

class GraphicsCoreTest : public testing::Test {
protected:
    void SetUp() override {
        clearFrame();
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::identity();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::identity();
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
    }
    void TearDown() override {
        // The pixel test shifts the viewport, and later tests expect the whole window.
        glViewport(0, 0, kGlTestWidth, kGlTestHeight);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::identity();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::identity();
    }
};

TEST_F(GraphicsCoreTest, Begin2DMapsPixelsFromTheTopLeftCorner) {
    graphicsCore->begin2D();
    // The quads are placed in raw pixels, so the modelview matrix is reset after begin2D. Scissor
    // testing, which begin2D enables, is turned off so no corner is clipped.
    MatrixStack::identity();
    glDisable(GL_SCISSOR_TEST);
    // A 10 x 10 square at the top-left corner and one at the bottom-right.
    fillQuad(0, 0, 10, 10, 1, 0, 0);
    fillQuad(kGlTestWidth - 10, kGlTestHeight - 10, kGlTestWidth, kGlTestHeight, 0, 1, 0);
    // The red quad covers pixels 0 to 9, so pixel 10 is the first one outside it on both axes.
    EXPECT_EQ(readPixel(0, 0)[0], 255);
    EXPECT_EQ(readPixel(9, 9)[0], 255);
    EXPECT_EQ(readPixel(10, 10)[0], 0);
    // The green quad ends at the window's last column and row, 639 and 479.
    EXPECT_EQ(readPixel(kGlTestWidth - 1, kGlTestHeight - 1)[1], 255);
    EXPECT_EQ(readPixel(kGlTestWidth - 11, kGlTestHeight - 11)[1], 0);
    graphicsCore->end2D();
}

TEST_F(GraphicsCoreTest, Begin2DSetsTheOverlayState) {
    graphicsCore->begin2D();
    GLint depthFunc = 0, matrixMode = 0, src = 0, dst = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(depthFunc, GL_ALWAYS);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    graphicsCore->end2D();
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    // end2D puts the depth function back to GL_LEQUAL.
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    // Turned off so the next test starts without them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

TEST_F(GraphicsCoreTest, Setup3DIsA60DegreePerspective) {
    graphicsCore->setup3D(kGlTestWidth, kGlTestHeight);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // Depth testing is turned off so the quad is drawn whatever the depth buffer holds.
    glDisable(GL_DEPTH_TEST);
    // At distance 10 the half-height of the view is tan(30 deg) * 10.
    const float halfHeight = std::tan(30.0f * static_cast<float>(M_PI) / 180.0f) * 10.0f;
    glBegin(GL_QUADS);
    glColor3f(1, 1, 1);
    glVertex3f(-0.1f, halfHeight * 0.9f, -10);
    glVertex3f(0.1f, halfHeight * 0.9f, -10);
    glVertex3f(0.1f, halfHeight * 1.1f, -10);
    glVertex3f(-0.1f, halfHeight * 1.1f, -10);
    glEnd();
    // The quad straddles the top edge: its lower part is visible just below it.
    EXPECT_EQ(readPixel(kGlTestWidth / 2, 2)[0], 255);
    EXPECT_EQ(readPixel(kGlTestWidth / 2, 40)[0], 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], kGlTestHeight);
}

TEST_F(GraphicsCoreTest, Setup3DWithHeightZeroUsesHeightOne) {
    // A zero height would divide by zero in the aspect ratio; the viewport height of 1 shows it
    // was raised to one.
    graphicsCore->setup3D(200, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 1);
    // In a column-major perspective matrix, element 5 holds the focal scale and element 0 the
    // focal scale divided by the aspect.
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Aspect 200 / 1: the x scale is the y scale divided by 200.
    EXPECT_NEAR(projection[5] / projection[0], 200.0f, 0.01f);
}

TEST_F(GraphicsCoreTest, ExtensionsAndShadowMapAreReady) {
    EXPECT_TRUE(graphicsCore->hasFBO());
    EXPECT_NE(graphicsCore->getFrameBuffer(), 0u);
    EXPECT_NE(graphicsCore->getShadowMapTexture(), 0u);
    const float* bias = graphicsCore->getBiasMatrix();
    // Column-major: element 0 is the x scale and element 12 the x translation, both 0.5, which
    // maps -1..1 onto 0..1. Element 15 is 1.
    EXPECT_FLOAT_EQ(bias[0], 0.5f);
    EXPECT_FLOAT_EQ(bias[12], 0.5f);
    EXPECT_FLOAT_EQ(bias[15], 1.0f);
    EXPECT_FALSE(graphicsCore->getExtensions().empty());
    // The frame buffer left bound is the window's.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(GraphicsCoreTest, AnisotropicFollowsSupport) {
    graphicsCore->enableAnisotropic();
    // Enabling takes effect only where the extension is reported.
    EXPECT_EQ(graphicsCore->isAnisotropicEnabled(), graphicsCore->hasAnisotropic());
    graphicsCore->disableAnisotropic();
    EXPECT_FALSE(graphicsCore->isAnisotropicEnabled());
}

TEST_F(GraphicsCoreTest, WireframeSwitchesPolygonMode) {
    graphicsCore->setWireframe(true);
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    EXPECT_TRUE(graphicsCore->isWireframe());
    graphicsCore->setWireframe(false);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
}

// Pixel drawing without OpenGL's (the buffered backend: a texture on a
// window-aligned quad) shows the same pixels where OpenGL's glDrawPixels
// does, through the matrices and viewport, blending and current colour
// notwithstanding, and nothing where the raster position is out of view.
TEST_F(GraphicsCoreTest, PixelsAsATextureMatchOpenGLsPixelDrawing) {
    // 37 x 23: rows of 111 bytes, not a multiple of any alignment.
    const int width = 37, height = 23;
    std::vector<uint8_t> rgb(width * height * 3);
    // i / 111 is the row index, so the pattern shifts from row to row. The modulus and the +3 keep
    // every byte between 3 and 253, never 0, so any drawn pixel shows as lit against the black
    // clear.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>((i * 97 + i / 111 * 13) % 251 + 3);
    struct Case {
        const char* what;
        float shiftX, shiftY;
        int x, y;
        int viewportX;
        bool shows;
    };
    // The shift moves the raster position through the modelview matrix, and the viewport offset
    // moves it in window pixels. An x of -5 puts it outside the view, so nothing is drawn.
    const Case cases[] = {
        {"inside", 0, 0, 100, 200, 0, true},
        {"moved by the modelview matrix", 30, 12, 100, 200, 0, true},
        {"in a shifted viewport", 0, 0, 100, 200, 50, true},
        {"out of the view", 0, 0, -5, 200, 0, false},
    };
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Records the projection stack depth before drawing, to check that drawPixels pops everything
    // it pushes.
    const int projections = MatrixStack::depth(MatrixStack::PROJECTION);
    // Drains old errors so the per-draw check sees only what drawPixels caused.
    while (glGetError() != GL_NO_ERROR) {
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> frames[2];
        for (Batcher::Backend backend : {Batcher::IMMEDIATE, Batcher::BUFFERED}) {
            clearFrame();
            glViewport(c.viewportX, 0, kGlTestWidth, kGlTestHeight);
            MatrixStack::mode(MatrixStack::PROJECTION);
            MatrixStack::identity();
            MatrixStack::ortho(0, kGlTestWidth, kGlTestHeight, 0, -1, 1);
            MatrixStack::mode(MatrixStack::MODELVIEW);
            MatrixStack::identity();
            MatrixStack::translate(c.shiftX, c.shiftY, 0);
            // Sets state that drawPixels must not disturb: texturing off with this texture bound,
            // blending on, and a dim, translucent current colour.
            glDisable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(0.2f, 0.2f, 0.2f, 0.1f);
            // Rows of 111 bytes need an alignment of 1; the alignment is set back to OpenGL's
            // default of 4 afterwards.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            Batcher::setBackend(backend);
            graphicsCore->setRasterPosition(c.x, c.y);
            graphicsCore->drawPixels(width, height, rgb.data());
            // Returns to the immediate backend so the buffered setting does not outlast this draw.
            Batcher::setBackend(Batcher::IMMEDIATE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glDisable(GL_BLEND);

            // The caller's state is as it was.
            GLint bound = 0, matrixMode = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
            float colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_EQ(static_cast<GLuint>(bound), texture);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_EQ(matrixMode, GL_MODELVIEW);
            EXPECT_EQ(MatrixStack::depth(MatrixStack::PROJECTION), projections);
            EXPECT_FLOAT_EQ(colour[3], 0.1f);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

            // Index 0 holds the immediate backend's frame and index 1 the buffered one.
            auto& frame = frames[backend == Batcher::BUFFERED];
            frame.resize(kGlTestWidth * kGlTestHeight * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
        }
        EXPECT_TRUE(frames[0] == frames[1]) << "the two ways draw different pixels";
        // The bottom row's first pixel at the raster position.
        const int left = c.viewportX + c.x + static_cast<int>(c.shiftX);
        const int bottom = kGlTestHeight - (c.y + static_cast<int>(c.shiftY));
        const size_t at = (static_cast<size_t>(bottom) * kGlTestWidth + left) * 3;
        if (c.shows) EXPECT_EQ(frames[1][at], rgb[0]);
        size_t lit = 0;
        // Counts the lit bytes in the buffered frame. With every image byte at least 3, a frame
        // with the image drawn anywhere has some.
        for (uint8_t v : frames[1]) lit += v != 0;
        EXPECT_EQ(lit > 0, c.shows);
    }
    glDeleteTextures(1, &texture);
    glColor4f(1, 1, 1, 1);
}

// Clearing the depth alone keeps what the stencil holds. While the stencil
// surely holds its clear value, the engine clears both in one fill.
TEST_F(GraphicsCoreTest, ClearingTheDepthKeepsTheStencilSomethingWrote) {
    GLState::resynchronise();  // the fixture set state behind the record's back
    // Reads the stencil value at OpenGL window coordinates, whose origin is the bottom left.
    const auto stencilAt = [](int x, int y) {
        GLubyte value = 0;
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
        return static_cast<int>(value);
    };
    graphicsCore->clearBuffers(true, true);
    // Right after both buffers are cleared, the record knows the stencil holds its clear value.
    EXPECT_TRUE(GLState::stencilAsCleared());
    {
        GLState state;
        // A stencil test that replaces with 1 means drawing may write, so the record drops the
        // flag as soon as the setters run.
        state.enable(GL_STENCIL_TEST);
        state.stencilFunc(GL_ALWAYS, 1, 0xFF);
        state.stencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        EXPECT_FALSE(GLState::stencilAsCleared());
        // The window's lower left quarter.
        Batcher::begin(Batcher::QUADS);
        // The matrices are identity from SetUp, so these are clip coordinates covering x and y
        // from -1 to 0.
        Batcher::vertex(-1, -1);
        Batcher::vertex(0, -1);
        Batcher::vertex(0, 0);
        Batcher::vertex(-1, 0);
        Batcher::end();
    }
    // (10, 10) from the bottom left lies inside that quarter.
    ASSERT_EQ(stencilAt(10, 10), 1);
    // Clearing the depth alone leaves the stencil at 1 and the flag still off.
    graphicsCore->clearBuffers(true, false);
    EXPECT_EQ(stencilAt(10, 10), 1) << "clearing the depth wiped the stencil";
    EXPECT_FALSE(GLState::stencilAsCleared());

    graphicsCore->clearBuffers(true, true);
    EXPECT_EQ(stencilAt(10, 10), 0);
    EXPECT_TRUE(GLState::stencilAsCleared());
    {
        // Cleared with the test still on: the next drawing may write it.
        GLState state;
        state.enable(GL_STENCIL_TEST);
        // The scope turns stencil testing back off when it ends.
        graphicsCore->clearBuffers(true, true);
        EXPECT_FALSE(GLState::stencilAsCleared());
    }
    {
        // A clear under a partial write mask may keep bits.
        GLState state;
        state.stencilMask(0x0F);
        graphicsCore->clearBuffers(true, true);
        EXPECT_FALSE(GLState::stencilAsCleared());
    }
    graphicsCore->clearBuffers(true, true);
    EXPECT_TRUE(GLState::stencilAsCleared());
    { const GLState::ForeignCode foreign(GLState::ForeignCode::FORGET); }
    EXPECT_FALSE(GLState::stencilAsCleared()) << "foreign code may have written it";
}

}
