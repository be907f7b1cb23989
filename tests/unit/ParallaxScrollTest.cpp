// Scrolling, shifting and layout arithmetic of both scrollers, without a GL
// window: tiles whose files are missing still take their place (with width
// 0), and tests give them a width by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "FixedFrameClock.h"
#include "core/CUtils.h"
#include "render/CTexture.h"
#include "scene2d/CParallaxScroll.h"
#include "scene2d/CSimpleParallaxScroll.h"

namespace {

const char* const kMissing = "/nonexistent/marten-tile.png";

using ParallaxScroll = FixedFrameClock;
using SimpleParallaxScroll = FixedFrameClock;

TEST_F(ParallaxScroll, StartsEmptyWithDefaultSpeeds) {
    CParallaxScroll scroll;
    EXPECT_FLOAT_EQ(scroll.getLayer1Speed(), 5);
    EXPECT_FLOAT_EQ(scroll.getLayer2Speed(), 8);
    EXPECT_FLOAT_EQ(scroll.getLayer3Speed(), 4);
    for (int layer : {0, 1, 2, 3, 4}) EXPECT_EQ(scroll.getTileCount(layer), 0u);
    EXPECT_EQ(scroll.getTile(1, 0), nullptr);

    CSimpleParallaxScroll simple;
    EXPECT_FLOAT_EQ(simple.getLayer1Speed(), 5);
    EXPECT_FLOAT_EQ(simple.getLayer2Speed(), 8);
    EXPECT_FLOAT_EQ(simple.getLayer3Speed(), 4);
}

TEST_F(ParallaxScroll, ScrollsOnlyTheChosenLayerByFrameTimeTimesItsSpeed) {
    CParallaxScroll scroll;
    scroll.setLayer1Speed(10);
    scroll.setLayer2Speed(195);
    scroll.setLayer3Speed(50);
    scroll.addLayer1Tile(kMissing, 5, 6);
    scroll.addLayer2Tile(kMissing, 0, 0);
    scroll.addLayer2Tile(kMissing, 1024, -768);
    scroll.addLayer3Tile(kMissing, 7, 8);
    ASSERT_EQ(scroll.getTileCount(2), 2u);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 1)->x, 1024);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 1)->y, -768);

    frame(20);
    scroll.scrollLeft(2);
    EXPECT_NEAR(scroll.getTile(2, 0)->x, -3.9f, 1e-4);
    EXPECT_NEAR(scroll.getTile(2, 1)->x, 1020.1f, 1e-3);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 1)->y, -768);
    scroll.scrollUp(2);
    EXPECT_NEAR(scroll.getTile(2, 0)->y, -3.9f, 1e-4);
    scroll.scrollDown(2);
    scroll.scrollDown(2);
    EXPECT_NEAR(scroll.getTile(2, 1)->y, -764.1f, 1e-3);
    scroll.scrollRight(2);
    EXPECT_NEAR(scroll.getTile(2, 0)->x, 0.0f, 1e-4);
    // The spacing between tiles of the layer is kept.
    EXPECT_NEAR(scroll.getTile(2, 1)->x - scroll.getTile(2, 0)->x, 1024.0f, 1e-3);
    EXPECT_NEAR(scroll.getTile(2, 1)->y - scroll.getTile(2, 0)->y, -768.0f, 1e-3);
    // Layers 1 and 3 were never asked to move.
    EXPECT_FLOAT_EQ(scroll.getTile(1, 0)->x, 5);
    EXPECT_FLOAT_EQ(scroll.getTile(1, 0)->y, 6);
    EXPECT_FLOAT_EQ(scroll.getTile(3, 0)->x, 7);
    EXPECT_FLOAT_EQ(scroll.getTile(3, 0)->y, 8);

    // Each layer uses its own speed: a longer frame moves layer 3 further.
    frame(100);
    scroll.scrollRight(3);
    scroll.scrollDown(1);
    EXPECT_NEAR(scroll.getTile(3, 0)->x, 12.0f, 1e-4);
    EXPECT_NEAR(scroll.getTile(1, 0)->y, 7.0f, 1e-4);
}

TEST_F(ParallaxScroll, UnknownLayersSelectNothing) {
    CParallaxScroll scroll;
    scroll.addLayer2Tile(kMissing, 0, 0);
    scroll.addLayer2Tile(kMissing, 100, 0);
    scroll.getTile(2, 1)->setWidth(100);
    frame(500);
    for (int layer : {0, 4, -1, 2000000}) {
        scroll.scrollLeft(layer);
        scroll.scrollRight(layer);
        scroll.scrollUp(layer);
        scroll.scrollDown(layer);
        scroll.shiftLayer(3, layer);
        EXPECT_EQ(scroll.getTileCount(layer), 0u);
        EXPECT_EQ(scroll.getTile(layer, 0), nullptr);
    }
    EXPECT_FLOAT_EQ(scroll.getTile(2, 0)->x, 0);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 1)->x, 100);
    EXPECT_EQ(scroll.getTile(2, 2), nullptr);
}

// Both scrollers shift the same way: by the width of the layer's second tile.
template <typename Scroll>
void expectShiftBySecondTileWidth(Scroll& scroll) {
    for (int i = 0; i < 3; ++i) scroll.getTile(2, i)->setWidth(1024);
    scroll.getTile(2, 0)->setWidth(10);  // the first tile's width plays no part
    scroll.shiftLayer(2, 2);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 0)->x, -2048);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 1)->x, -1024);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 2)->x, 0);
    scroll.shiftLayer(0, 2);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 2)->x, 0);
}

