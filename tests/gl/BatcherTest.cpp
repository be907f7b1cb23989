// The batcher's buffered path (quads as indexed triangles, outlined polygons
// as lines, the way a backend without immediate mode or polygon modes draws)
// gives the picture of OpenGL's own quads and polygon mode.
#include <gtest/gtest.h>

#include <vector>

#include "GlTestSupport.h"
#include "render/Batcher.h"
#include "render/MatrixStack.h"
#include "render/TextureFactory.h"
#include "image/DecodedImage.h"

namespace {

// A scene of every kind the engine draws: coloured and textured quads, a
// fan, lines and points.
void drawScene(GLuint texture) {
    // Program 0 selects the fixed-function pipeline, so both backends draw with the same state.
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    // With smooth shading, per-vertex colours blend across each face, and the buffered path must
    // reproduce those gradients exactly.
    glShadeModel(GL_SMOOTH);
    Batcher::begin(Batcher::QUADS);
    Batcher::color(1, 0, 0); Batcher::vertex(10, 10);
    Batcher::color(0, 1, 0); Batcher::vertex(200, 30);
    Batcher::color(0, 0, 1); Batcher::vertex(220, 220);
    Batcher::color(1, 1, 0); Batcher::vertex(20, 180);
    // This second quad gets no colour calls, so all four of its vertices take the last colour
    // given, yellow (1, 1, 0).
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
    // White leaves the texture's own colours unchanged under OpenGL's default modulate
    // environment.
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
    // Byte colours: 255, 128 and 0 give orange, exercising the byte-to-float path in both
    // backends.
    Batcher::colorBytes(255, 128, 0);
    Batcher::vertex(550, 100); Batcher::vertex(620, 100); Batcher::vertex(600, 160); Batcher::vertex(540, 170);
    Batcher::end();
    // A line loop of three vertices closes back to the first, which draws a triangle outline.
    Batcher::begin(Batcher::LINE_LOOP);
    Batcher::vertex(480, 300); Batcher::vertex(630, 300); Batcher::vertex(630, 460);
    Batcher::end();
    Batcher::begin(Batcher::POINTS);
    Batcher::color(1, 1, 1); Batcher::vertex(500, 400); Batcher::vertex(510, 410);
    Batcher::end();
    // The scene ends on white, which the colour check after the draws relies on.
    Batcher::color(1, 1, 1);
}

// Pixels whose colour differs by more than one step in a channel.
size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            // The bytes are promoted to int before subtracting, so a negative difference reaches
            // abs instead of wrapping. A tolerance of 1 allows rounding differences.
            if (std::abs(a[i + c] - b[i + c]) > 1) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// Counts pixels with any non-zero RGB channel; alpha is skipped by the stride of 4.
size_t litPixels(const std::vector<uint8_t>& frame) {
    size_t lit = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        if (frame[i] || frame[i + 1] || frame[i + 2]) ++lit;
    return lit;
}

// Window pixels, origin top left, nothing in the way of the drawing.
class BatcherTest : public testing::Test {
protected:
    const WindowProjection window;
    void SetUp() override {
        // With depth, blending and culling off, later primitives simply overwrite earlier ones,
        // and quads of either winding are drawn. This keeps both frames comparable pixel for
        // pixel.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }
    // Restores the default backend even if a test stops early, so later tests start in immediate
    // mode.
    void TearDown() override { Batcher::setBackend(Batcher::IMMEDIATE); }
    // The frame draw() makes with each backend: immediate, then buffered.
    template <typename Draw>
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> drawnBothWays(Draw draw) {
        Batcher::setBackend(Batcher::IMMEDIATE);
        clearFrame();
        draw();
        std::vector<uint8_t> immediate = readFrameRgba();
        // Each run starts from a cleared frame, so the buffered picture cannot inherit pixels from
        // the immediate one.
        Batcher::setBackend(Batcher::BUFFERED);
        clearFrame();
        draw();
        std::vector<uint8_t> buffered = readFrameRgba();
        Batcher::setBackend(Batcher::IMMEDIATE);
        return {immediate, buffered};
    }
};

TEST_F(BatcherTest, BufferedQuadsAndPrimitivesDrawTheImmediatePicture) {
    DecodedImage checker;
    checker.width = checker.height = 8;
    checker.channels = 4;
    checker.pixels.resize(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        // Alternates by the parity of column + row: i = 9 is column 1, row 1, sum 2, even, so red
        // 40 and green 215.
        const uint8_t v = ((i % 8) + (i / 8)) % 2 ? 255 : 40;
        checker.pixels[i * 4] = v;
        checker.pixels[i * 4 + 1] = static_cast<uint8_t>(255 - v);
        checker.pixels[i * 4 + 2] = 90;
        checker.pixels[i * 4 + 3] = 255;
    }
    const GLuint texture = makeTexture(checker, TextureParams{});
    const auto frames = drawnBothWays([texture] { drawScene(texture); });
    glDeleteTextures(1, &texture);
    // The lower bound proves the scene actually drew, so a blank frame on both paths cannot pass
    // the equality check.
    EXPECT_GT(litPixels(frames.first), 60000u);
    EXPECT_EQ(differingPixels(frames.first, frames.second), 0u)
        << "pixels where the buffered path differs from immediate mode";

    // After the primitive, OpenGL's current colour is the last one given.
    float current[4];
    // The scene's last colour call was white, so red must read 1 after the buffered draw as well.
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[0], 1);
}

// Outlines: OpenGL's polygon mode on the immediate path, the batcher's own
// lines on the buffered one, for every kind of polygon, slanted edges too.
TEST_F(BatcherTest, BufferedOutlinesDrawThePolygonModeLines) {
    const auto frames = drawnBothWays([] {
        glUseProgramObjectARB(0);
        glDisable(GL_TEXTURE_2D);
        // Outlines are switched on around the primitives and off again, which is checked after
        // both draws.
        Batcher::setOutlines(true);
        Batcher::color(1, 0.5f, 0);
        Batcher::begin(Batcher::QUADS);
        Batcher::vertex(20, 20); Batcher::vertex(120, 20); Batcher::vertex(120, 90); Batcher::vertex(20, 90);
        // A slanted quad, so the diagonal-free edges are tested off the pixel grid.
        Batcher::vertex(150, 30); Batcher::vertex(260, 10); Batcher::vertex(240, 120); Batcher::vertex(170, 100);
        Batcher::end();
        Batcher::begin(Batcher::TRIANGLES);
        Batcher::color(0, 1, 0); Batcher::vertex(300, 20);
        Batcher::color(0, 0, 1); Batcher::vertex(420, 60);
        Batcher::color(1, 1, 1); Batcher::vertex(330, 140);
        Batcher::end();
        Batcher::color(0.3f, 0.8f, 1);
        // Five strip vertices make three triangles, and their shared edges must match polygon
        // mode's lines.
        Batcher::begin(Batcher::TRIANGLE_STRIP);
        Batcher::vertex(20, 200); Batcher::vertex(40, 300); Batcher::vertex(110, 190);
        Batcher::vertex(130, 310); Batcher::vertex(200, 210);
        Batcher::end();
        Batcher::begin(Batcher::TRIANGLE_FAN);
        Batcher::vertex(400, 300); Batcher::vertex(500, 250); Batcher::vertex(520, 330);
        Batcher::vertex(460, 420); Batcher::vertex(370, 400);
        Batcher::end();
        Batcher::setOutlines(false);
        Batcher::color(1, 1, 1);
    });
    EXPECT_GT(litPixels(frames.first), 1500u);
    // The upper bound separates outlines from filled polygons, which would light far more pixels.
    EXPECT_LT(litPixels(frames.first), 5000u) << "outlines, not filled polygons";
    EXPECT_EQ(differingPixels(frames.first, frames.second), 0u)
        << "pixels where the buffered outlines differ from polygon-mode lines";
    GLint mode[2];
    // GL_POLYGON_MODE yields two values, front then back; the front value must be back to GL_FILL.
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_FALSE(Batcher::outlines());
}

// A primitive beyond what 16-bit indices reach goes out in several draws
// and loses nothing: a 300 x 300 block of one-pixel quads (90000 quads).
TEST_F(BatcherTest, BufferedPrimitivesPastSixteenBitIndicesDrawWhole) {
    const auto frames = drawnBothWays([] {
        glUseProgramObjectARB(0);
        glDisable(GL_TEXTURE_2D);
        // 90000 quads are 360000 vertices, more than 16-bit indices can address, so the buffered
        // path has to split the draw.
        Batcher::begin(Batcher::QUADS);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                Batcher::color(x / 300.0f, y / 300.0f, 0.5f);
                Batcher::vertex(x + 10.0f, y + 10.0f);
                Batcher::vertex(x + 11.0f, y + 10.0f);
                Batcher::vertex(x + 11.0f, y + 11.0f);
                Batcher::vertex(x + 10.0f, y + 11.0f);
            }
        Batcher::end();
        Batcher::color(1, 1, 1);
    });
    // Each quad covers exactly one pixel, so 90000 lit pixels means none was lost.
    EXPECT_EQ(litPixels(frames.first), 90000u);
    EXPECT_EQ(differingPixels(frames.first, frames.second), 0u);
}

