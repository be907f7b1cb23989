/*
 * Checks CSprite's frame animation against a fixed engine clock, and its drawing on screen. SetUp
 * sets the tick source's fixed step to 10 and the tick to 0, enters 2D drawing on a cleared frame,
 * and writes three 8 x 8 frames (red, green, blue) under one base path that every sprite loads.
 * TearDown leaves 2D and puts back the saved step. shownFrames sets the tick before each call, so
 * entry i reads tick i * 10.
 */
#include <gtest/gtest.h>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "core/CTickSource.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CSprite.h"

namespace {

// Sprites read the engine clock: each test fixes it and starts at tick 0.
class SpriteTest : public testing::Test {
protected:
    void SetUp() override {
        previousStep = CTickSource::getFixedStep();
        CTickSource::setFixedStep(10);
        CTickSource::setTicks(0);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        graphicsCore->begin2D();
        MatrixStack::identity();
        glDisable(GL_SCISSOR_TEST);
        clearFrame();
        // frame returns the same base path for each number, so keeping the first return is enough.
        base = files.frame("f", 1, 8, 8, {255, 0, 0});
        files.frame("f", 2, 8, 8, {0, 255, 0});
        files.frame("f", 3, 8, 8, {0, 0, 255});
    }
    void TearDown() override {
        graphicsCore->end2D();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        CTickSource::setFixedStep(previousStep);
    }
    // The frame number each call shows, one call every 10 ms from tick 0.
    template <typename Draw>
    std::vector<unsigned> shownFrames(CSprite& sprite, int calls, Draw draw) {
        std::vector<unsigned> shown;
        for (int i = 0; i < calls; ++i) {
            CTickSource::setTicks(static_cast<uint32_t>(i * 10));
            // The frame is read before the draw, so each entry is the frame that call shows, not
            // the one the draw advances to.
            shown.push_back(sprite.getCurrentFrame());
            draw();
        }
        return shown;
    }
    SpriteTestFiles files;
    std::string base;
    uint32_t previousStep = 0;
};

TEST_F(SpriteTest, LoopingClockAt20Fps) {
    CSprite sprite(base, 3, 0, 0);
    const auto shown = shownFrames(sprite, 26, [&] { sprite.draw(); });
    // Frame 1 up to tick 60, 2 from 70 to 120, 3 from 130 to 180, 1 again from 190.
    const std::vector<unsigned> expected = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3,
                                            3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 2};
    EXPECT_EQ(shown, expected);
}

TEST_F(SpriteTest, OneShotStaysOnTheLastFrameUntilReset) {
    CSprite sprite(base, 3, 0, 0);
    const auto shown = shownFrames(sprite, 30, [&] { sprite.drawOnce(); });
    // Index i is tick i * 10. The switch to 2 falls between ticks 60 and 70, and to 3 at tick 130.
    // At tick 290 a one-shot still shows 3 instead of wrapping to 1.
    EXPECT_EQ(shown[6], 1u);
    EXPECT_EQ(shown[7], 2u);
    EXPECT_EQ(shown[13], 3u);
    EXPECT_EQ(shown.back(), 3u);
    sprite.resetAnimation();
    EXPECT_EQ(sprite.getCurrentFrame(), 1u);
}

TEST_F(SpriteTest, OneFrameAndFrameDrawsNeverMoveTheClock) {
    CSprite single(base, 1, 0, 0);
    for (unsigned f : shownFrames(single, 20, [&] { single.draw(); })) EXPECT_EQ(f, 1u);
    CSprite sprite(base, 3, 0, 0);
    // drawFrame takes a zero-based index while getCurrentFrame counts from 1; here neither moves
    // the animation.
    for (unsigned f : shownFrames(sprite, 20, [&] { sprite.drawFrame(0); })) EXPECT_EQ(f, 1u);
}

TEST_F(SpriteTest, DrawsTheCurrentFrameAtItsPositionThenAdvances) {
    CSprite sprite(base, 3, 20, 30);
    CTickSource::setTicks(100);
    sprite.draw();  // shows frame 1, then the clock moves it to 2
    // The 8 x 8 frame at (20, 30) covers x 20..27 and y 30..37, so (24, 34) is inside it; a red
    // channel of 255 means frame 1.
    EXPECT_EQ(readPixel(24, 34)[0], 255);
    clearFrame();
    CVector2 shared(60, 70);
    sprite.setPosition(shared);
    shared.x = 80;  // the sprite follows the caller's vector
    sprite.draw();
    // Frame 2 (green), drawn at the moved place: 80 + 4 and 70 + 4.
    EXPECT_EQ(readPixel(84, 74)[1], 255);
    sprite.setPosition(5, 6);
    EXPECT_EQ(shared.x, 5.0f);
    EXPECT_EQ(sprite.getFrame(2)->getWidth(), 8.0f);
}

TEST_F(SpriteTest, CallerErrorsAreHarmless) {
    CSprite sprite(base, 3, 0, 0);
    // getFrame is zero-based, so 3 is one past the last of three frames.
    EXPECT_EQ(sprite.getFrame(3), nullptr);
    sprite.drawFrame(99);
    sprite.drawFrame(99, 1, 2);
    sprite.drawFrame(99, CVector2(1, 2));
    // fps 0: the frame never changes.
    sprite.setFps(0);
    for (unsigned f : shownFrames(sprite, 20, [&] { sprite.draw(); })) EXPECT_EQ(f, 1u);
    // No frames at all, no position given: draws nothing.
    CSprite empty;
    empty.draw();
    empty.drawOnce();
    // More frames asked for than load: the missing files leave empty frames.
    testing::internal::CaptureStdout();
    CSprite partly(base, 5, 0, 0);
    // Captured only to keep the load messages for frames 4 and 5 out of the test output.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(partly.getFrameCount(), 5u);
    EXPECT_EQ(partly.getFrame(4)->id, 0u);
    for (int i = 0; i < 12; ++i) {
        // The draws are spread over 660 ms. At the rate seen in LoopingClockAt20Fps (about one
        // frame per 60 ms), that is enough to reach the empty frames with id 0.
        CTickSource::setTicks(static_cast<uint32_t>(1000 + i * 60));
        partly.draw();
    }
}

TEST_F(SpriteTest, LoadingMoreFramesAppendsButTheCountStillBounds) {
    CSprite sprite(base, 2, 0, 0);
    sprite.loadFrames(base, 3);
    // The appended files are kept (getFrame(4) exists among the five loaded), but the count of 2
    // from the constructor stays, and it alone bounds the animation.
    EXPECT_EQ(sprite.getFrameCount(), 2u);
    EXPECT_NE(sprite.getFrame(4), nullptr);
    const auto shown = shownFrames(sprite, 30, [&] { sprite.draw(); });
    for (unsigned f : shown) EXPECT_LE(f, 2u);
}

}