TEST_F(ParallaxScroll, ShiftLayerMovesLeftByWholeTiles) {
    CParallaxScroll scroll;
    for (float x : {0.0f, 1024.0f, 2048.0f}) scroll.addLayer2Tile(kMissing, x, 0);
    expectShiftBySecondTileWidth(scroll);

    // With fewer than two tiles there is no second tile to measure by.
    CParallaxScroll single;
    single.addLayer3Tile(kMissing, 40, 0);
    single.getTile(3, 0)->setWidth(64);
    single.shiftLayer(1, 3);
    single.shiftLayer(1, 1);
    EXPECT_FLOAT_EQ(single.getTile(3, 0)->x, 40);
}

TEST_F(SimpleParallaxScroll, LaysTilesOutSideBySideLayerOneOverlapping) {
    CSimpleParallaxScroll scroll;
    // The next tile's place follows the widths of the tiles already there.
    for (int i = 0; i < 3; ++i) {
        scroll.addLayer1Tile(kMissing);
        scroll.getTile(1, i)->setWidth(1024);
        scroll.addLayer2Tile(kMissing);
        scroll.getTile(2, i)->setWidth(1024);
        scroll.addLayer3Tile(kMissing);
        scroll.getTile(3, i)->setWidth(512);
    }
    const float layer1[] = {0, 1023.9f, 2047.8f};
    const float layer2[] = {0, 1024, 2048};
    const float layer3[] = {0, 512, 1024};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(scroll.getTile(1, i)->x, layer1[i], 1e-3) << i;
        EXPECT_FLOAT_EQ(scroll.getTile(2, i)->x, layer2[i]) << i;
        EXPECT_FLOAT_EQ(scroll.getTile(3, i)->x, layer3[i]) << i;
        for (int layer = 1; layer <= 3; ++layer) EXPECT_FLOAT_EQ(scroll.getTile(layer, i)->y, 0);
    }
}

TEST_F(SimpleParallaxScroll, AFailedTilePlacesTheNextByItsZeroWidth) {
    CSimpleParallaxScroll scroll;
    scroll.addLayer1Tile(kMissing);
    scroll.addLayer1Tile(kMissing);
    scroll.addLayer2Tile(kMissing);
    scroll.addLayer2Tile(kMissing);
    EXPECT_EQ(scroll.getTileCount(1), 2u);
    EXPECT_NEAR(scroll.getTile(1, 1)->x, -0.1f, 1e-6);
    EXPECT_FLOAT_EQ(scroll.getTile(2, 1)->x, 0);
}

TEST_F(SimpleParallaxScroll, ScrollsHorizontallyAndShifts) {
    CSimpleParallaxScroll scroll;
    scroll.setLayer2Speed(195);
    scroll.setLayer3Speed(95);
    for (int i = 0; i < 3; ++i) {
        scroll.addLayer2Tile(kMissing);
        scroll.getTile(2, i)->setWidth(1024);
    }
    scroll.addLayer1Tile(kMissing);
    scroll.addLayer3Tile(kMissing);
    frame(20);
    scroll.scrollLeft(2);
    EXPECT_NEAR(scroll.getTile(2, 0)->x, -3.9f, 1e-4);
    EXPECT_NEAR(scroll.getTile(2, 2)->x, 2044.1f, 1e-3);
    EXPECT_FLOAT_EQ(scroll.getTile(1, 0)->x, 0);
    EXPECT_FLOAT_EQ(scroll.getTile(3, 0)->x, 0);
    scroll.scrollRight(3);
    EXPECT_NEAR(scroll.getTile(3, 0)->x, 1.9f, 1e-4);
    scroll.scrollRight(2);
    EXPECT_NEAR(scroll.getTile(2, 0)->x, 0.0f, 1e-4);
    scroll.scrollLeft(7);
    scroll.scrollRight(0);

    CSimpleParallaxScroll shifted;
    for (int i = 0; i < 3; ++i) shifted.addLayer2Tile(kMissing);
    for (int i = 0; i < 3; ++i) shifted.getTile(2, i)->x = 1024.0f * i;
    expectShiftBySecondTileWidth(shifted);
}

TEST(SimpleParallaxScrollCulling, DrawsTilesWithAnEdgeOnScreen) {
    struct Case {
        int layer;
        float x, w;
        bool drawn;
    };
    const float W = 1024;
    const Case cases[] = {
        // Layer 2: the right edge brings it in, the left edge does at 0.
        {2, -100, 1024, true},
        {2, 1030, 1024, false},
        {2, 0, 1024, true},
        {2, 1024, 1024, true},  // left edge on the window's last column boundary
        {2, -1024, 1024, false},  // right edge at 0
        {2, -1023, 1024, true},
        {3, 0, 2048, true},
        {3, 500, 2048, true},
        // Layer 1: a left edge at exactly 0 does not count, but the right
        // edge test still catches a tile that fits the window.
        {1, 0, 1024, true},
        {1, 0.5f, 2048, true},
        {1, 1024.5f, 10, false},
        {1, -5, 5, false},
        {1, -5, 6, true},
        // Tiles wider than the window covering it with both edges outside.
        {1, 0, 2048, true},
        {2, -100, 2048, true},
        {3, -3000, 2048, false},
        // Degenerate (failed) tiles only show where their edge is inside.
        {2, 0, 0, true},
        {1, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSimpleParallaxScroll::isTileVisible(c.layer, c.x, c.w, W), c.drawn)
            << "layer " << c.layer << " x " << c.x << " w " << c.w;
}

}
