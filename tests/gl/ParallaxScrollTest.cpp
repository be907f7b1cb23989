// Both scrollers drawn for real: tile placement, layer order, scrolling and
// the simple scroller's culling at the window edges, read back from the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "image/PngWriter.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "render/GLState.h"
#include "scene2d/CParallaxScroll.h"
#include "scene2d/CSimpleParallaxScroll.h"

namespace {

// A path that cannot exist, for tiles whose image fails to load.
const char* const kMissing = "/nonexistent/marten-tile.png";

// Writes a w × h RGBA PNG of one colour at full alpha; w × h × 4 bytes are reserved first so the
// inserts never reallocate.
bool writeSolidPng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    return PngWriter::write(path, w, h, 4, pixels);
}

// Allows 2 per channel for rounding in texturing and blending; alpha is not compared.
bool isColor(const std::array<int, 4>& p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

class ParallaxScrollGl : public testing::Test {
protected:
    // mkdtemp replaces the six X's in place with a unique name, so the suite gets its own folder;
    // the tiles are written once for all its tests.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/marten-parallax-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // 64 x 48 tiles in three colours, a 96-wide one and one wider than the window.
        ASSERT_TRUE(writeSolidPng(path("red"), 64, 48, 255, 0, 0));
        ASSERT_TRUE(writeSolidPng(path("green"), 64, 48, 0, 255, 0));
        ASSERT_TRUE(writeSolidPng(path("blue"), 64, 48, 0, 0, 255));
        ASSERT_TRUE(writeSolidPng(path("small"), 96, 48, 255, 0, 0));
        ASSERT_TRUE(writeSolidPng(path("wide"), 800, 48, 255, 0, 0));
    }
    // Removes the folder with every tile in it.
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string path(const std::string& name) { return dir + "/" + name + ".png"; }

    void SetUp() override {
        // Only the enable, colour and depth groups are saved; push2D sets the 2D projection, and
        // scissoring is turned off so the whole window can be read back.
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        clearFrame();
        graphicsCore->push2D();
        glDisable(GL_SCISSOR_TEST);
    }
    void TearDown() override {
        graphicsCore->end2D();
        glPopAttrib();
    }
    // Makes the next getFrameTime() return ms milliseconds; the shared fixed
    // clock only ever moves forward.
    void frame(uint32_t ms) {
        // The second updateFPS then measures only the ms added here: frame(50) makes the next
        // frame time 0.05 s.
        utils->updateFPS();  // catch up with whatever moved the clock before
        CTickSource::setTicks(CTickSource::getTicks() + ms);
        utils->updateFPS();
    }

    static std::string dir;
};

std::string ParallaxScrollGl::dir;

TEST_F(ParallaxScrollGl, SimpleScrollerLaysTilesOutLeftToRight) {
    ASSERT_TRUE(CTickSource::isFixed());
    CSimpleParallaxScroll scroll;
    scroll.addLayer2Tile(path("red"));
    scroll.addLayer2Tile(path("green"));
    scroll.addLayer2Tile(path("blue"));
    // Layer 2 steps by the full 64 pixels, so the third tile starts at 0 + 64 + 64 = 128.
    EXPECT_FLOAT_EQ(scroll.getTile(2, 2)->x, 128);
    scroll.draw();
    EXPECT_TRUE(isColor(readPixel(1, 24), 255, 0, 0));
    EXPECT_TRUE(isColor(readPixel(62, 47), 255, 0, 0));
    EXPECT_TRUE(isColor(readPixel(66, 1), 0, 255, 0));
    EXPECT_TRUE(isColor(readPixel(160, 24), 0, 0, 255));
    // The three 64-pixel tiles end at x 192 and the 48-pixel height ends at row 47, so x 193 and
    // row 49 stay black.
    EXPECT_TRUE(isColor(readPixel(193, 24), 0, 0, 0));
    EXPECT_TRUE(isColor(readPixel(100, 49), 0, 0, 0));

    // Layer 1 takes its width from the loaded image, less the 0.1 overlap.
    CSimpleParallaxScroll layered;
    layered.addLayer1Tile(path("red"));
    layered.addLayer1Tile(path("small"));
    layered.addLayer1Tile(path("red"));
    // The red tile's 64 less 0.1 gives 63.9 for the second tile; 63.9 plus the small tile's 96
    // less 0.1 gives 159.8 for the third.
    EXPECT_NEAR(layered.getTile(1, 1)->x, 63.9f, 1e-4);
    EXPECT_NEAR(layered.getTile(1, 2)->x, 159.8f, 1e-4);
}

