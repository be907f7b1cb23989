// The 3D particle systems and the rain drawn into the shared test window in a
// perspective view, under a fixed frame time, and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/MatrixStack.h"
#include "../unit/FixedFrameClock.h"
#include "GlTestSupport.h"
#include "core/CRandom.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "scene3d/CParticleSystem.h"
#include "scene3d/CRainParticlesystem.h"

namespace fs = std::filesystem;

namespace {

// Both paths are relative, so they are looked up from the working directory the tests run in;
// asset() checks that they exist before a test uses them.
const char* const kParticleImage = "Data/Particle/particle.png";
const char* const kRainImage = "Data/Particle/rain.png";

// An opaque white 16 x 16 PNG written once per run with ImageMagick.
std::string whiteImage() {
    // The lambda runs once per process because its result is a function-local static. The process
    // id in the directory name keeps concurrent runs from sharing the file.
    static const std::string path = [] {
        const fs::path dir = fs::temp_directory_path() / ("marten-particles3d-draw-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path file = dir / "white.png";
        const std::string command = "convert -size 16x16 xc:white PNG32:" + file.string() + " 2>/dev/null";
        // A nonzero exit status from convert, or no file on disk afterwards, gives an empty path.
        // white() turns that empty path into a test failure.
        if (std::system(command.c_str()) != 0 || !fs::exists(file)) return std::string();
        return file.string();
    }();
    return path;
}

// Holds the whole back buffer as glReadPixels returns it: rows from the bottom up, four bytes per
// pixel.
struct Frame {
    std::vector<unsigned char> rgba;
    int lit = 0;  // pixels with any red
    std::array<int, 4> at(int x, int y) const {
        // at takes y counted from the top and flips it to the bottom-up rows that glReadPixels
        // stores. For example, y = 0 reads row kGlTestHeight - 1, and x steps four bytes at a time
        // within that row.
        const unsigned char* p = &rgba[((kGlTestHeight - 1 - y) * kGlTestWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Frame readFrame() {
    Frame f;
    f.rgba.resize(kGlTestWidth * kGlTestHeight * 4);
    // Rows are packed with no padding, which is the layout the index in at assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
    // A pixel counts as lit when its red byte is at least 16, so near-black pixels do not raise
    // the count.
    for (size_t i = 0; i < f.rgba.size(); i += 4) f.lit += f.rgba[i] >= 16;
    return f;
}

bool isEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

bool depthWrites() {
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    return writes == GL_TRUE;
}

// A perspective view from (0, 0, 20) towards the origin, a cleared frame and
// a steady 20 ms frame time. Every attribute and both matrices go back after.
class Particles3D : public FixedFrameClock {
protected:
    // The fixed 20 ms step comes first, then a fixed seed so each test draws the same random
    // sequence. All attributes are pushed before any state changes, so TearDown's glPopAttrib
    // undoes everything set here or in the test.
    void SetUp() override {
        FixedFrameClock::SetUp();
        frame(20);
        CRandom::seed(3030);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::push();
        MatrixStack::identity();
        // A 60-degree view with near plane 0.1 and far plane 1000. The translate by -20 below
        // places the origin 20 units in front of the eye, in the middle of the window.
        graphicsCore->perspective(60.0, double(kGlTestWidth) / kGlTestHeight, 0.1, 1000.0);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        MatrixStack::identity();
        MatrixStack::translate(0, 0, -20);
        glUseProgramObjectARB(0);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        clearFrame();
        // Drains every pending GL error, so that the check in TearDown sees only the errors raised
        // by the test body.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Checks for errors before anything is undone. The matrices are then popped in the same
        // modes they were pushed in, then the attributes, then the clock, which is the reverse of
        // SetUp.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glUseProgramObjectARB(0);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::pop();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::pop();
        glPopAttrib();
        FixedFrameClock::TearDown();
    }

    static std::string asset(const char* path) {
        // Records a failure but still returns the path, so the test runs on and its own checks
        // fail as well.
        EXPECT_TRUE(fs::exists(path)) << path << " is missing: build the assets target (tools/gen_assets)";
        return path;
    }
    static std::string white() {
        const std::string path = whiteImage();
        EXPECT_FALSE(path.empty()) << "ImageMagick's convert is needed to write the test image";
        return path;
    }
};

// Every particle in one place that does not move: exactly at the emitter.
void pinned(CParticleSystem& s) {
    // Sets both bounds to zero for every spread and velocity axis. The third argument has no
    // effect when the bounds are equal, as EqualSpreadBoundsPlaceRespawnedParticlesExactlyThere
    // shows.
    s.setSpreadX(0, 0, 1);
    s.setSpreadY(0, 0, 1);
    s.setSpreadZ(0, 0, 1);
    s.setVelocityX(0, 0, 1);
    s.setVelocityY(0, 0, 1);
    s.setVelocityZ(0, 0, 1);
}

TEST_F(Particles3D, GravityStaysAndSpentParticlesComeBackBeforeTheyAreDrawn) {
    CParticleSystem s;
    s.setGravity(9.8f);
    s.setWind(1, 0, 0);
    s.init(200, asset(kParticleImage), true, false);
    ASSERT_NE(s.getTexture(), 0u);
    // Odd particles get a life of exactly zero and even ones a negative life. The test expects
    // render to respawn both kinds before drawing, so every life is above zero after a single
    // call.
    for (unsigned i = 0; i < 200; ++i) s.getParticle(i)->setLife(i % 2 ? 0.0f : -3.0f);
    s.render();
    for (unsigned i = 0; i < 200; ++i) ASSERT_GT(s.getParticle(i)->getLife(), 0.0f) << "particle " << i;
    for (int i = 0; i < 300; ++i) {
        frame(20);
        s.render();
    }
    // After 300 steps, the positive 9.8 passed to setGravity still reads back as -9.8 on y, and
    // the wind is unchanged.
    EXPECT_EQ(s.getGravity().x, 0.0f);
    EXPECT_EQ(s.getGravity().y, -9.8f);
    EXPECT_EQ(s.getGravity().z, 0.0f);
    EXPECT_EQ(s.getWind().x, 1.0f);
}

TEST_F(Particles3D, AParticleThatRunsOutInItsStepIsNotDrawnAndComesBackNextFrame) {
    CParticleSystem s;
    pinned(s);
    s.setFading(false);
    s.init(1, white(), true, false);
    s.getParticle(0)->setLife(0.1f);  // one 20 ms step takes 0.2
    s.render();
    // The life goes from 0.1 to 0.1 - 0.2 = -0.1 within the step. The particle is expected to be
    // skipped for that frame rather than respawned and drawn in it.
    EXPECT_LT(s.getParticle(0)->getLife(), 0.0f);
    EXPECT_EQ(readFrame().lit, 0);
    // The second render respawns the particle before drawing it. The frame is not cleared between
    // the reads, but the first read found nothing lit, so any lit pixel comes from this draw.
    s.render();
    EXPECT_GT(s.getParticle(0)->getLife(), 0.0f);
    EXPECT_GT(readFrame().lit, 0);
}

TEST_F(Particles3D, EqualSpreadBoundsPlaceRespawnedParticlesExactlyThere) {
    CParticleSystem s;
    pinned(s);
    s.setPosition(1, 2, 3);
    // The emitter at (1, 2, 3) plus the equal bounds (3, -2, 5) gives (4, 0, 8) for every
    // particle. The third arguments 100, 7 and 0.5 leave no trace. The sums are small whole
    // numbers, so ASSERT_EQ can compare the floats exactly.
    s.setSpreadX(3, 3, 100);
    s.setSpreadY(-2, -2, 7);
    s.setSpreadZ(5, 5, 0.5f);
    s.init(20, white(), false, false);
    // A life of zero makes the next render respawn all 20 particles, so each position comes from
    // the spread settings alone.
    for (unsigned i = 0; i < 20; ++i) s.getParticle(i)->setLife(0);
    s.render();
    for (unsigned i = 0; i < 20; ++i) {
        const CVector3& p = s.getParticle(i)->getPosition();
        ASSERT_EQ(p.x, 4.0f);
        ASSERT_EQ(p.y, 0.0f);
        ASSERT_EQ(p.z, 8.0f);
    }
}

// The quad's corners as OpenGL receives them, caught in feedback mode with
// identity matrices: window position back to object space, colour and
// texture coordinate per vertex.
TEST_F(Particles3D, QuadCornersFollowRightAndUpScaledBySize) {
    // With both matrices at identity, the feedback's window coordinates can be mapped straight
    // back to object space using only the viewport.
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::identity();
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::identity();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    CParticle p;
    p.setPosition(0.1f, 0.2f, 0.3f);
    p.setSize(CVector3(0.5f, 0.25f, 0.4f));
    p.setColor(0.2f, 0.4f, 0.6f, 0.8f);
    // right is a unit vector in the x-z plane, because 0.6² + 0.8² = 1. Each axis is scaled by the
    // matching size component: 0.6 × 0.5 = 0.3 and 0.8 × 0.4 = 0.32.
    const CVector3 right(0.6f, 0.0f, 0.8f);
    const CVector3 up(0.0f, 1.0f, 0.0f);

    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glBegin(GL_QUADS);
    p.drawQuad(right, up);
    glEnd();
    // Switching back to GL_RENDER returns the number of floats written, or a negative value if the
    // buffer overflowed. The assertion rejects both an overflow and an empty result.
    const GLint used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);

    // x y z, RGBA, s t r q after each polygon token and its vertex count.
    struct Vertex {
        float x, y, z, r, g, b, a, s, t;
    };
    std::vector<Vertex> seen;
    for (GLint i = 0; i < used;) {
        ASSERT_EQ(buffer[i], static_cast<GLfloat>(GL_POLYGON_TOKEN));
        const int n = static_cast<int>(buffer[i + 1]);
        i += 2;
        // GL_3D_COLOR_TEXTURE writes 11 floats per vertex: 3 window coordinates, 4 colour values
        // and 4 texture values.
        for (int k = 0; k < n; ++k, i += 11) {
            const GLfloat* v = &buffer[i];
            // Undoes the viewport transform: (x - origin) / width × 2 - 1 maps the window to
            // -1..1, and depth 0..1 maps the same way. For example, a vertex at the viewport's
            // centre gives 0.
            seen.push_back({(v[0] - viewport[0]) / viewport[2] * 2 - 1, (v[1] - viewport[1]) / viewport[3] * 2 - 1,
                            v[2] * 2 - 1, v[3], v[4], v[5], v[6], v[7], v[8]});
        }
    }
    // (right ± up) * size = (0.3, ±0.25, 0.32)
    struct Corner {
        float s, t, x, y, z;
    };
    // The worked case for corner (1, 1): x = 0.1 + 0.3 = 0.4, y = 0.2 + 0.25 = 0.45, z = 0.3 +
    // 0.32 = 0.62.
    const Corner corners[] = {
        {0, 0, 0.1f - 0.3f, 0.2f - 0.25f, 0.3f - 0.32f},
        {1, 0, 0.1f + 0.3f, 0.2f - 0.25f, 0.3f + 0.32f},
        {1, 1, 0.1f + 0.3f, 0.2f + 0.25f, 0.3f + 0.32f},
        {0, 1, 0.1f - 0.3f, 0.2f + 0.25f, 0.3f - 0.32f},
    };
    for (const Corner& c : corners) {
        // Each corner is found by its texture coordinate, so the check does not depend on the
        // order in which vertices come back.
        const auto match = std::find_if(seen.begin(), seen.end(),
                                        [&](const Vertex& v) { return v.s == c.s && v.t == c.t; });
        ASSERT_NE(match, seen.end()) << "texture corner " << c.s << ", " << c.t;
        EXPECT_NEAR(match->x, c.x, 1e-4f) << c.s << ", " << c.t;
        EXPECT_NEAR(match->y, c.y, 1e-4f) << c.s << ", " << c.t;
        EXPECT_NEAR(match->z, c.z, 1e-4f) << c.s << ", " << c.t;
        // Only red and alpha are compared. The 1e-3 tolerance allows for colour passing through
        // 8-bit storage.
        EXPECT_NEAR(match->r, 0.2f, 1e-3f);
        EXPECT_NEAR(match->a, 0.8f, 1e-3f);
    }
}

// Each way of drawing shows the particles and leaves the state it promises:
// depth writes on and blending off; point sprites also switch texturing and
// sprites off, quads leave texturing on.
TEST_F(Particles3D, BothWaysDrawVisibleParticlesAndLeaveTheirState) {
    for (const bool sprites : {true, false}) {
        SCOPED_TRACE(sprites ? "point sprites" : "quads");
        clearFrame();
        CParticleSystem s;
        s.setSpreadX(-200, 200, 100);
        s.setSpreadY(-200, 200, 100);
        s.init(50, asset(kParticleImage), sprites, false);
        s.render();
        const Frame f = readFrame();
        // The lit count must exceed 100 pixels and stay under a quarter of the window: the
        // particles are visible without filling the view.
        EXPECT_GT(f.lit, 100);
        EXPECT_LT(f.lit, kGlTestWidth * kGlTestHeight / 4);
        EXPECT_TRUE(depthWrites());
        EXPECT_FALSE(isEnabled(GL_BLEND));
        // Texturing is expected to stay on only after quads. Point sprites must switch it off.
        EXPECT_EQ(isEnabled(GL_TEXTURE_2D), !sprites);
        EXPECT_FALSE(isEnabled(GL_POINT_SPRITE_ARB));
        if (sprites) EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
    }
}

// Four opaque mid-grey particles on one spot: adding them saturates to
// white, blending by alpha keeps the grey.
TEST_F(Particles3D, AdditiveBlendingSaturatesWhereParticlesOverlap) {
    struct Case {
        bool sprites;
        bool alphaBlend;
        int expected;
    };
    // The expected channel value for each case. With additive blending, four layers of 0.5 sum
    // past 1 and clamp to 255. With alpha blending at alpha 1, each layer replaces the one below,
    // so 0.5 stays at about 128.
    for (const Case c : {Case{true, false, 255}, Case{false, false, 255}, Case{true, true, 128},
                         Case{false, true, 128}}) {
        SCOPED_TRACE(std::string(c.sprites ? "point sprites" : "quads") + (c.alphaBlend ? ", alpha" : ", additive"));
        clearFrame();
        CParticleSystem s;
        pinned(s);
        s.setFading(false);
        s.setColor(0.5f, 0.5f, 0.5f, 1.0f);
        s.init(4, white(), c.sprites, c.alphaBlend);
        s.render();
        // The test expects the pinned particles to land on the window's centre pixel, where the
        // camera looks at the origin.
        const auto centre = readFrame().at(kGlTestWidth / 2, kGlTestHeight / 2);
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(centre[channel], c.expected, 2) << channel;
    }
}

// No particles, or no image: nothing drawn and not one state call made.
TEST_F(Particles3D, EmptyPoolOrMissingImageDrawsNothing) {
    // Blending is turned on and depth writes off before any case runs. This lets the checks after
    // render show that render touched neither.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    struct Case {
        int count;
        bool missingImage;
        bool sprites;
    };
    for (const Case c : {Case{0, false, true}, Case{0, false, false}, Case{30, true, true}, Case{30, true, false}}) {
        SCOPED_TRACE(std::to_string(c.count) + (c.missingImage ? " particles, missing image" : " particles")
                     + (c.sprites ? ", sprites" : ", quads"));
        CParticleSystem s;
        s.init(c.count, c.missingImage ? "Data/Particle/no-such-particle.png" : white(), c.sprites, false);
        // Reading the counter before and after render shows that render issued no call through
        // GLState at all.
        const unsigned long calls = GLState::issuedCalls();
        s.render();
        EXPECT_EQ(GLState::issuedCalls(), calls);
        EXPECT_EQ(readFrame().lit, 0);
        EXPECT_TRUE(isEnabled(GL_BLEND));
        EXPECT_FALSE(depthWrites());
    }
    CRainParticlesystem rain;
    // Two rain setups are checked only on screen: one with zero drops, and one whose image is
    // missing.
    rain.init(0, 30, 0, asset(kRainImage));
    rain.render();
    CRainParticlesystem rainWithoutImage;
    rainWithoutImage.init(30, 30, 0, "Data/Particle/no-such-rain.png");
    rainWithoutImage.render();
    EXPECT_EQ(readFrame().lit, 0);
}

// advance is render without the drawing: from the same seed, a system (and a
// rain) stepped headless holds the same particles, bit for bit, as one that
// is rendered, through respawns, fading, point sprites and quads, and across
// a second init's block.
TEST_F(Particles3D, AdvanceStepsAsRenderDoes) {
    const auto configure = [](CParticleSystem& s) {
        s.setGravity(9.8f);
        s.setWind(0.5f, 0, -0.25f);
        s.setVelocityX(0, 100, 100);
        s.setVelocityY(100, 300, 100);
        s.setLifeRange(1, 8);   // short lives: many respawns
        s.setColor(0.3f, 0.5f, 1.0f, 1.0f);
    };
    // Compares with exact ==, so the headless path must perform the same float operations in the
    // same order as render. Only the fields listed here are compared.
    const auto same = [](CParticle& a, CParticle& b) {
        return a.getPosition().x == b.getPosition().x && a.getPosition().y == b.getPosition().y &&
               a.getPosition().z == b.getPosition().z && a.getVelocity().x == b.getVelocity().x &&
               a.getVelocity().y == b.getVelocity().y && a.getLife() == b.getLife() &&
               a.getAlpha() == b.getAlpha() && a.getRed() == b.getRed();
    };
    for (const bool pointSprites : {true, false}) {
        for (const bool fading : {true, false}) {
            SCOPED_TRACE(std::string(pointSprites ? "points" : "quads") + (fading ? ", fading" : ""));
            // Each run from the same seed: both draw the same random numbers in
            // the same order.
            CParticleSystem drawn, headless;
            for (CParticleSystem* s : {&drawn, &headless}) {
                configure(*s);
                s->setFading(fading);
            }
            // Reseeding before each system makes both consume random numbers from one sequence in
            // the same order. The pool is built in two blocks, 150 then 50, to cover appending.
            CRandom::seed(77);
            drawn.init(150, white(), pointSprites, false);
            drawn.init(50, white(), pointSprites, false);
            // The frame clock's steps, as render read them.
            std::vector<float> steps;
            for (int i = 0; i < 60; ++i) {
                frame(20);
                // Records the step exactly as the clock reports it, rather than assuming 0.02, so
                // advance receives the very values that render used.
                steps.push_back(frameUtils.getFrameTime());
                drawn.render();
            }
            CRandom::seed(77);
            headless.initParticles(150);
            headless.initParticles(50);
            ASSERT_EQ(headless.getParticleCount(), 200u);
            for (const float dt : steps) headless.advance(dt);
            for (unsigned i = 0; i < 200; ++i)
                ASSERT_TRUE(same(*drawn.getParticle(i), *headless.getParticle(i))) << "particle " << i;
        }
    }

    CRainParticlesystem drawnRain, headlessRain;
    for (CRainParticlesystem* rain : {&drawnRain, &headlessRain}) {
        rain->setPosition(0, 5, 0);
        rain->setSpreadX(-100, 100, 10);
        rain->setSpreadZ(-50, 50, 10);
        rain->setVelocity(0, -20, 0);
        rain->setWind(0.2f, 0, 0.1f);
    }
    CRandom::seed(5);
    // The rain follows the same reseeding scheme: init for the drawn system, initDrops for the
    // headless one.
    drawnRain.init(300, 30, 0, asset(kRainImage));
    CRandom::seed(5);
    headlessRain.initDrops(300, 30, 0);
    for (int i = 0; i < 120; ++i) {   // 2.4 s at 20 units/s: every drop wraps
        frame(20);
        drawnRain.render();
        headlessRain.advance(frameUtils.getFrameTime());   // the step render read
    }
    for (unsigned i = 0; i < 300; ++i)
        ASSERT_TRUE(same(*drawnRain.getParticle(i), *headlessRain.getParticle(i))) << "drop " << i;
}

TEST_F(Particles3D, RainStartsInsideItsBand) {
    struct Case {
        float top, bottom;
    };
    for (const Case c : {Case{150, 0}, Case{30, 10}, Case{12.6f, 2}}) {
        SCOPED_TRACE(std::to_string(c.top) + " over " + std::to_string(c.bottom));
        CRainParticlesystem rain;
        rain.setPosition(1, 50, 2);
        rain.setSpreadX(-10, 10, 2);
        // Enough drops that every height of the band comes up.
        rain.init(3000, c.top, c.bottom, asset(kRainImage));
        ASSERT_EQ(rain.getParticleCount(), 3000u);
        EXPECT_NE(rain.getTexture(), 0u);
        // For example, top 12.6 over bottom 2 gives a band of round(10.6) = 11, so the test
        // expects whole-unit heights from 3 to 13 above the emitter's y of 50.
        const float band = std::round(c.top - c.bottom);
        float lowest = 1e9f, highest = -1e9f;
        for (unsigned i = 0; i < 3000; ++i) {
            const CVector3& p = rain.getParticle(i)->getPosition();
            const float offset = p.y - 50;
            ASSERT_EQ(offset, std::round(offset)) << "whole-unit heights";
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
            // The test expects x to lie between -3.5 and 6 around the emitter's x of 1. z stays
            // exactly on the emitter because no z spread is set.
            ASSERT_GE(p.x, 1 - 4.5f);
            ASSERT_LE(p.x, 1 + 5.0f);
            ASSERT_EQ(p.z, 2.0f);
        }
        EXPECT_EQ(lowest, c.bottom + 1);
        EXPECT_EQ(highest, c.bottom + band);
    }
}

TEST_F(Particles3D, RainWrapsBelowTheBottomBackToTheTopAndUnbindsItsShader) {
    CRainParticlesystem rain;
    rain.setPosition(0, 5, 0);
    rain.setVelocity(0, -10, 0);
    rain.init(3, 30, 0, asset(kRainImage));
    rain.getParticle(0)->setPosition(1, -2, 3);   // 2 below the bottom
    rain.getParticle(1)->setPosition(-1, 0, 0);   // on it
    rain.getParticle(2)->setPosition(0, 0.5f, 0); // just above: falls on
    // Drop 0, at -2, wraps to 5 + 30 - 2 = 33 and then falls 10 × 0.02 = 0.2, ending at 32.8. Drop
    // 1 sits exactly on the bottom, so it also wraps. Drop 2 is above the bottom and only falls.
    rain.render();
    // Wrapped to 5 + 30 - |0 - y|, then one 20 ms step at -10 units per second.
    const struct {
        float x, y, z;
    } expected[] = {{1, 33 - 0.2f, 3}, {-1, 35 - 0.2f, 0}, {0, 0.5f - 0.2f, 0}};
    for (unsigned i = 0; i < 3; ++i) {
        CParticle& drop = *rain.getParticle(i);
        EXPECT_FLOAT_EQ(drop.getPosition().x, expected[i].x) << "drop " << i;
        EXPECT_FLOAT_EQ(drop.getPosition().y, expected[i].y) << "drop " << i;
        EXPECT_FLOAT_EQ(drop.getPosition().z, expected[i].z) << "drop " << i;
        EXPECT_FLOAT_EQ(drop.getVelocity().y, -10.0f) << "drop " << i;
    }
    // Returns 0 when no program object is bound, showing that render unbound its shader.
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    EXPECT_TRUE(depthWrites());
    EXPECT_FALSE(isEnabled(GL_BLEND));
}

TEST_F(Particles3D, RainShowsOnScreen) {
    CRainParticlesystem rain;
    rain.setPosition(0, -10, 0);
    rain.setSpreadX(-100, 100, 10);
    rain.setSpreadZ(-50, 50, 10);
    // The emitter sits 10 below the origin with a 20-unit band, so the drops cross the middle of
    // the view.
    rain.init(300, 20, 0, asset(kRainImage));
    rain.render();
    EXPECT_GT(readFrame().lit, 200);
}

}  // namespace
