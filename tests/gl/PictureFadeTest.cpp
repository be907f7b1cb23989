// The fade draws its picture with the fade's alpha, at the picture's position.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GUI/CPictureFade.h"
#include "GlTestSupport.h"
#include "image/PngWriter.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"

namespace {

// Writes a 64×48 opaque red PNG once per suite into a fresh directory made by mkdtemp, and removes
// that directory after the last test.
class PictureFadeGl : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/marten-fade-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 64 * 48; ++i) pixels.insert(pixels.end(), {255, 0, 0, 255});
        ASSERT_TRUE(PngWriter::write(picturePath(), 64, 48, 4, pixels));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string picturePath() { return dir + "/picture.png"; }

    void SetUp() override {
        // Pushes the attributes before entering 2D mode. TearDown leaves 2D mode and then pops
        // them, in reverse order.
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        clearFrame();
        graphicsCore->push2D();
        glDisable(GL_SCISSOR_TEST);
    }
    void TearDown() override {
        graphicsCore->end2D();
        glPopAttrib();
    }
    void frame(uint32_t ms) {
        // The first updateFPS absorbs any time moved elsewhere, so the second one measures exactly
        // ms.
        utils->updateFPS();  // catch up with whatever moved the clock before
        CTickSource::setTicks(CTickSource::getTicks() + ms);
        utils->updateFPS();
    }
    // Red of the picture's middle, drawn at (100, 50), over black.
    int redAtPicture() { return readPixel(132, 74)[0]; }

    static std::string dir;
};

std::string PictureFadeGl::dir;

TEST_F(PictureFadeGl, DrawsThePictureWithTheFadeAlphaAtItsPosition) {
    // The ticks must be fixed so that only frame() moves the fade's clock.
    ASSERT_TRUE(CTickSource::isFixed());
    CPictureFade fade;
    fade.load(picturePath(), 1.0f);
    CTexture* picture = fade.getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->alpha, 0.0f);
    EXPECT_EQ(picture->x, 0.0f);
    EXPECT_EQ(picture->y, 0.0f);
    EXPECT_EQ(picture->width, 64.0f);
    fade.setPosition(100, 50);

    struct Step {
        bool out;
        float speed;
        int red;  // expected, over black
    };
    // Alpha: 0.99, 0.49, -0.01 (the crossing step), 0 (done), 0.5, 1.0, 1 (done).
    const Step steps[] = {
        {true, 0.1f, 252}, {true, 5.0f, 125}, {true, 5.0f, 0}, {true, 5.0f, 0},
        {false, 5.0f, 128}, {false, 5.0f, 255}, {false, 5.0f, 255},
    };
    // Each step sets the speed, advances 100 ms, then steps and draws. For example, speed 0.1 over
    // 0.1 s gives alpha 0.99, and 0.99 × 255 ≈ 252 red.
    for (const Step& s : steps) {
        clearFrame();
        fade.setFadeSpeed(s.speed);
        frame(100);
        if (s.out) fade.fadeOut();
        else fade.fadeIn();
        EXPECT_NEAR(redAtPicture(), s.red, 3) << "alpha " << fade.getAlpha();
        EXPECT_EQ(picture->alpha, fade.getAlpha());
        // Pixels just left of and just above the picture stay black, so the picture is drawn at
        // (100, 50) and not beyond it.
        EXPECT_EQ(readPixel(98, 74)[0], 0);
        EXPECT_EQ(readPixel(132, 48)[0], 0);
    }
    EXPECT_TRUE(fade.isFadedOut());
    EXPECT_TRUE(fade.isFadedIn());
}

TEST_F(PictureFadeGl, AMissingPictureFadesWithoutDrawing) {
    CPictureFade fade;
    fade.load("/nonexistent/marten-fade.png", 1.0f);
    ASSERT_NE(fade.getPicture(), nullptr);
    // A missing file still yields a picture object, but with texture id 0.
    EXPECT_EQ(fade.getPicture()->id, 0u);
    fade.setPosition(100, 50);
    fade.setFadeSpeed(20);
    for (int i = 0; i < 3; ++i) {
        frame(100);
        fade.fadeOut();
    }
    EXPECT_TRUE(fade.isFadedOut());
    frame(100);
    fade.fadeIn();
    // After fading out, fading back in with no texture leaves the picture's area black.
    EXPECT_EQ(redAtPicture(), 0);
}

}