// Inserted front to back, yet drawn layer 1 first: red at x 0, green at 24 and blue at 48, each 64
// × 48 at y 100, so x 36 is green over red and x 60 blue over both.
TEST_F(ParallaxScrollGl, LayersDrawBackToFrontWhateverTheInsertionOrder) {
    CParallaxScroll scroll;
    scroll.addLayer3Tile(path("blue"), 48, 100);
    scroll.addLayer2Tile(path("green"), 24, 100);
    scroll.addLayer1Tile(path("red"), 0, 100);
    scroll.draw();
    EXPECT_TRUE(isColor(readPixel(10, 120), 255, 0, 0));
    EXPECT_TRUE(isColor(readPixel(36, 120), 0, 255, 0));
    EXPECT_TRUE(isColor(readPixel(60, 120), 0, 0, 255));
    // Blue spans x 48 to 111 and y 100 to 147, so (110, 147) is its last row and x 114 lies beyond
    // its right edge.
    EXPECT_TRUE(isColor(readPixel(110, 147), 0, 0, 255));
    EXPECT_TRUE(isColor(readPixel(114, 120), 0, 0, 0));
    EXPECT_TRUE(isColor(readPixel(10, 98), 0, 0, 0));

    clearFrame();
    CSimpleParallaxScroll simple;
    simple.addLayer3Tile(path("blue"));
    simple.addLayer2Tile(path("green"));
    simple.addLayer1Tile(path("red"));
    simple.addLayer1Tile(path("red"));
    simple.draw();
    EXPECT_TRUE(isColor(readPixel(32, 24), 0, 0, 255));
    // At x 32 blue from layer 3 covers the red and green tiles; at x 100 only the second red tile,
    // at 63.9, is there.
    EXPECT_TRUE(isColor(readPixel(100, 24), 255, 0, 0));
}

TEST_F(ParallaxScrollGl, ScrolledTilesDrawAtTheirNewPosition) {
    CParallaxScroll scroll;
    // At 200 pixels a second and a 0.05 s frame, each scroll moves the layer 10 pixels: red from
    // (100, 100) to (90, 110), green from 164 to 154.
    scroll.setLayer2Speed(200);
    scroll.addLayer2Tile(path("red"), 100, 100);
    scroll.addLayer2Tile(path("green"), 164, 100);
    frame(50);
    scroll.scrollLeft(2);
    scroll.scrollDown(2);
    scroll.draw();
    // Now at (90, 110) and (154, 110).
    EXPECT_TRUE(isColor(readPixel(91, 111), 255, 0, 0));
    EXPECT_TRUE(isColor(readPixel(88, 111), 0, 0, 0));
    EXPECT_TRUE(isColor(readPixel(91, 108), 0, 0, 0));
    // Red covers x 90 to 153 and green 154 to 217, so 152 is red, 156 and 216 green, 219 black,
    // and row 159 lies below the tiles' 110 + 48.
    EXPECT_TRUE(isColor(readPixel(152, 156), 255, 0, 0));
    EXPECT_TRUE(isColor(readPixel(156, 156), 0, 255, 0));
    EXPECT_TRUE(isColor(readPixel(216, 156), 0, 255, 0));
    EXPECT_TRUE(isColor(readPixel(219, 156), 0, 0, 0));
    EXPECT_TRUE(isColor(readPixel(156, 159), 0, 0, 0));
}

