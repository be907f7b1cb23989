// The GPU buffer helper: a mesh drawn from its buffers (or, without buffer
// objects, from memory) gives the pixels immediate mode gives; update moves
// it; release and destruction free the names, a move hands them over.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GlTestSupport.h"
#include "render/MeshBuffer.h"

namespace {

// Two triangles over the middle of the window, in window pixels, with
// normals that differ per vertex and texture coordinates over a checker.
const std::vector<float> kPositions = {200, 100, 0, 440, 100, 0, 440, 380, 0, 200, 100, 0, 440, 380, 0, 200, 380, 0};
const std::vector<float> kNormals = {0, 0, 1, 0.6f, 0, 0.8f, 0, 0.6f, 0.8f, 0, 0, 1, 0, 0.6f, 0.8f, -0.6f, 0, 0.8f};
const std::vector<float> kTexCoords = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
// The same corners as a strip: 0, 1, 5, 2 (the sky dome's way).
const std::vector<float> kStripPositions = {200, 100, 0, 440, 100, 0, 200, 380, 0, 440, 380, 0};
const std::vector<float> kStripTexCoords = {0, 0, 1, 0, 0, 1, 1, 1};

class MeshBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, kGlTestWidth, kGlTestHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        // Lit and textured, so normals and texture coordinates both show.
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        const float light[4] = {0.3f, 0.2f, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        const unsigned char checker[4 * 4] = {255, 255, 255, 255, 40, 90, 160, 255, 40, 90, 160, 255, 255, 255, 255, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker);
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 0.8f, 0.6f);
    }
    void TearDown() override {
        glDeleteTextures(1, &texture);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

    static std::vector<uint8_t> frame() {
        glFinish();
        std::vector<uint8_t> pixels(kGlTestWidth * kGlTestHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The reference: the same vertices through OpenGL's immediate mode.
    static std::vector<uint8_t> immediate(GLenum mode, const std::vector<float>& positions,
                                          const std::vector<float>& normals, const std::vector<float>& texCoords) {
        clearFrame();
        glBegin(mode);
        for (size_t v = 0; v < positions.size() / 3; ++v) {
            if (!normals.empty()) glNormal3fv(&normals[3 * v]);
            if (!texCoords.empty()) glTexCoord2fv(&texCoords[2 * v]);
            glVertex3fv(&positions[3 * v]);
        }
        glEnd();
        glNormal3f(0, 0, 1);
        return frame();
    }

    static bool lit(int x, int y) {
        const std::array<int, 4> p = readPixel(x, y);
        return p[0] + p[1] + p[2] > 30;
    }

    GLuint texture = 0;
};

TEST_F(MeshBufferTest, DrawsThePixelsOfImmediateModeFromBuffersAndFromMemory) {
    struct Case {
        const char* name;
        MeshBuffer::Primitive primitive;
        GLenum mode;
        const std::vector<float>* positions;
        std::vector<float> normals;
        const std::vector<float>* texCoords;
        bool buffers;
    };
    const Case cases[] = {
        {"triangles with normals and coordinates", MeshBuffer::TRIANGLES, GL_TRIANGLES, &kPositions, kNormals,
         &kTexCoords, true},
        {"a strip with coordinates only", MeshBuffer::TRIANGLE_STRIP, GL_TRIANGLE_STRIP, &kStripPositions, {},
         &kStripTexCoords, true},
        {"triangles from memory, without buffer objects", MeshBuffer::TRIANGLES, GL_TRIANGLES, &kPositions, kNormals,
         &kTexCoords, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> reference = immediate(c.mode, *c.positions, c.normals, *c.texCoords);
        // A driver without buffer objects: GLEW leaves the entry point empty.
        const PFNGLGENBUFFERSARBPROC gen = glGenBuffersARB;
        if (!c.buffers) glGenBuffersARB = nullptr;
        MeshBuffer mesh;
        EXPECT_TRUE(mesh.make(*c.positions, c.normals, *c.texCoords));
        EXPECT_EQ(mesh.name(MeshBuffer::POSITIONS) != 0, c.buffers);
        EXPECT_EQ(mesh.vertexCount(), c.positions->size() / 3);
        clearFrame();
        mesh.draw(c.primitive);
        glGenBuffersARB = gen;
        glNormal3f(0, 0, 1);
        EXPECT_TRUE(frame() == reference) << "the picture differs from immediate mode's";
        // Only the arrays it was asked for: without coordinates the checker does not show.
        if (!c.normals.empty()) {
            clearFrame();
            mesh.draw(c.primitive, true, false);
            EXPECT_FALSE(frame() == reference);
        }
        // It leaves no array on and no buffer bound.
        GLint bound = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &bound);
        EXPECT_EQ(bound, 0);
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY) || glIsEnabled(GL_NORMAL_ARRAY) ||
                     glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
}

TEST_F(MeshBufferTest, UpdateRefillsTheSameNamesAndReleaseFreesThem) {
    MeshBuffer mesh;
    ASSERT_TRUE(mesh.make(kPositions, kNormals, kTexCoords));
    const GLuint names[3] = {mesh.name(MeshBuffer::POSITIONS), mesh.name(MeshBuffer::NORMALS),
                             mesh.name(MeshBuffer::TEXCOORDS)};
    for (GLuint n : names) EXPECT_TRUE(glIsBufferARB(n)) << n;

    // Moved 150 pixels to the right: the left edge is dark, the right one drawn.
    std::vector<float> moved = kPositions;
    for (size_t i = 0; i < moved.size(); i += 3) moved[i] += 150;
    EXPECT_TRUE(mesh.update(moved, kNormals, kTexCoords));
    EXPECT_EQ(mesh.name(MeshBuffer::POSITIONS), names[0]);
    clearFrame();
    mesh.draw(MeshBuffer::TRIANGLES);
    glNormal3f(0, 0, 1);
    EXPECT_FALSE(lit(250, 300));
    EXPECT_TRUE(lit(560, 300));

    // An array whose length does not fit the vertex count is left out.
    EXPECT_TRUE(mesh.update(moved, std::vector<float>(kNormals.begin(), kNormals.end() - 3), {}));
    EXPECT_FALSE(mesh.has(MeshBuffer::NORMALS));
    EXPECT_FALSE(mesh.has(MeshBuffer::TEXCOORDS));
    EXPECT_FALSE(glIsBufferARB(names[1]));
    EXPECT_FALSE(glIsBufferARB(names[2]));

    mesh.release();
    EXPECT_TRUE(mesh.empty());
    EXPECT_EQ(mesh.name(MeshBuffer::POSITIONS), 0u);
    EXPECT_FALSE(glIsBufferARB(names[0]));
    clearFrame();
    mesh.draw(MeshBuffer::TRIANGLES);
    EXPECT_FALSE(lit(560, 300)) << "a released mesh still draws";
    EXPECT_FALSE(mesh.make({}, {}, {})) << "nothing to draw";
}

TEST_F(MeshBufferTest, AMoveHandsTheNamesOverAndDestructionFreesThem) {
    GLuint name = 0;
    {
        MeshBuffer first;
        ASSERT_TRUE(first.make(kPositions));
        name = first.name(MeshBuffer::POSITIONS);
        std::vector<MeshBuffer> owners;
        owners.push_back(std::move(first));
        EXPECT_TRUE(first.empty());
        EXPECT_EQ(first.name(MeshBuffer::POSITIONS), 0u);
        owners.emplace_back();   // the vector moves its elements as it grows
        EXPECT_EQ(owners[0].name(MeshBuffer::POSITIONS), name);
        EXPECT_TRUE(glIsBufferARB(name)) << "a moved-from mesh freed what it gave away";
    }
    EXPECT_FALSE(glIsBufferARB(name));
}

}  // namespace
