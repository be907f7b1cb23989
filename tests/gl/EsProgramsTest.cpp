// The OpenGL ES programs under shaders/es/ against the desktop programs of
// the same names. Their sources are GLSL 1.10 as well (the built-ins they
// use are the ones the browser's GL emulation rewrites), so the desktop
// compiles them: drawn with the uniforms ProgramUniforms builds from the
// engine's records, each must give the desktop program's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "core/EngineGlobals.h"
#include "platform/GL.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "render/LightState.h"
#include "render/MatrixStack.h"
#include "render/ProgramUniforms.h"

namespace {

const float kLightPosition[4] = {1.5f, 2.0f, 3.0f, 1.0f};
const float kAmbient[4] = {0.1f, 0.15f, 0.2f, 1.0f};
const float kDiffuse[4] = {0.8f, 0.7f, 0.6f, 1.0f};
const float kSpecular[4] = {0.5f, 0.5f, 0.5f, 1.0f};

// The camera, then an object turned and scaled unevenly: the normal matrix
// is then not the modelview's upper 3x3.
void placeCameraAndLight() {
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::identity();
    MatrixStack::perspective(60, double(kGlTestWidth) / kGlTestHeight, 1, 100);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::identity();
    MatrixStack::translate(0, 0, -5);
    LightState::setLight0Colours(kSpecular, kDiffuse, kAmbient);
    LightState::placeLight0(kLightPosition);
    MatrixStack::rotate(35, 1, 0.5f, 0.2f);
    MatrixStack::scale(1.6f, 0.8f, 1.2f);
}

// Unit 1's texture matrix: eye space onto the map, x and y across the quad,
// depth 0.5 everywhere.
void setShadowMatrix(bool identity) {
    GLState unit(GLState::KEEP);
    unit.activeTexture(GL_TEXTURE1_ARB);
    unit.matrixMode(GL_TEXTURE);
    const float toMap[16] = {0.2f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 1};
    if (identity)
        MatrixStack::identity();
    else
        MatrixStack::load(toMap);
    unit.matrixMode(GL_MODELVIEW);
    unit.activeTexture(GL_TEXTURE0_ARB);
}

GLuint makeColourTexture() {
    const unsigned char texels[16] = {255, 255, 255, 255, 200, 60, 40, 255, 40, 200, 90, 255, 120, 140, 230, 128};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return texture;
}

// Left half near the light (depth 0.2: shadowed at 0.5), right half far.
GLuint makeDepthTexture() {
    std::vector<float> depths(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) depths[static_cast<size_t>(y * 16 + x)] = x < 8 ? 0.2f : 1.0f;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 16, 16, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return texture;
}

// A bent quad: normals, colours and texture coordinates vary per vertex.
void drawSurface() {
    const int n = 8;
    glBegin(GL_QUADS);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            for (const auto& c : corners) {
                const float u = float(c[0]) / n, v = float(c[1]) / n;
                const float x = u * 2 - 1, y = v * 2 - 1;
                glNormal3f(x * 0.8f, y * 0.6f, 1.0f);
                glColor4f(0.9f - 0.4f * u, 0.5f + 0.4f * v, 0.3f + 0.3f * u * v, 1.0f);
                glMultiTexCoord2fARB(GL_TEXTURE0_ARB, u, v);
                glVertex3f(x, y, 0.4f * (x * x - y * y));
            }
        }
    glEnd();
}

void setCommonUniforms(GLhandleARB program) {
    const auto at = [program](const char* name) { return glGetUniformLocationARB(program, name); };
    for (const char* unit0 : {"tex", "heightMap", "baseMap", "testTexture"}) glUniform1iARB(at(unit0), 0);
    for (const char* unit1 : {"HeightTexture", "shadowMap"}) glUniform1iARB(at(unit1), 1);
    glUniform4fARB(at("colors"), 1.0f, 0.6f, 0.3f, 1.0f);
    glUniform4fARB(at("Eye"), 0.3f, 0.5f, 4.0f, 1.0f);
    glUniform4fARB(at("Tangent"), 1, 0, 0, 0);
    glUniform4fARB(at("BiNormal"), 0, 1, 0, 0);
    glUniform4fARB(at("Normal"), 0, 0, 1, 0);
}