TEST_F(ParallaxScrollGl, SimpleScrollerCullsAtTheWindowWidth) {
    ASSERT_EQ(graphicsCore->getWidth(), kGlTestWidth);
    // A projection three times the window's width (-640 to 1280) shows what
    // the culling leaves out beyond either edge of the real window.
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::identity();
    // The 640 window pixels now span world x -640 to 1280, so world x maps to column (x + 640) /
    // 3.
    MatrixStack::ortho(-kGlTestWidth, 2 * kGlTestWidth, kGlTestHeight, 0, -1, 1);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    struct Case {
        int layer;
        float x;
        bool wide;  // 800 pixels instead of 96
        bool drawn;
    };
    // The expectations follow one rule: a tile is drawn when its x is at most the window width,
    // 640, and its right edge x + width is above 0; the 96-pixel tile at -96 ends at 0 and is
    // culled.
    const Case cases[] = {
        {1, 0, false, true},     {1, 300, false, true},   {1, 640, false, true},
        {1, 641, false, false},  {1, -50, false, true},   {1, -96, false, false},
        {2, 0, false, true},     {2, -200, true, true},   {2, 645, false, false},
        {3, 640, false, true},   {3, -300, false, false}, {2, -100, true, true},
        {1, 0, true, true},      {3, -900, true, false},  {3, 700, true, false},
    };
    for (const Case& c : cases) {
        clearFrame();
        CSimpleParallaxScroll scroll;
        const std::string tile = path(c.wide ? "wide" : "small");
        if (c.layer == 1) scroll.addLayer1Tile(tile);
        if (c.layer == 2) scroll.addLayer2Tile(tile);
        if (c.layer == 3) scroll.addLayer3Tile(tile);
        CTexture* t = scroll.getTile(c.layer, 0);
        ASSERT_NE(t, nullptr);
        t->x = c.x;
        scroll.draw();
        // Samples the tile's middle: the 96-wide tile at x 300 gives (300 + 48 + 640) / 3 = 329.
        const int column = static_cast<int>((c.x + t->width / 2 + kGlTestWidth) / 3);
        const int red = readPixel(column, 24)[0];
        EXPECT_EQ(red > 200, c.drawn) << "layer " << c.layer << " x " << c.x << " width " << t->width;
        // A culled tile must leave no red at all, not even a dim edge.
        if (!c.drawn) EXPECT_EQ(red, 0);
    }
}

TEST_F(ParallaxScrollGl, MissingTilesTakeTheirPlaceAndDrawNothing) {
    CParallaxScroll scroll;
    scroll.addLayer1Tile(kMissing, 0, 0);
    scroll.addLayer2Tile(path("red"), 0, 0);
    scroll.addLayer3Tile(kMissing, 10, 10);
    // A tile that failed to load still takes its place, with texture id 0.
    ASSERT_EQ(scroll.getTileCount(3), 1u);
    EXPECT_EQ(scroll.getTile(3, 0)->id, 0u);
    frame(20);
    scroll.scrollLeft(3);
    scroll.shiftLayer(1, 1);
    scroll.draw();
    // The missing layer-1 and layer-3 tiles draw nothing over or under the red one.
    EXPECT_TRUE(isColor(readPixel(32, 24), 255, 0, 0));
    // The tiles share one shader binding, undone when they are drawn.
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    // GLState's cached program agrees with the real binding, so the next program change is not
    // skipped.
    EXPECT_EQ(GLState::program(), 0u);

    clearFrame();
    CSimpleParallaxScroll simple;
    simple.addLayer2Tile(kMissing);
    simple.addLayer2Tile(path("green"));
    simple.addLayer3Tile(kMissing);
    simple.addLayer1Tile(kMissing);
    simple.shiftLayer(1, 2);  // by the green tile's width
    simple.shiftLayer(1, 3);
    // Only the green tile has an image, and after the shifts it lies at -64, to the left of the
    // window; the frame at (32, 24) is expected black.
    EXPECT_FLOAT_EQ(simple.getTile(2, 1)->x, -64);
    simple.scrollRight(2);
    simple.draw();
    EXPECT_TRUE(isColor(readPixel(32, 24), 0, 0, 0));
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
}

}
