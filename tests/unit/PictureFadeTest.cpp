// The fade's alpha steps and completion flags, driven by a fixed frame clock.
// No picture is loaded, so nothing is drawn and no GL window is needed.
#include <gtest/gtest.h>

#include <cstdint>

#include "GUI/CPictureFade.h"
#include "FixedFrameClock.h"
#include "core/CUtils.h"

namespace {

class PictureFade : public FixedFrameClock {
protected:
    // Fades out completely at 1 s frames and a speed that empties it at once.
    void fadeToZero(CPictureFade& fade) {
        fade.setFadeSpeed(1.0f);
        for (int i = 0; i < 2; ++i) {
            frame(1000);
            fade.fadeOut();
        }
        ASSERT_TRUE(fade.isFadedOut());
        ASSERT_EQ(fade.getAlpha(), 0.0f);
    }
};

TEST_F(PictureFade, StartsOpaqueAndUnfinished) {
    CPictureFade fade;
    EXPECT_FLOAT_EQ(fade.getFadeSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(fade.getAlpha(), 1.0f);
    EXPECT_FALSE(fade.isFadedOut());
    EXPECT_FALSE(fade.isFadedIn());
    EXPECT_EQ(fade.getPicture(), nullptr);
    // Without a picture the steps still run and nothing is drawn.
    fade.setPosition(10, 20);
    frame(100);
    fade.fadeOut();
    EXPECT_NEAR(fade.getAlpha(), 0.99f, 1e-5);
}

TEST_F(PictureFade, FadeOutCompletesOnTheCallAfterCrossingTheThreshold) {
    CPictureFade fade;
    fade.setFadeSpeed(0.3f);
    for (int i = 1; i <= 32; ++i) {
        frame(100);
        fade.fadeOut();
    }
    EXPECT_NEAR(fade.getAlpha(), 0.04f, 1e-4);
    frame(100);
    fade.fadeOut();
    EXPECT_NEAR(fade.getAlpha(), 0.01f, 1e-4);
    EXPECT_FALSE(fade.isFadedOut());
    frame(100);
    fade.fadeOut();
    EXPECT_EQ(fade.getAlpha(), 0.0f);
    EXPECT_TRUE(fade.isFadedOut());
    EXPECT_FALSE(fade.isFadedIn());
    // Further calls hold it at 0.
    frame(100);
    fade.fadeOut();
    EXPECT_EQ(fade.getAlpha(), 0.0f);
}

TEST_F(PictureFade, TheCrossingStepMayOvershootForOneFrame) {
    CPictureFade fade;
    fade.setFadeSpeed(0.3f);
    // 1.0 falls by 0.15 per half-second frame: 0.1 after six steps, then -0.05.
    for (int i = 0; i < 7; ++i) {
        frame(500);
        fade.fadeOut();
    }
    EXPECT_NEAR(fade.getAlpha(), -0.05f, 1e-4);
    EXPECT_FALSE(fade.isFadedOut());
    frame(500);
    fade.fadeOut();
    EXPECT_EQ(fade.getAlpha(), 0.0f);
    EXPECT_TRUE(fade.isFadedOut());
}

TEST_F(PictureFade, FadeInFromZeroSnapsToOneAfterPassingTheThreshold) {
    CPictureFade fade;
    fadeToZero(fade);
    fade.setFadeSpeed(0.1f);
    for (int i = 1; i <= 9; ++i) {
        frame(1000);
        fade.fadeIn();
    }
    EXPECT_NEAR(fade.getAlpha(), 0.9f, 1e-4);
    frame(1000);
    fade.fadeIn();
    // 0.9 was still below the threshold, so this step went past it.
    EXPECT_NEAR(fade.getAlpha(), 1.0f, 1e-4);
    EXPECT_FALSE(fade.isFadedIn());
    frame(1000);
    fade.fadeIn();
    EXPECT_EQ(fade.getAlpha(), 1.0f);
    EXPECT_TRUE(fade.isFadedIn());
    // Completion flags are only ever cleared by the owner.
    EXPECT_TRUE(fade.isFadedOut());
    fade.setFadedOut(false);
    EXPECT_FALSE(fade.isFadedOut());
    frame(1000);
    fade.fadeOut();
    EXPECT_TRUE(fade.isFadedIn());
    fade.setFadedIn(false);
    EXPECT_FALSE(fade.isFadedIn());
    fade.setFadedIn(true);
    EXPECT_TRUE(fade.isFadedIn());
}

TEST_F(PictureFade, ASpeedChangeTakesEffectWithTheNextStep) {
    CPictureFade fade;
    frame(100);
    fade.fadeOut();
    EXPECT_NEAR(fade.getAlpha(), 0.99f, 1e-5);
    fade.setFadeSpeed(0.5f);
    EXPECT_FLOAT_EQ(fade.getFadeSpeed(), 0.5f);
    frame(100);
    fade.fadeOut();
    EXPECT_NEAR(fade.getAlpha(), 0.94f, 1e-5);
    frame(100);
    fade.fadeIn();
    EXPECT_NEAR(fade.getAlpha(), 0.99f, 1e-5);
    // A frame over a second counts as one second.
    frame(3000);
    fade.fadeOut();
    EXPECT_NEAR(fade.getAlpha(), 0.49f, 1e-5);
}

}