// The frame drawn with one program, as RGBA bytes.
std::vector<unsigned char> frameWith(GLhandleARB program, bool es) {
    clearFrame();
    GLState::resynchronise();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GLState(GLState::KEEP).useProgram(program);
    setCommonUniforms(program);
    if (es) ProgramUniforms::upload(program);
    drawSurface();
    GLState(GLState::KEEP).useProgram(0);
    std::vector<unsigned char> pixels(static_cast<size_t>(kGlTestWidth) * kGlTestHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

struct Comparison {
    long covered = 0;     // pixels either program drew
    long different = 0;   // of those, off by more than the tolerance
};

Comparison compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Comparison c;
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0, sum = 0;
        for (size_t k = 0; k < 3; ++k) {
            worst = std::max(worst, std::abs(int(a[i + k]) - int(b[i + k])));
            sum += a[i + k] + b[i + k];
        }
        if (sum == 0) continue;
        ++c.covered;
        // Float rounding in a different order: a step or two.
        if (worst > 3) ++c.different;
    }
    return c;
}

const char* const kNames[] = {"simpleTexture", "color",     "colorWithTex", "hfield",       "dirPerPixel",
                              "dirPerVertex",  "pointlight", "spotlight",   "toonf2",       "dirPerVertexTEX",
                              "dirPerPixelTEX", "ShadowMapping", "ShadowMappingPCF", "parallax3"};

TEST(EsPrograms, GiveTheDesktopProgramsPictures) {
    ASSERT_EQ(shaderManager->getShaderCount(), 14);
    const GLuint colour = makeColourTexture();
    const GLuint depth = makeDepthTexture();
    for (unsigned kind = 0; kind < 14; ++kind) {
        const std::string name = kNames[kind];
        SCOPED_TRACE(name);
        CShader es;
        es.load("shaders/es/" + name + ".frag", "shaders/es/" + name + ".vert");
        ASSERT_NE(es.getProgram(), 0u);
        CShader* desktop = *shaderManager->getShader(kind);
        ASSERT_NE(desktop, nullptr);

        const bool shadow = kind == SHADER_SHADOW_MAPPING || kind == SHADER_SHADOW_MAPPING_PCF;
        placeCameraAndLight();
        setShadowMatrix(!shadow);
        GLState units(GLState::KEEP);
        units.activeTexture(GL_TEXTURE1_ARB);
        units.bindTexture2D(shadow ? depth : colour);
        units.activeTexture(GL_TEXTURE0_ARB);
        units.bindTexture2D(colour);

        // The desktop samples the map through its comparison; WebGL has
        // none, and the ES programs compare the depth they read.
        if (shadow) {
            units.activeTexture(GL_TEXTURE1_ARB);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);
            units.activeTexture(GL_TEXTURE0_ARB);
        }
        const auto expected = frameWith(desktop->getProgram(), false);
        if (shadow) {
            units.activeTexture(GL_TEXTURE1_ARB);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_NONE);
            units.activeTexture(GL_TEXTURE0_ARB);
        }
        const auto actual = frameWith(es.getProgram(), true);
        setShadowMatrix(true);

        const Comparison c = compare(expected, actual);
        // The surface covers a good part of the window.
        EXPECT_GT(c.covered, kGlTestWidth * kGlTestHeight / 10);
        // Texel and shadow-map edges may fall a pixel apart.
        EXPECT_LT(c.different, c.covered / 200) << c.different << " of " << c.covered << " pixels differ";
    }
    glDeleteTextures(1, &colour);
    glDeleteTextures(1, &depth);
}

// WebGL has no fixed-function lighting: where the desktop lights a drawing
// that binds no program (colour material, light 0), the browser runs
// shaders/es/lighting.*. Untextured and with unit 0's texture modulating.
TEST(EsPrograms, LightingProgramGivesTheFixedPipelinesPicture) {
    const GLuint colour = makeColourTexture();
    CShader es;
    es.load("shaders/es/lighting.frag", "shaders/es/lighting.vert");
    ASSERT_NE(es.getProgram(), 0u);
    // The engine's lighting settings (colour material on) stay for the
    // tests after this one.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    for (const bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "textured" : "untextured");
        placeCameraAndLight();
        setShadowMatrix(true);
        GLState units(GLState::KEEP);
        units.activeTexture(GL_TEXTURE0_ARB);
        units.bindTexture2D(colour);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        units.setEnabled(GL_TEXTURE_2D, textured);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHT0);
        // frameWith switches lighting off: the fixed pipeline's frame is drawn here.
        clearFrame();
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_LIGHTING);
        drawSurface();
        glDisable(GL_LIGHTING);
        std::vector<unsigned char> expected(static_cast<size_t>(kGlTestWidth) * kGlTestHeight * 4);
        glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, expected.data());

        GLState(GLState::KEEP).useProgram(es.getProgram());
        glUniform1fARB(glGetUniformLocationARB(es.getProgram(), "textured"), textured ? 1.0f : 0.0f);
        const auto actual = frameWith(es.getProgram(), true);
        units.setEnabled(GL_TEXTURE_2D, false);

        const Comparison c = compare(expected, actual);
        EXPECT_GT(c.covered, kGlTestWidth * kGlTestHeight / 10);
        EXPECT_LT(c.different, c.covered / 200) << c.different << " of " << c.covered << " pixels differ";
    }
    glPopAttrib();
    GLState::resynchronise();
    glDeleteTextures(1, &colour);
}

