// The sky dome: its generated hemisphere, its buffer objects, its turn under
// a fixed frame time and the picture it draws around the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "render/MatrixStack.h"
#include "../unit/FixedFrameClock.h"
#include "GlTestSupport.h"
#include "render/CGraphicsCore.h"
#include "scene3d/CSkyDome.h"

namespace {

// Relative to the working directory; clouds() reports when the generated asset is absent.
const char* const kClouds = "Data/SkyDome/clouds2.png";

class SkyDome : public FixedFrameClock {
protected:
    void SetUp() override {
        FixedFrameClock::SetUp();
        // Advances the fixed clock by one 20-unit frame before any test draws.
        frame(20);
        // Attributes and both matrices are saved here and restored in TearDown in reverse order,
        // so no test's state leaks into the next.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::push();
        MatrixStack::identity();
        // A far plane of 3000 keeps a radius-1000 dome, moved 400 from the eye, inside the clip
        // volume.
        graphicsCore->perspective(60.0, double(kGlTestWidth) / kGlTestHeight, 0.1, 3000.0);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        MatrixStack::identity();
        glUseProgramObjectARB(0);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        clearFrame();
        // Drains errors left by earlier code, so the check in TearDown sees only this test's
        // errors.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Checked before the pops, which could themselves raise errors.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::pop();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::pop();
        glPopAttrib();
        FixedFrameClock::TearDown();
    }
    static std::string clouds() {
        // EXPECT rather than ASSERT: the path is still returned, so generate runs and the test
        // reports the missing file as well.
        EXPECT_TRUE(std::filesystem::exists(kClouds)) << kClouds << " is missing: build the assets target (tools/gen_assets)";
        return kClouds;
    }
};

// Binds, queries and unbinds to 0, so no array buffer stays bound afterwards; -1 stays if the
// query writes nothing.
GLint bufferParameter(GLuint buffer, GLenum name) {
    GLint value = -1;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, name, &value);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return value;
}

