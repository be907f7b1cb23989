// The 2D particle system drawn into the shared test window and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "core/CRandom.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "render/CGraphicsCore.h"
#include "scene2d/Particle/CParticleSystem2D.h"
#include "render/GLState.h"

namespace fs = std::filesystem;

namespace {

// A plain white 16 x 16 PNG written once per run with ImageMagick.
std::string whiteParticleImage() {
    // The lambda runs once per process: it makes a folder named after the process id and calls
    // ImageMagick's convert. A failed command or a missing file gives an empty string, and that
    // result is kept for the rest of the run.
    static const std::string path = [] {
        const fs::path dir = fs::temp_directory_path() / ("marten-particles-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path file = dir / "white.png";
        const std::string command = "convert -size 16x16 xc:white PNG32:" + file.string() + " 2>/dev/null";
        if (std::system(command.c_str()) != 0 || !fs::exists(file)) return std::string();
        return file.string();
    }();
    return path;
}

// Counts the lit pixels and their bounding box; the starting extremes make the first lit pixel set
// all four, and with no lit pixel min stays above max.
struct LitArea {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Every pixel of the window with any red, read in one go.
LitArea litPixels() {
    std::vector<unsigned char> rgba(kGlTestWidth * kGlTestHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    LitArea area;
    for (int row = 0; row < kGlTestHeight; ++row) {
        for (int x = 0; x < kGlTestWidth; ++x) {
            // A pixel counts as lit when its red is at least 16; green and blue are not looked at.
            if (rgba[(row * kGlTestWidth + x) * 4] < 16) continue;
            // glReadPixels returns the bottom row first; the flip gives y counted from the top,
            // the coordinates the emitter at y 400 is placed in.
            const int y = kGlTestHeight - 1 - row;
            ++area.count;
            area.minX = std::min(area.minX, x);
            area.maxX = std::max(area.maxX, x);
            area.minY = std::min(area.minY, y);
            area.maxY = std::max(area.maxY, y);
        }
    }
    return area;
}

class ParticleSystem2DDraw : public testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes spawn offsets, speeds and lives the same on every run.
        CRandom::seed(2024);
        clearFrame();
        // end2D pops the modelview matrix as well as the projection.
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        graphicsCore->begin2D();
        glDisable(GL_SCISSOR_TEST);
        // Identity after begin2D, so the particles are placed in plain window pixels.
        MatrixStack::identity();
        // Errors left by earlier tests are not ours to report.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Undoes what particle drawing may leave behind: program, texture, blend function, depth
        // mask and current colour.
        graphicsCore->end2D();
        glDisable(GL_SCISSOR_TEST);
        glUseProgramObjectARB(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glColor4f(1, 1, 1, 1);
    }

    // A fire-like emitter at (320, 400): upwards at 101..180 px/s, 8 x 8
    // particles, 0.3 to 1 second of life.
    void configureFire(CParticleSystem2D& s) {
        s.setPosition(320, 400);
        s.setLifeRange(3, 10);
        s.setColor(1.0f, 0.4f, 0.0f, 0.0f);
        s.setOffsetRangeX(-5, 5, 1.0f);
        s.setOffsetRangeY(0, 0, 10.0f);
        s.setVelocityRangeY(100, 180, -1.0f);
        s.setParticleSize(8, 8, 8);
    }

    // Clears before each update so the frame read back holds only the last update's drawing; 12
    // frames of 0.05 s are 0.6 s.
    void run(CParticleSystem2D& s, int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            clearFrame();
            s.update(dt);
        }
    }
};

TEST_F(ParticleSystem2DDraw, ParticlesRiseAboveTheEmitter) {
    const std::string image = whiteParticleImage();
    ASSERT_FALSE(image.empty()) << "ImageMagick could not write the particle image";
    CParticleSystem2D s;
    configureFire(s);
    s.init(200, image, false);
    ASSERT_NE(s.getTexture(), 0u);
    run(s, 12, 0.05f);
    const LitArea area = litPixels();
    ASSERT_GT(area.count, 100);
    // Spawned within 5 px right of the emitter, 8 px wide, rising only.
    EXPECT_LT(area.minY, 400 - 40);
    EXPECT_LE(area.maxY, 400 + 8);
    EXPECT_GE(area.minX, 320 - 4 - 1);
    // The right bound is the emitter's x plus the largest offset of 5, the particle's 8 pixels and
    // one pixel of slack.
    EXPECT_LE(area.maxX, 320 + 5 + 8 + 1);
}

TEST_F(ParticleSystem2DDraw, AStrongNegativeWindBlowsThemLeft) {
    CParticleSystem2D s;
    configureFire(s);
    s.setWind(-500, 0);
    s.init(200, whiteParticleImage(), false);
    run(s, 12, 0.05f);
    const LitArea area = litPixels();
    ASSERT_GT(area.count, 100);
    // Particles alive since the first frame have drifted about 97 px.
    EXPECT_LT(area.minX, 320 - 80);
    EXPECT_LE(area.maxX, 320 + 5 + 8 + 1);
}

TEST_F(ParticleSystem2DDraw, AdditiveOrAlphaBlendingAsAsked) {
    struct Case {
        bool alphaBlend;
        GLint destination;
        int red;  // of half-transparent green over red
    };
    // Half-transparent green over red: with GL_ONE the red stays 255 and green adds 0.5 × 255 ≈
    // 128; with GL_ONE_MINUS_SRC_ALPHA the red becomes 255 × 0.5 ≈ 128.
    const Case cases[] = {{false, GL_ONE, 255}, {true, GL_ONE_MINUS_SRC_ALPHA, 128}};
    for (const Case& c : cases) {
        clearFrame();
        // A red square from 100 to 140 lies under the particle, which covers 110 to 130, so (135,
        // 135) stays red with no green.
        fillQuad(100, 100, 140, 140, 1, 0, 0);
        CParticleSystem2D s;
        s.setPosition(110, 110);
        s.setOffsetRangeX(0, 0, 1);
        s.setParticleSize(20, 20, 0);
        s.setLifeRange(100, 100);
        s.setColor(0, 1, 0, 0.5f);
        s.init(1, whiteParticleImage(), c.alphaBlend);
        // Frozen: the particle keeps the colour it was born with.
        s.setAnimating(false);
        // The update also draws, so the blend function it set can be read back straight after.
        s.update(0.1f);
        GLint destination = 0;
        glGetIntegerv(GL_BLEND_DST, &destination);
        EXPECT_EQ(destination, c.destination);
        const auto inside = readPixel(120, 120);
        EXPECT_NEAR(inside[0], c.red, 2) << "alphaBlend " << c.alphaBlend;
        EXPECT_NEAR(inside[1], 128, 2) << "alphaBlend " << c.alphaBlend;
        EXPECT_EQ(readPixel(135, 135)[1], 0);
    }
}

TEST_F(ParticleSystem2DDraw, UpdateLeavesDepthWritesOnBlendingOffTexturingOn) {
    CParticleSystem2D s;
    configureFire(s);
    s.init(5, whiteParticleImage(), true);
    glDisable(GL_TEXTURE_2D);
    // GLState is made to match the texturing just turned off, so update cannot skip turning it
    // back on because of a stale cache.
    GLState::resynchronise();
    s.update(0.1f);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleSystem2DDraw, AMissingImageDrawsPlainColouredQuads) {
    CParticleSystem2D s;
    s.setPosition(50, 50);
    s.setOffsetRangeX(0, 0, 1);
    s.setParticleSize(10, 10, 0);
    s.setLifeRange(100, 100);
    // alpha, green, blue, red
    s.init(3, 1.0f, 0.0f, 0.0f, 1.0f, "/nonexistent/particle.png", true);
    EXPECT_EQ(s.getTexture(), 0u);
    EXPECT_FLOAT_EQ(s.getParticle(0)->getRed(), 1.0f);
    s.setAnimating(false);
    s.update(0.1f);
    EXPECT_EQ(readPixel(55, 55)[0], 255);
    EXPECT_EQ(readPixel(65, 55)[0], 0);
}

TEST_F(ParticleSystem2DDraw, InactiveSystemsDrawNothingAndEmptyPoolsStillLoad) {
    CParticleSystem2D empty;
    // An empty pool still loads its image, and updating it must not fail.
    empty.init(0, whiteParticleImage(), false);
    EXPECT_EQ(empty.getParticleCount(), 0u);
    EXPECT_NE(empty.getTexture(), 0u);
    empty.update(0.1f);

    CParticleSystem2D s;
    configureFire(s);
    s.init(50, whiteParticleImage(), false);
    s.setActive(false);
    // An inactive system draws nothing over five frames, although it has 50 particles.
    run(s, 5, 0.05f);
    EXPECT_EQ(litPixels().count, 0);
}

TEST_F(ParticleSystem2DDraw, AStallCountsAsOneSecondAtMost) {
    const uint32_t step = CTickSource::getFixedStep();
    const uint32_t ticks = CTickSource::getTicks();
    // With the step at 1, the ticks jump from 10000 to 13000, a 3 s stall, which the frame time
    // caps at 1 s.
    CTickSource::setFixedStep(1);
    CTickSource::setTicks(10000);
    utils->updateFPS();
    CTickSource::setTicks(13000);  // a 3 second stall
    utils->updateFPS();
    ASSERT_FLOAT_EQ(utils->getFrameTime(), 1.0f);

    CParticleSystem2D s;
    s.setPosition(0, 0);
    s.setOffsetRangeX(0, 0, 1);
    s.setLifeRange(50, 50);
    s.setWind(10, 0);
    s.init(1, whiteParticleImage(), false);
    // With no argument, update uses that 1 s frame time: a wind of 10 moves the particle to x 10
    // and life drops from 50 to 40.
    s.update();
    EXPECT_FLOAT_EQ(s.getParticle(0)->getPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(s.getParticle(0)->getLife(), 40.0f);

    // The clock, step and frame clock go back to where they were, so later tests do not see the
    // capped 1 s frame.
    CTickSource::setTicks(ticks);
    CTickSource::setFixedStep(step);
    CUtils::resetFrameClock();
}

}  // namespace