// The shadow map's test above only means something if the map shadows: the
// left half of the surface is darker than with the map out of reach.
TEST(EsPrograms, ShadowMapComparisonDarkensWhereTheMapIsNearer) {
    const GLuint colour = makeColourTexture();
    const GLuint depth = makeDepthTexture();
    CShader es;
    es.load("shaders/es/ShadowMapping.frag", "shaders/es/ShadowMapping.vert");
    ASSERT_NE(es.getProgram(), 0u);
    placeCameraAndLight();
    GLState units(GLState::KEEP);
    units.activeTexture(GL_TEXTURE1_ARB);
    units.bindTexture2D(depth);
    units.activeTexture(GL_TEXTURE0_ARB);
    setShadowMatrix(false);
    const auto mapped = frameWith(es.getProgram(), true);
    // Identity: every point falls outside the map's [0, 1] box and is lit.
    setShadowMatrix(true);
    const auto unmapped = frameWith(es.getProgram(), true);
    long darker = 0, lighter = 0;
    for (size_t i = 0; i < mapped.size(); i += 4) {
        const int d = int(mapped[i]) + mapped[i + 1] + mapped[i + 2] - unmapped[i] - unmapped[i + 1] - unmapped[i + 2];
        darker += d < -30;
        lighter += d > 3;
    }
    EXPECT_GT(darker, kGlTestWidth * kGlTestHeight / 40);
    EXPECT_EQ(lighter, 0);
    glDeleteTextures(1, &colour);
    glDeleteTextures(1, &depth);
}

// Light 0 as the record keeps it is light 0 as OpenGL keeps it: the
// position in eye space, the colours as given.
TEST(EsPrograms, LightRecordMatchesOpenGLsLight) {
    placeCameraAndLight();
    // Placed again under the object's matrix, and as a direction.
    const float direction[4] = {-0.3f, 0.8f, 0.5f, 0.0f};
    for (const float* placed : {kLightPosition, direction}) {
        LightState::placeLight0(placed);
        float position[4], ambient[4], diffuse[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, position);
        glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        const ProgramUniforms::Values v = ProgramUniforms::current();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v.light0Position[i], position[i], 1e-4f) << i;
            EXPECT_FLOAT_EQ(v.light0Ambient[i], ambient[i]);
            EXPECT_FLOAT_EQ(v.light0Diffuse[i], diffuse[i]);
        }
    }
    float modelAmbient[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    float attenuation[3], spotCutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, &attenuation[0]);
    glGetLightfv(GL_LIGHT0, GL_LINEAR_ATTENUATION, &attenuation[1]);
    glGetLightfv(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, &attenuation[2]);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &spotCutoff);
    const ProgramUniforms::Values v = ProgramUniforms::current();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(v.lightModelAmbient[i], modelAmbient[i]);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(v.light0Attenuation[i], attenuation[i]);
    EXPECT_FLOAT_EQ(v.light0SpotCosCutoff, std::cos(spotCutoff * 3.14159265f / 180.0f));
    // The shadow matrix is unit 1's texture matrix, whichever unit is active.
    setShadowMatrix(false);
    EXPECT_FLOAT_EQ(ProgramUniforms::current().shadowMatrix[0], 0.2f);
    EXPECT_FLOAT_EQ(ProgramUniforms::current().shadowMatrix[14], 0.5f);
    setShadowMatrix(true);
    EXPECT_FLOAT_EQ(ProgramUniforms::current().shadowMatrix[0], 1.0f);
}

}  // namespace