TEST_F(SkyDome, GeneratesAHemisphereOfCellsIntoStaticBuffers) {
    struct Case {
        float dTheta, dPhi, radius;
        int vertices;
    };
    // The count is (360 / dTheta) x (90 / dPhi) cells of four corners each: 10 x 10 gives 36 x 9 x
    // 4 = 1296, and 30 x 45 gives 12 x 2 x 4 = 96.
    for (const Case c : {Case{10, 10, 50, 36 * 9 * 4}, Case{15, 15, 1000, 24 * 6 * 4}, Case{30, 45, 7, 12 * 2 * 4}}) {
        SCOPED_TRACE(std::to_string(c.dTheta) + " x " + std::to_string(c.dPhi));
        CSkyDome dome;
        dome.generate(c.dTheta, c.dPhi, c.radius, clouds());
        ASSERT_EQ(dome.getVertexCount(), c.vertices);
        const std::vector<float>& v = dome.getVertices();
        const std::vector<float>& t = dome.getTexCoords();
        ASSERT_EQ(v.size(), 3u * c.vertices);
        ASSERT_EQ(t.size(), 2u * c.vertices);
        EXPECT_NE(dome.getTexture(), 0u);
        for (int k = 0; k < c.vertices; ++k) {
            const float x = v[3 * k], y = v[3 * k + 1], z = v[3 * k + 2];
            // The tolerance scales with the radius, so the same relative error is allowed at 7 and
            // at 1000.
            ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), c.radius, c.radius * 1e-5f) << "vertex " << k;
            // z is the dome's up axis: no vertex goes below the base plane.
            ASSERT_GE(z, 0.0f) << "vertex " << k << " below the base plane";
            ASSERT_GE(t[2 * k], 0.0f);
            ASSERT_LE(t[2 * k], 1.0f);
            ASSERT_GE(t[2 * k + 1], 0.0f);
            ASSERT_LE(t[2 * k + 1], 1.0f);
        }
        // The first cell: P(0, 0), P(dPhi, 0), P(0, dTheta), P(dPhi, dTheta);
        // both phi = 0 corners are the pole, textured at the centre.
        const double phi = c.dPhi * 3.14159265358979 / 180;
        const double theta = c.dTheta * 3.14159265358979 / 180;
        for (int pole : {0, 2}) {
            EXPECT_NEAR(v[3 * pole], 0.0f, 1e-4f);
            EXPECT_NEAR(v[3 * pole + 1], 0.0f, 1e-4f);
            EXPECT_FLOAT_EQ(v[3 * pole + 2], c.radius);
            EXPECT_FLOAT_EQ(t[2 * pole], 0.5f);
            EXPECT_FLOAT_EQ(t[2 * pole + 1], 0.5f);
        }
        // Vertex 1 is P(dPhi, 0), lying in the x-z plane; with dPhi 10 and radius 50, x is about
        // 8.68. Vertex 3 adds the turn by theta about z.
        EXPECT_NEAR(v[3], c.radius * std::sin(phi), c.radius * 1e-5f);
        EXPECT_NEAR(v[4], 0.0f, 1e-4f);
        EXPECT_NEAR(v[9], c.radius * std::sin(phi) * std::cos(theta), c.radius * 1e-5f);
        EXPECT_NEAR(v[10], c.radius * std::sin(phi) * std::sin(theta), c.radius * 1e-5f);
        // u turns with the angle about the pole from +z towards +x; v rises with y.
        EXPECT_NEAR(t[2], 0.5f + c.dPhi / 360.0f, 1e-5f);
        EXPECT_NEAR(t[3], 0.5f, 1e-5f);

        ASSERT_NE(dome.getVertexBuffer(), 0u);
        ASSERT_NE(dome.getTexCoordBuffer(), 0u);
        // Three floats of 4 bytes per position and two per texcoord: 1296 vertices give 15552 and
        // 10368 bytes.
        EXPECT_EQ(bufferParameter(dome.getVertexBuffer(), GL_BUFFER_SIZE_ARB), 12 * c.vertices);
        EXPECT_EQ(bufferParameter(dome.getTexCoordBuffer(), GL_BUFFER_SIZE_ARB), 8 * c.vertices);
        EXPECT_EQ(bufferParameter(dome.getVertexBuffer(), GL_BUFFER_USAGE_ARB), GL_STATIC_DRAW_ARB);
        EXPECT_EQ(bufferParameter(dome.getTexCoordBuffer(), GL_BUFFER_USAGE_ARB), GL_STATIC_DRAW_ARB);
    }
}

TEST_F(SkyDome, TexCoordOfAVertexOffThePoleLeaningUp) {
    CSkyDome dome;
    dome.generate(10, 10, 1, clouds());
    // (0, sin 30, cos 30): straight ahead of the pole direction, 30 degrees up.
    float v[3] = {0.0f, 2 * 0.5f, 2 * 0.8660254f};
    dome.normalizeVertex(v);
    EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0f, 1e-6f);
    dome.computeTexCoord(v, 0, 1);
    EXPECT_NEAR(dome.getTexCoords()[0], 0.5f, 1e-6f);
    // x is 0, so u stays at the centre; 30 degrees up gives v = 0.5 + 30 / 180, about 0.667.
    EXPECT_NEAR(dome.getTexCoords()[1], 0.5f + 30.0f / 180.0f, 1e-5f);
}

TEST_F(SkyDome, ReleaseDeletesTheBuffersAndEmptiesTheDome) {
    CSkyDome dome;
    dome.generate(15, 15, 100, clouds());
    const GLuint buffers[] = {dome.getVertexBuffer(), dome.getTexCoordBuffer()};
    const GLuint texture = dome.getTexture();
    ASSERT_TRUE(glIsBufferARB(buffers[0]));
    ASSERT_TRUE(glIsBufferARB(buffers[1]));
    dome.release();
    EXPECT_FALSE(glIsBufferARB(buffers[0]));
    EXPECT_FALSE(glIsBufferARB(buffers[1]));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(dome.getVertexCount(), 0);
    EXPECT_TRUE(dome.getVertices().empty());
    dome.draw();  // draws nothing
    // Nothing is drawn after release, so the centre pixel's blue stays 0, where a drawn dome would
    // show sky.
    EXPECT_EQ(readPixel(kGlTestWidth / 2, kGlTestHeight / 2)[2], 0);

    GLuint left[2];
    {
        // Destroying the dome without calling release must still delete its buffers.
        CSkyDome scoped;
        scoped.generate(15, 15, 100, clouds());
        left[0] = scoped.getVertexBuffer();
        left[1] = scoped.getTexCoordBuffer();
    }
    EXPECT_FALSE(glIsBufferARB(left[0]));
    EXPECT_FALSE(glIsBufferARB(left[1]));
}

