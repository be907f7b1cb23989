#include <gtest/gtest.h>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "VeilbreakGame/CPixelBuffer.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "platform/GL.h"
#include "core/EngineGlobals.h"

namespace {

// The board goes up as a pixel rectangle in the middle of 2D drawing, where
// texturing, blending and a texture shader may all be on: it must still show
// its own bytes, and leave that state as it found it.
TEST(TerritoryBoardDraw, ShowsItsOwnBytesWhateverTheDrawingState) {
    const WindowProjection window;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    clearFrame();

    // A dark, half-transparent texture bound and enabled, blending on, a
    // faint current colour, and the texture shader in use.
    GLuint texture = 0;
    const unsigned char texel[4] = {10, 10, 10, 128};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.2f, 0.2f, 0.2f, 0.1f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CShader** shader = shaderManager ? shaderManager->getShader(SHADER_SIMPLE_TEXTURE) : nullptr;
    GLhandleARB program = 0;
    if (shader && *shader) {
        (*shader)->bind();
        program = (*shader)->getProgram();
    }

    // 5 x 3: rows of 15 bytes, not a multiple of the default alignment.
    CPixelBuffer board;
    board.create(5, 3);
    board.setPixel(0u, 0u, 250, 10, 10);
    board.setPixel(4u, 2u, 20, 20, 255);
    board.setPixel(2u, 1u, 20, 200, 60);
    while (glGetError() != GL_NO_ERROR) {
    }
    glRasterPos2i(100, 200);
    board.draw();

    // Row 0 at the raster position's row, going up the screen.
    for (unsigned int y = 0; y < 3; ++y)
        for (unsigned int x = 0; x < 5; ++x) {
            const CPixelBuffer::Color want = board.getPixel(x, y);
            const std::array<int, 4> got = readPixel(100 + static_cast<int>(x), 199 - static_cast<int>(y));
            EXPECT_EQ(got[0], want[0]) << x << ", " << y;
            EXPECT_EQ(got[1], want[1]) << x << ", " << y;
            EXPECT_EQ(got[2], want[2]) << x << ", " << y;
        }
    EXPECT_EQ(readPixel(99, 199)[2], 0);
    EXPECT_EQ(readPixel(105, 199)[2], 0);
    EXPECT_EQ(readPixel(100, 196)[2], 0);
    EXPECT_EQ(readPixel(100, 200)[2], 0);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint alignment = 0, bound = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(alignment, 4);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    if (program) EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    if (shader && *shader) (*shader)->unbind();
    glDeleteTextures(1, &texture);
    glColor4f(1, 1, 1, 1);
    glPopAttrib();
}

}