TEST(Batcher, OutlineLinesCloseEachPolygonWithoutDiagonals) {
    using V = std::vector<uint32_t>;
    struct Case {
        Batcher::Primitive primitive;
        size_t vertices;
        V lines;
    };
    // A trailing partial polygon gets no lines: the ninth quad vertex and the seventh triangle
    // vertex are dropped. The strip's second triangle runs 2, 1, 3, which keeps the winding. A fan
    // of two vertices and the line and point types give no lines.
    const Case cases[] = {
        {Batcher::QUADS, 9, {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4}},
        {Batcher::TRIANGLES, 7, {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3}},
        {Batcher::TRIANGLE_STRIP, 4, {0, 1, 1, 2, 2, 0, 2, 1, 1, 3, 3, 2}},
        {Batcher::TRIANGLE_FAN, 4, {0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3, 0}},
        {Batcher::TRIANGLE_FAN, 2, {}},
        {Batcher::LINES, 4, {}},
        {Batcher::POINTS, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Batcher::outlineLines(c.primitive, c.vertices), c.lines) << c.primitive << " of " << c.vertices;
}

TEST(Batcher, QuadTrianglesKeepWindingAndOpenGLsDiagonal) {
    // Each quad a, b, c, d becomes triangles (a, b, c) and (a, c, d), splitting along the diagonal
    // from a to c.
    EXPECT_EQ(Batcher::quadTriangles(8), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Seven vertices hold one whole quad, which gives six indices; the leftover three vertices are
    // ignored.
    EXPECT_EQ(Batcher::quadTriangles(7).size(), 6u);
    EXPECT_TRUE(Batcher::quadTriangles(3).empty());
}

}