// 50 frames of 20 units make 1000 units, one degree at speed 1; 50 more at speed 3 add 3 degrees,
// giving 4.
TEST_F(SkyDome, TurnsOneDegreeInFiftySteadyFramesAtSpeedOne) {
    CSkyDome dome;
    dome.generate(30, 30, 100, clouds());
    EXPECT_FLOAT_EQ(dome.getRotationSpeed(), 1.0f);
    for (int i = 0; i < 50; ++i) {
        frame(20);
        dome.draw();
    }
    EXPECT_NEAR(dome.getAngle(), 1.0f, 1e-4f);
    dome.setRotationSpeed(3);
    for (int i = 0; i < 50; ++i) {
        frame(20);
        dome.draw();
    }
    EXPECT_NEAR(dome.getAngle(), 4.0f, 1e-4f);
}

// Mean colour of the whole frame and its darkest pixel.
struct FrameColour {
    double red = 0, green = 0, blue = 0;
    // Starts at the largest possible sum, 765, so any pixel lowers it.
    int darkest = 255 * 3;
};

FrameColour frameColour() {
    std::vector<unsigned char> rgba(kGlTestWidth * kGlTestHeight * 4);
    // Tightly packed rows, matching the size of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FrameColour c;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        c.red += rgba[i];
        c.green += rgba[i + 1];
        c.blue += rgba[i + 2];
        // Sum of the three channels; 0 means a pure black pixel, which the test reads as the clear
        // colour showing through.
        c.darkest = std::min(c.darkest, rgba[i] + rgba[i + 1] + rgba[i + 2]);
    }
    const double n = kGlTestWidth * kGlTestHeight;
    c.red /= n;
    c.green /= n;
    c.blue /= n;
    return c;
}

// Placed as the test application places it, seen from its middle looking
// 40 degrees up: every pixel is sky, and the sky is the blue cloud picture,
// not untextured white.
TEST_F(SkyDome, FillsTheViewFromInsideWithTheCloudTexture) {
    CSkyDome dome;
    dome.generate(15, 15, 1000, clouds());
    // Moves the dome 400 below the eye, which stays well inside the radius of 1000.
    dome.setPosition(CVector3(0, -400, 0));
    MatrixStack::rotate(-40, 1, 0, 0);
    dome.draw();
    const FrameColour c = frameColour();
    EXPECT_GT(c.darkest, 0) << "a pixel kept the clear colour";
    EXPECT_GT(c.blue, c.red + 20);
    EXPECT_LT(c.red, 230);
    // The draw must leave client arrays disabled and no array buffer bound.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(SkyDome, AMissingTextureStillDrawsTheDomeUntextured) {
    CSkyDome dome;
    testing::internal::CaptureStdout();
    // The image fails to load, but the geometry is still built: 24 x 6 x 4 = 576 vertices.
    dome.generate(15, 15, 1000, "Data/SkyDome/no-such-clouds.png");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Failed to load the image: Data/SkyDome/no-such-clouds.png\n"), std::string::npos) << out;
    EXPECT_EQ(dome.getTexture(), 0u);
    EXPECT_EQ(dome.getVertexCount(), 24 * 6 * 4);
    MatrixStack::rotate(-60, 1, 0, 0);
    dome.draw();
    const auto centre = readPixel(kGlTestWidth / 2, kGlTestHeight / 2);
    // Untextured, the dome draws white, so red and blue are full.
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 255);
}

}  // namespace
