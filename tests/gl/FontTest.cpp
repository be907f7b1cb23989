/*
 * Checks the bitmap font against a generated glyph sheet whose top half is solid red and bottom
 * half solid green, so every glyph prints as a filled square whose colour shows which half was
 * sampled. The suite writes and loads the sheet once and keeps the resulting font in a static.
 * Each test clears the frame, prints, and measures the lit pixels with inkIn. Some tests set
 * OpenGL state by hand before printing and check that print leaves it as found. The FontManager
 * tests cover font numbering, the fallback for out-of-range numbers and a sheet that cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"

namespace {

// A 256 x 256 glyph sheet whose every cell is solid: red in the top half
// (set 0), green in the bottom half (set 1). Stored bottom-up, as TGA files are.
std::string writeSolidSheet(const std::string& dir) {
    const std::string path = dir + "/solid.tga";
    std::ofstream out(path, std::ios::binary);
    // The fixed 18-byte TGA header; the pixel rows follow it directly, 256 rows of 256 pixels at
    // four bytes each.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 32, 8};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int fileRow = 0; fileRow < 256; ++fileRow) {
        // Rows are stored bottom-up, so file rows 128 to 255 are the picture's top half, the red
        // one that set 0 uses.
        const bool pictureTop = fileRow >= 128;
        for (int x = 0; x < 256; ++x) {
            // Bytes go in blue, green, red, alpha order: the top half gets red 255 and the bottom
            // half green 255, both fully opaque.
            const unsigned char bgra[4] = {0, static_cast<unsigned char>(pictureTop ? 0 : 255),
                                           static_cast<unsigned char>(pictureTop ? 255 : 0), 255};
            out.write(reinterpret_cast<const char*>(bgra), 4);
        }
    }
    return path;
}

// Bounding box of the lit pixels in window coordinates, with -1 meaning nothing was lit, plus
// counts of strongly red and strongly green pixels.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    int red = 0, green = 0;
};

// Scans the half-open box x0..x1, y0..y1 from its top row down. A pixel counts as ink when its
// three channels sum to 100 or more, so the black clear colour never does. top is set once, by the
// first lit row, and bottom moves down to each later lit row.
Ink inkIn(int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        const auto row = readRow(y);
        for (int x = x0; x < x1; ++x) {
            const auto& p = row[x];
            if (p[0] + p[1] + p[2] < 100) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            // The colour counts use a stricter threshold of 200 on a single channel, so a dim or
            // mixed edge pixel widens the box without counting as either colour.
            if (p[0] > 200) ++ink.red;
            if (p[1] > 200) ++ink.green;
        }
    }
    return ink;
}

class FontTest : public testing::Test {
protected:
    // Loads the sheet once for the whole suite and captures stdout to match the exact log line. It
    // then takes the font numbered by the count, which the FontManager test shows is the last one.
    static void SetUpTestSuite() {
        files = new SpriteTestFiles;
        testing::internal::CaptureStdout();
        fontManager->loadFont(writeSolidSheet(files->dir));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading Font: " + files->dir + "/solid.tga\n");
        font = fontManager->getFont(static_cast<unsigned>(fontManager->getFontCount()));
    }
    static void TearDownTestSuite() { delete files; }
    // Each test starts from a black frame with depth testing off, so the depth buffer plays no
    // part in which pixels get lit.
    void SetUp() override {
        clearFrame();
        glDisable(GL_DEPTH_TEST);
    }
    static SpriteTestFiles* files;
    static CFont* font;
};
SpriteTestFiles* FontTest::files = nullptr;
CFont* FontTest::font = nullptr;

TEST_F(FontTest, GlyphsAre16SquareAtAPitchOf12) {
    // At scale 1, A prints from x 100 and B one 12-pixel pitch later, at 112. B's 16 columns end
    // at 127, the expected right edge.
    font->print(100, 50, 0, 1, 1, 1, 1, 1, 1, "AB");
    const Ink ink = inkIn(80, 30, 200, 100);
    EXPECT_EQ(ink.left, 100);
    EXPECT_EQ(ink.right, 100 + 12 + 16 - 1);
    EXPECT_EQ(ink.top, 50);
    EXPECT_EQ(ink.bottom, 50 + 16 - 1);
    EXPECT_GT(ink.red, 0);
    // Set 0 samples only the red half of the sheet, so no pixel may be green.
    EXPECT_EQ(ink.green, 0);
}

TEST_F(FontTest, ScaleStretchesGlyphsAndPitch) {
    font->print(100, 50, 0, 1, 1, 1, 1, 1.2f, 1.2f, "AB");
    const Ink ink = inkIn(80, 30, 220, 120);
    // 14.4 pixels per character, 19.2 pixels high.
    EXPECT_NEAR(ink.right - ink.left + 1, 14.4 + 19.2, 1.0);
    EXPECT_NEAR(ink.bottom - ink.top + 1, 19.2, 1.0);
}

TEST_F(FontTest, SetsPickTheHalfAndTheBoldPass) {
    struct Case {
        unsigned char set;
        bool green;
        int width;
    };
    // Going by the expected values, odd sets draw from the green half and sets 2 and up draw one
    // pixel wider, which is the bold pass. Set 5 checks that both rules still hold above 3.
    const Case cases[] = {{0, false, 16}, {1, true, 16}, {2, false, 17}, {3, true, 17}, {5, true, 17}};
    for (const Case& c : cases) {
        // The frame is cleared for each case, because the fixture's SetUp runs only once for the
        // whole loop.
        clearFrame();
        font->print(300, 200, c.set, 1, 1, 1, 1, 1, 1, "A");
        const Ink ink = inkIn(280, 180, 340, 240);
        // The set number is streamed so that a failure names its case.
        EXPECT_EQ(ink.right - ink.left + 1, c.width) << int(c.set);
        EXPECT_EQ(ink.green > 0, c.green) << int(c.set);
        EXPECT_EQ(ink.red > 0, !c.green) << int(c.set);
    }
}

TEST_F(FontTest, CodesOutsideTheSetDrawNothingAndKeepThePen) {
    // The length-taking constructor keeps the control byte as one character. A still starts at 100
    // and ends at 115, so the byte below the set drew nothing and did not move the pen.
    font->print(100, 50, 0, 1, 1, 1, 1, 1, 1, std::string("\x01", 1) + "A");
    const Ink ink = inkIn(80, 30, 200, 100);
    EXPECT_EQ(ink.left, 100);
    EXPECT_EQ(ink.right, 115);
}

TEST_F(FontTest, PrintKeepsTheStateItFound) {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_LIGHTING);
    glBlendFunc(GL_ONE, GL_ZERO);
    MatrixStack::mode(MatrixStack::PROJECTION);
    // Set behind the engine's back, as an application's own OpenGL would.
    GLState::resynchronise();
    // This is the short overload, taking only position, set and text.
    EXPECT_TRUE(font->print(10, 10, 0, "x"));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLint mode = 0, src = 0, dst = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(mode, GL_PROJECTION);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ZERO);
    // Puts back the defaults that the other tests expect.
    MatrixStack::mode(MatrixStack::MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Empty text: nothing drawn, true.
    clearFrame();
    EXPECT_TRUE(font->print(10, 10, 0, ""));
    // left stays -1 only when no pixel in the box was lit.
    EXPECT_EQ(inkIn(0, 0, 60, 60).left, -1);
}

TEST_F(FontTest, PrintPutsBackWhatItSwitchesAndLeavesNoTextureNorProgram) {
    // The opposite of the state above: what print switches off it must
    // switch on again, and what it switches on it must switch off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    // Set 2 is used here; the set test shows it draws the bold pass.
    EXPECT_TRUE(font->print(10, 10, 2, "x"));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // print does not rebind the texture that was bound before it. It leaves zero bound and no
    // program in use.
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    glDeleteTextures(1, &other);
    // Returns to the state the other tests start from.
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(FontTest, SetColorTakesTheRecordAsRedBlueGreenAlpha) {
    // Set 0 glyphs are red and set 1 glyphs green on the sheet, so a print
    // shows the font's red on set 0 and its green on set 1.
    struct Case {
        const char* what;
        bool record;
        float c0, c1, c2, c3;
        int red, green;  // ink expected in sets 0 and 1
    };
    // The component order follows the case names: a record is read as red, blue, green, alpha, and
    // the float overload as red, green, blue, alpha. The transparent record has alpha 0 and leaves
    // both glyphs unlit.
    const Case cases[] = {
        {"record, green from the third", true, 1, 0, 1, 1, 255, 255},
        {"record, blue from the second", true, 0, 1, 0, 1, 0, 0},
        {"record, transparent", true, 1, 1, 1, 0, 0, 0},
        {"floats, green from the second", false, 0, 1, 0, 1, 0, 255},
        {"floats, blue from the third", false, 1, 0, 1, 1, 255, 0},
    };
    for (const Case& c : cases) {
        if (c.record) font->setColor(Color4f(c.c0, c.c1, c.c2, c.c3));
        else font->setColor(c.c0, c.c1, c.c2, c.c3);
        clearFrame();
        font->print(100, 50, 0, "A");
        font->print(300, 50, 1, "A");
        EXPECT_EQ(inkIn(90, 40, 130, 80).red > 0, c.red > 0) << c.what;
        EXPECT_EQ(inkIn(290, 40, 330, 80).green > 0, c.green > 0) << c.what;
        // Pixel (104, 58) lies inside the set 0 glyph printed at (100, 50), and (304, 58) inside
        // the set 1 glyph. Each must read 255 or 0 as the case expects, within 2.
        EXPECT_NEAR(readPixel(104, 58)[0], c.red, 2) << c.what;
        EXPECT_NEAR(readPixel(304, 58)[1], c.green, 2) << c.what;
    }
    // Resets the colour to white so the suite's later prints are not tinted by these cases.
    font->setColor(1, 1, 1, 1);
}

TEST(FontManager, NumbersFromOneAndFallsBackToTheLast) {
    // Fonts are numbered from 1 up to the count.
    const unsigned count = static_cast<unsigned>(fontManager->getFontCount());
    ASSERT_GE(count, 1u);
    CFont* last = fontManager->getFont(count);
    // Number 0, and any number past the count, both return the last font.
    EXPECT_EQ(fontManager->getFont(0), last);
    EXPECT_EQ(fontManager->getFont(count + 1), last);
    EXPECT_NE(fontManager->getFont(1), nullptr);
    // The engine's default font is font 1 and has a real texture.
    EXPECT_NE(fontManager->getFont(1)->getTextureId(), 0u);
}

TEST(FontManager, MissingSheetKeepsTheWindowAndDrawsNothingHarmful) {
    testing::internal::CaptureStdout();
    // A missing file must log both the attempt and the open failure, and must still leave a font
    // that can print.
    fontManager->loadFont("/nonexistent/font.tga");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Loading Font: /nonexistent/font.tga\n"), std::string::npos);
    EXPECT_NE(out.find("Could not open texture file: /nonexistent/font.tga"), std::string::npos);
    // Through the number-0 fallback, print is tried on the last font the manager holds.
    CFont* broken = fontManager->getFont(0);
    EXPECT_TRUE(broken->print(10, 10, 0, "still fine"));
    // The failed load must not take the window or its video surface down.
    EXPECT_TRUE(graphicsCore->isVideoReady());
    EXPECT_NE(SDL_GetVideoSurface(), nullptr);
}

}
