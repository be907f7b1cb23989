#include <gtest/gtest.h>

#include <cmath>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "render/CGraphicsCore.h"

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
        glViewport(0, 0, kGlTestWidth, kGlTestHeight);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::identity();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::identity();
    }
};

TEST_F(GraphicsCoreTest, Begin2DMapsPixelsFromTheTopLeftCorner) {
    graphicsCore->begin2D();
    MatrixStack::identity();
    glDisable(GL_SCISSOR_TEST);
    // A 10 x 10 square at the top-left corner and one at the bottom-right.
    fillQuad(0, 0, 10, 10, 1, 0, 0);
    fillQuad(kGlTestWidth - 10, kGlTestHeight - 10, kGlTestWidth, kGlTestHeight, 0, 1, 0);
    EXPECT_EQ(readPixel(0, 0)[0], 255);
    EXPECT_EQ(readPixel(9, 9)[0], 255);
    EXPECT_EQ(readPixel(10, 10)[0], 0);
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
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

TEST_F(GraphicsCoreTest, Setup3DIsA60DegreePerspective) {
    graphicsCore->setup3D(kGlTestWidth, kGlTestHeight);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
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
    graphicsCore->setup3D(200, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 1);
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

}
