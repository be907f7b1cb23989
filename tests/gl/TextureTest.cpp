/*
 * Checks how CTexture draws: placement, scale, colour, regions and rotation, odd sizes, and a
 * missing file. It also covers the texture manager's registry and reload, the parameters each
 * image loader sets, and CTexture::Run, which keeps the texture shader bound across draws. The
 * fixture enters 2D drawing on a cleared frame, and its SpriteTestFiles gives each test a scratch
 * directory for the PNGs. writeQuarters and near supply the pictures and the tolerant colour
 * checks the tests read back through readPixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "core/CUtils.h"
#include "image/PngWriter.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "render/CTGA.h"
#include "render/CTGALoader.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/CTextureManager.h"
#include "render/bmp.h"
#include "render/pcx.h"
#include "render/GLState.h"

namespace {

// A picture in four coloured quarters: red top-left, green top-right, blue
// bottom-left, white bottom-right.
std::string writeQuarters(const std::string& dir, const std::string& name, int size) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // size / 2 splits an even size exactly; for size 4, rows and columns 0 and 1 are the
            // top and left halves.
            const bool top = y < size / 2, left = x < size / 2;
            uint8_t r = 255, g = 255, b = 255;
            if (top && left) g = b = 0;
            else if (top) r = b = 0;
            else if (left) r = g = 0;
            // Alpha is always 255, so every picture is opaque and blending cannot change a
            // read-back colour.
            pixels.insert(pixels.end(), {r, g, b, 255});
        }
    }
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(PngWriter::write(path, size, size, 4, pixels));
    return path;
}

bool near(const std::array<int, 4>& p, int r, int g, int b) {
    // Allows 2 per channel for filtering and rounding, and ignores alpha.
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

class TextureTest : public testing::Test {
protected:
    void SetUp() override {
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        graphicsCore->begin2D();
        MatrixStack::identity();
        glDisable(GL_SCISSOR_TEST);
        clearFrame();
    }
    void TearDown() override {
        graphicsCore->end2D();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }
    SpriteTestFiles files;
};

TEST_F(TextureTest, DrawsUprightWithItsTopLeftCornerAtThePosition) {
    CTexture texture(writeQuarters(files.dir, "q.png", 4));
    ASSERT_NE(texture.id, 0u);
    EXPECT_EQ(texture.getWidth(), 4.0f);
    // 4 texels at scale 8 give 32 pixels, covering 10..41. Each quarter is 16 wide, so 18 is in
    // the first quarter and 34 in the second. Blue at (18, 34) shows that y grows downward from
    // the top-left corner.
    texture.draw(10, 10, 8, 0, 1, 1, 1, 1);  // 32 x 32 on screen
    EXPECT_TRUE(near(readPixel(18, 18), 255, 0, 0));
    EXPECT_TRUE(near(readPixel(34, 18), 0, 255, 0));
    EXPECT_TRUE(near(readPixel(18, 34), 0, 0, 255));
    EXPECT_TRUE(near(readPixel(34, 34), 255, 255, 255));
    // (9, 9) and (43, 43) lie just outside the 10..41 square on either side.
    EXPECT_TRUE(near(readPixel(9, 9), 0, 0, 0));
    EXPECT_TRUE(near(readPixel(43, 43), 0, 0, 0));
    // The draw leaves white as the current colour and no program bound.
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 1.0f);
    EXPECT_EQ(color[2], 1.0f);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}

TEST_F(TextureTest, ColourMultipliesAndTheFieldFormUsesItsOwnPlaceAndAlpha) {
    CTexture texture(writeQuarters(files.dir, "q.png", 4), 1.0f);
    texture.draw(CVector2(0, 0), 8, 0, 0.5f, 1, 1, 1);
    // (24, 24) falls in the white quarter of the 32 x 32 quad at the origin; a red factor of 0.5
    // turns 255 into about 128.
    EXPECT_TRUE(near(readPixel(24, 24), 128, 255, 255));
    texture.x = 100;
    texture.y = 50;
    texture.setWidth(64);
    texture.setHeight(64);
    texture.draw();
    // Drawn at its own place, at the changed size.
    EXPECT_TRUE(near(readPixel(116, 66), 255, 0, 0));
    // (148, 98) falls in the white quarter, x 132..163 and y 82..113; (166, 116) lies past both
    // edges.
    EXPECT_TRUE(near(readPixel(148, 98), 255, 255, 255));
    EXPECT_TRUE(near(readPixel(166, 116), 0, 0, 0));
}

TEST_F(TextureTest, RegionShowsThePartItNames) {
    CTexture texture(writeQuarters(files.dir, "q64.png", 64));
    // The bottom-right quarter of a 64 x 64 picture, as a 32 x 32 quad.
    texture.drawRegion(200, 200, TextureRegion{0.5f, 1, 0, 0.5f}, 1, 0, 1, 1, 1, 1);
    // The 32 x 32 quad at (200, 200) covers 200..231, so 233 is outside it on either axis.
    EXPECT_TRUE(near(readPixel(201, 201), 255, 255, 255));
    EXPECT_TRUE(near(readPixel(230, 230), 255, 255, 255));
    EXPECT_TRUE(near(readPixel(233, 216), 0, 0, 0));
    EXPECT_TRUE(near(readPixel(216, 233), 0, 0, 0));
    // The top half, full width: red over green, 64 x 32.
    texture.drawRegion(CVector2(300, 200), TextureRegion{1, 1, 0.5f, 0}, 1, 0, 1, 1, 1, 1);
    // The 64 x 32 quad at (300, 200) is red for x 300..331 and green from 332 on; y 235 is below
    // its last row, 231.
    EXPECT_TRUE(near(readPixel(310, 210), 255, 0, 0));
    EXPECT_TRUE(near(readPixel(350, 210), 0, 255, 0));
    EXPECT_TRUE(near(readPixel(310, 235), 0, 0, 0));
}

TEST_F(TextureTest, RotationIsComposedOutsideThePositionTranslation) {
    CTexture texture(writeQuarters(files.dir, "q.png", 4));
    // A vertex v ends at R(v + position + d) - d, d the half size (2, 2): a
    // quarter turn moves the 4 x 4 quad from [0, 4) to x in [-8, -4), y in
    // [0, 4), and red (top-left) to its top-right corner.
    MatrixStack::identity();
    MatrixStack::translate(100, 100, 0);
    texture.draw(0, 0, 1, 90, 1, 1, 1, 1);
    // Resetting the modelview before reading matters only for the next draw; readPixel reads
    // window pixels.
    MatrixStack::identity();
    int lit = 0;
    for (int y = 96; y < 108; ++y)
        for (int x = 88; x < 108; ++x) {
            const auto p = readPixel(x, y);
            const bool inside = x >= 92 && x < 96 && y >= 100 && y < 104;
            // Any lit pixel in the scan window must fall inside the rotated quad, and exactly 16
            // must be lit, one per texel.
            if (p[0] + p[1] + p[2] > 0) {
                ++lit;
                EXPECT_TRUE(inside) << x << "," << y;
            }
        }
    EXPECT_EQ(lit, 16);
    // The texel that was top-left (red) ends at the quad's top-right (95, 100), and white
    // (bottom-right) at its bottom-left (92, 103).
    EXPECT_TRUE(near(readPixel(95, 100), 255, 0, 0));
    EXPECT_TRUE(near(readPixel(92, 103), 255, 255, 255));
    // Angle 0 or -0: no rotation at all.
    clearFrame();
    MatrixStack::translate(100, 100, 0);
    // Negative zero must also draw unrotated, with red back at the position itself.
    texture.draw(0, 0, 1, -0.0f, 1, 1, 1, 1);
    MatrixStack::identity();
    EXPECT_TRUE(near(readPixel(100, 100), 255, 0, 0));
}

TEST_F(TextureTest, OddSizedPicturesAreDrawnPixelForPixel) {
    // 7 x 3, each column its own grey: a rescale to a power of two would blend them.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) pixels.insert(pixels.end(), {uint8_t(x * 40), uint8_t(x * 40), uint8_t(x * 40)});
    const std::string path = files.dir + "/odd.png";
    ASSERT_TRUE(PngWriter::write(path, 7, 3, 3, pixels));
    CTexture texture(path);
    ASSERT_EQ(texture.getWidth(), 7.0f);
    texture.draw(50, 60, 1, 0, 1, 1, 1, 1);
    // Row 61 is the middle of the three drawn rows 60..62. Column x must keep its own grey x * 40
    // within 1: for example, column 6 must stay at 240, not a blend with its neighbour.
    for (int x = 0; x < 7; ++x) EXPECT_NEAR(readPixel(50 + x, 61)[0], x * 40, 1) << "column " << x;
}

TEST_F(TextureTest, MissingFileLeavesAnEmptyTextureThatStillDraws) {
    testing::internal::CaptureStdout();
    CTexture texture(files.dir + "/none.png");
    const std::string out = testing::internal::GetCapturedStdout();
    // The exact text checks both the loading line and the failure line for the same path.
    EXPECT_EQ(out, "\nLoading Texture: " + files.dir + "/none.png\nFailed to load the image: " + files.dir +
                       "/none.png\n");
    EXPECT_EQ(texture.id, 0u);
    // A failed load leaves the file name empty, as well as the id 0.
    EXPECT_TRUE(texture.fileName.empty());
    // Each form of draw on the empty texture must go through without a picture.
    texture.draw(0, 0, 1, 0, 1, 1, 1, 1);
    texture.drawRegion(0, 0, TextureRegion{1, 1, 0, 0}, 2, 45, 1, 1, 1, 1);
    texture.draw();
}

TEST_F(TextureTest, ManagerRegistersByNameAndReloads) {
    const std::string path = writeQuarters(files.dir, "q.png", 4);
    const int before = textureManager->getTextureCount();
    CTexture a(path), b(path);
    // Each construction loads its own GL name, even for the same path, and registers itself with
    // the manager, hence two more.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(textureManager->getTextureCount(), before + 2);
    textureManager->addTexture(&a);
    // Adding an already registered texture does not count it twice.
    EXPECT_EQ(textureManager->getTextureCount(), before + 2);
    CTexture empty;
    textureManager->addTexture(&empty);  // id 0, not loaded from a file
    const GLuint oldA = a.id;
    testing::internal::CaptureStdout();
    textureManager->reloadAll();
    testing::internal::GetCapturedStdout();
    // reloadAll gives a loaded texture a new name, but leaves the empty one at 0 and still counts
    // it.
    EXPECT_NE(a.id, oldA);
    EXPECT_EQ(empty.id, 0u);
    EXPECT_EQ(textureManager->getTextureCount(), before + 3);
}

// Two copies of one opaque picture side by side, at a place and scale that
// put no pixel centre on a texel centre: the join and the edges must be as
// opaque as the middle (no blending with a transparent border colour).
TEST_F(TextureTest, AdjacentTilesShowNoSeam) {
    SpriteTestFiles tiles;
    const std::string base = tiles.frame("tile", 1, 8, 8, {255, 255, 255});
    CTexture texture(base + "1.png");
    ASSERT_NE(texture.id, 0u);
    const float left = 20.25f, scale = 2.5f;
    // Each tile is 8 * 2.5 = 20 pixels wide, so the second one starts at 40.25 and the pair spans
    // 20.25..60.25 by 30.25..50.25.
    for (int i = 0; i < 2; ++i) texture.draw(left + i * 8 * scale, 30.25f, scale, 0, 1, 1, 1, 1);
    const auto row = readRow(40);
    // The loop bound is 20 + 40 - 1 = 59, so x runs from 21 to 58. This covers the join at 40.25
    // and leaves out the partly covered edge pixels 20 and 60.
    for (int x = 21; x < 20 + 2 * 8 * scale - 1; ++x)
        EXPECT_TRUE(near(row[x], 255, 255, 255)) << "x " << x << ": " << row[x][0];
}

TEST_F(TextureTest, ReloadFreesTheNameItReplaces) {
    CTexture texture(writeQuarters(files.dir, "q.png", 4));
    const GLuint old = texture.id;
    ASSERT_TRUE(glIsTexture(old));
    testing::internal::CaptureStdout();
    texture.reload();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(texture.id, old);
    EXPECT_TRUE(glIsTexture(texture.id));
    // reload must delete the name it replaces, not just take a new one.
    EXPECT_FALSE(glIsTexture(old));
}

// Every way of making a texture keeps its own filters, wrap modes and the
// unpack alignment it leaves behind.
TEST_F(TextureTest, EachLoaderMakesItsKindOfTexture) {
    const std::string png = writeQuarters(files.dir, "q.png", 4);
    for (const char* format : {"BMP3:q.bmp", "PCX:q.pcx", "TGA:q.tga"}) {
        // alpha off gives each format three-channel data from the opaque quarters picture.
        const std::string command = "convert " + png + " -alpha off " + format;
        ASSERT_EQ(std::system(("cd " + files.dir + " && " + command + " 2>/dev/null").c_str()), 0)
            << command << " failed: ImageMagick's convert is missing (scripts/deps.sh installs it)";
    }
    const std::string bmpFile = files.dir + "/q.bmp", pcxFile = files.dir + "/q.pcx", tgaFile = files.dir + "/q.tga";
    CTexture texture;
    CTGALoader loader;
    CTGA tga;
    const struct {
        const char* site;
        std::function<GLuint()> make;
        GLint minFilter, wrap, alignmentAfter;
    } cases[] = {
        {"CTexture", [&] { texture.loadTexture(png); return texture.id; }, GL_LINEAR, GL_CLAMP_TO_EDGE, 4},
        {"loadTexture", [&] { return utils->loadTexture(png); }, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, 4},
        {"loadBMPTexture", [&] { return utils->loadBMPTexture(bmpFile); }, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, 4},
        {"bmp", [&] { return bmp::texture(bmpFile); }, GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT, 4},
        {"pcx", [&] { return pcx::texture(pcxFile); }, GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT, 4},
        {"CTGALoader", [&] { loader.loadTGA(tgaFile); return loader.texID; }, GL_LINEAR, GL_REPEAT, 2},
        {"CTGA", [&] { tga.load(tgaFile); return tga.texID; }, GL_LINEAR, GL_REPEAT, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        // Before each case the unpack alignment is set to 2 behind GLState, then resynchronised.
        // An expected alignmentAfter of 4 therefore means that loader set it, and 2 means it left
        // it alone.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        GLState::resynchronise();
        testing::internal::CaptureStdout();
        const GLuint id = c.make();
        testing::internal::GetCapturedStdout();
        ASSERT_NE(id, 0u);
        GLint bound = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0, alignment = 0, width = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // Each loader leaves its new texture bound, so the parameter queries below read that
        // texture.
        EXPECT_EQ(static_cast<GLuint>(bound), id);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(minFilter, c.minFilter);
        EXPECT_EQ(magFilter, GL_LINEAR);
        EXPECT_EQ(wrapS, c.wrap);
        EXPECT_EQ(wrapT, c.wrap);
        // A width of 4 shows the level-0 image kept the picture's own size.
        EXPECT_EQ(width, 4);
        EXPECT_EQ(alignment, c.alignmentAfter);
        // The CTexture's name stays with the object that owns it; every other name is deleted
        // here.
        if (id != texture.id) glDeleteTextures(1, &id);
    }
    // Puts back GL's default unpack alignment for the tests that follow.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}


// Queries the ARB program object that is current, 0 when none is bound.
GLhandleARB boundProgram() { return glGetHandleARB(GL_PROGRAM_OBJECT_ARB); }

// Inside a run the draws keep the texture shader bound from one to the
// next; the pictures are those of the same draws outside a run, and the run
// puts back the program it found.
TEST_F(TextureTest, DrawsInARunKeepTheShaderBoundAndDrawTheSamePicture) {
    CTexture quarters(writeQuarters(files.dir, "q.png", 4));
    CTexture big(writeQuarters(files.dir, "q64.png", 64), 0.5f);
    testing::internal::CaptureStdout();
    CTexture missing(files.dir + "/none.png");
    testing::internal::GetCapturedStdout();
    // A texture without a picture has no shader: its quad must come out as
    // outside a run (untextured, white), not through the texture shader.
    missing.setWidth(16);
    missing.setHeight(16);
    ASSERT_TRUE(quarters.shader && *quarters.shader);
    const GLhandleARB textureShader = (*quarters.shader)->getProgram();
    auto drawAll = [&] {
        // drawAll mixes both draw forms, a region with a scale of 2 and a 30-degree angle, the
        // field form, and the texture that failed to load.
        quarters.draw(10, 10, 8, 0, 1, 0.5f, 1, 1);
        missing.draw(60, 10, 1, 0, 1, 1, 1, 1);
        big.drawRegion(100, 10, TextureRegion{0.5f, 1, 0, 0.5f}, 2, 30, 1, 1, 1, 1);
        missing.drawRegion(CVector2(60, 40), TextureRegion{1, 1, 0, 0}, 1, 0, 0, 0, 1, 1);
        big.x = 200;
        big.y = 100;
        big.draw();
        quarters.draw(CVector2(300, 10), 4, 0, 1, 1, 1, 0.5f);
    };

    drawAll();
    // The whole frame, drawn outside any run, is the reference the run's picture must match byte
    // for byte.
    const std::vector<uint8_t> alone = readFrameRgba();
    EXPECT_EQ(boundProgram(), 0u);
    // The missing texture's 16 x 16 quads at (60, 10) and (60, 40) cover (68, 18) and (68, 48),
    // and come out white.
    EXPECT_TRUE(near(readPixel(68, 18), 255, 255, 255));
    EXPECT_TRUE(near(readPixel(68, 48), 255, 255, 255));

    clearFrame();
    {
        CTexture::Run run;
        drawAll();
        // Inside the run the texture shader stays bound after the last draw, and GLState's record
        // agrees with GL.
        EXPECT_EQ(boundProgram(), textureShader);
        EXPECT_EQ(GLState::program(), textureShader);
        GLfloat color[4];
        glGetFloatv(GL_CURRENT_COLOR, color);
        EXPECT_EQ(color[0], 1.0f);
        EXPECT_EQ(color[1], 1.0f);
        EXPECT_EQ(color[2], 1.0f);
    }
    // Ending the run rebinds the program it found, 0 here, in both GL and GLState.
    EXPECT_EQ(boundProgram(), 0u);
    EXPECT_EQ(GLState::program(), 0u);
    EXPECT_TRUE(readFrameRgba() == alone) << "a run changed the picture";
}

// A run ends with the program it began with, nested runs included, and a
// draw after the run ends unbinds again.
TEST_F(TextureTest, RunPutsBackTheProgramItFound) {
    CTexture quarters(writeQuarters(files.dir, "q.png", 4));
    ASSERT_TRUE(quarters.shader && *quarters.shader);
    const GLhandleARB textureShader = (*quarters.shader)->getProgram();
    CShader** other = shaderManager->getShader(SHADER_COLOR_WITH_TEXTURE);
    ASSERT_TRUE(other && *other);
    const GLhandleARB otherProgram = (*other)->getProgram();
    ASSERT_NE(otherProgram, textureShader);
    // The state is set through GLState, so its record knows otherProgram is current before the
    // runs begin.
    GLState(GLState::KEEP).useProgram(otherProgram);
    {
        CTexture::Run outer;
        EXPECT_EQ(CTexture::Run::innermost(), &outer);
        quarters.draw(0, 0, 1, 0, 1, 1, 1, 1);
        {
            CTexture::Run inner;
            EXPECT_EQ(CTexture::Run::innermost(), &inner);
            quarters.draw(10, 0, 1, 0, 1, 1, 1, 1);
        }
        EXPECT_EQ(CTexture::Run::innermost(), &outer);
        // The inner run put back the texture shader it found, not otherProgram.
        EXPECT_EQ(boundProgram(), textureShader);
    }
    EXPECT_EQ(CTexture::Run::innermost(), nullptr);
    // Only the outermost run restores the program bound before any run.
    EXPECT_EQ(boundProgram(), otherProgram);
    EXPECT_EQ(GLState::program(), otherProgram);
    quarters.draw(20, 0, 1, 0, 1, 1, 1, 1);
    // Outside a run a draw unbinds its shader afterwards, leaving 0 rather than otherProgram.
    EXPECT_EQ(boundProgram(), 0u);
    EXPECT_EQ(GLState::program(), 0u);
}

}
