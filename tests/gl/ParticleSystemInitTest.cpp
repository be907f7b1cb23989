// Creation of the 3D particle pool: spawn ranges, colours, texture and the
// point-size query (init needs an OpenGL context).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GlTestSupport.h"
#include "core/CRandom.h"
#include "scene3d/CParticleSystem.h"

namespace fs = std::filesystem;

namespace {

// Writes an opaque white 8×8 PNG the first time it is called in a process. If convert fails the
// path is empty, and that shows up as a zero texture in the checks below.
std::string particleImage() {
    static const std::string path = [] {
        const fs::path dir = fs::temp_directory_path() / ("marten-particles3d-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path file = dir / "particle.png";
        const std::string command = "convert -size 8x8 xc:white PNG32:" + file.string() + " 2>/dev/null";
        if (std::system(command.c_str()) != 0 || !fs::exists(file)) return std::string();
        return file.string();
    }();
    return path;
}

TEST(ParticleSystem3D, DefaultSpawnRanges) {
    CRandom::seed(11);
    CParticleSystem s;
    s.setPosition(5, 6, 7);
    s.init(500, particleImage(), true, false);
    ASSERT_EQ(s.getParticleCount(), 500u);
    EXPECT_NE(s.getTexture(), 0u);
    EXPECT_GT(s.getMaxPointSize(), 0.0f);
    EXPECT_TRUE(s.usesPointSprites());
    EXPECT_FALSE(s.isAlphaBlend());
    for (unsigned i = 0; i < 500; ++i) {
        CParticle& p = *s.getParticle(i);
        // The test expects x and z within -0.09..0.10 of the emitter at (5, 6, 7), and y exactly
        // on it. The 1e-5 margins absorb float rounding.
        ASSERT_GE(p.getPosition().x - 5, -0.09f - 1e-5f);
        ASSERT_LE(p.getPosition().x - 5, 0.10f + 1e-5f);
        ASSERT_FLOAT_EQ(p.getPosition().y, 6.0f);
        ASSERT_GE(p.getPosition().z - 7, -0.09f - 1e-5f);
        ASSERT_LE(p.getPosition().z - 7, 0.10f + 1e-5f);
        ASSERT_FLOAT_EQ(p.getVelocity().x, 0.0f);
        ASSERT_GE(p.getVelocity().y, 0.001f - 1e-7f);
        ASSERT_LE(p.getVelocity().y, 0.03f + 1e-7f);
        ASSERT_FLOAT_EQ(p.getVelocity().z, 0.0f);
        ASSERT_GE(p.getLife(), 2.0f);
        ASSERT_LE(p.getLife(), 300.0f);
        // The fade is the reciprocal of the life, so a life of 4 fades by 0.25 per unit.
        ASSERT_FLOAT_EQ(p.getFade(), 1.0f / p.getLife());
        // Point sprites keep the particle's own quad size.
        ASSERT_FLOAT_EQ(p.getSize().y, 2.0f);
        ASSERT_FLOAT_EQ(p.getRed(), 1.0f);
    }
    // An index past the end returns nullptr rather than failing.
    EXPECT_EQ(s.getParticle(500), nullptr);
}

TEST(ParticleSystem3D, SettersShapeTheSpawnedParticles) {
    CRandom::seed(12);
    CParticleSystem s;
    s.setSpreadX(3, 3, 100);  // equal bounds: exactly 3, undivided
    s.setSpreadY(-2, 2, 1);
    s.setVelocityY(10, 10, 5);
    s.setVelocityZ(0, 4, 2);
    s.setLifeRange(40, 40);
    s.setGravity(9.8f);
    s.setWind(1, 2, 3);
    s.setPointSize(20);
    s.setFading(false);
    // alpha, green, blue, red; quads take the system's quad size.
    s.init(50, 0.25f, 0.5f, 0.75f, 1.0f, "/nonexistent/particle.png", false, true);
    EXPECT_EQ(s.getTexture(), 0u);
    EXPECT_TRUE(s.isAlphaBlend());
    EXPECT_FALSE(s.usesPointSprites());
    EXPECT_FALSE(s.isFading());
    EXPECT_FLOAT_EQ(s.getPointSize(), 20.0f);
    EXPECT_FLOAT_EQ(s.getGravity().y, -9.8f);
    EXPECT_FLOAT_EQ(s.getWind().z, 3.0f);
    for (unsigned i = 0; i < 50; ++i) {
        CParticle& p = *s.getParticle(i);
        ASSERT_FLOAT_EQ(p.getPosition().x, 3.0f);
        ASSERT_GE(p.getPosition().y, -1.0f);
        ASSERT_LE(p.getPosition().y, 2.0f);
        // Equal velocity bounds give exactly 10 on y. The test expects z from the 0..4 range to
        // fall within 0.5..2.
        ASSERT_FLOAT_EQ(p.getVelocity().y, 10.0f);
        ASSERT_GE(p.getVelocity().z, 0.5f);
        ASSERT_LE(p.getVelocity().z, 2.0f);
        ASSERT_FLOAT_EQ(p.getLife(), 40.0f);
        ASSERT_FLOAT_EQ(p.getSize().y, 1.0f);
        ASSERT_FLOAT_EQ(p.getAlpha(), 0.25f);
        ASSERT_FLOAT_EQ(p.getGreen(), 0.5f);
        ASSERT_FLOAT_EQ(p.getBlue(), 0.75f);
        ASSERT_FLOAT_EQ(p.getRed(), 1.0f);
    }
}

TEST(ParticleSystem3D, AFurtherInitAppendsAndKeepsParticleAddresses) {
    CParticleSystem s;
    s.init(3, particleImage(), true, false);
    CParticle* first = s.getParticle(0);
    const GLuint firstTexture = s.getTexture();
    s.init(0, particleImage(), true, false);
    s.init(400, particleImage(), true, false);
    // Each init appends to the pool: 3 + 0 + 400 = 403 particles. The first particle keeps its
    // address as the pool grows.
    EXPECT_EQ(s.getParticleCount(), 403u);
    EXPECT_EQ(s.getParticle(0), first);
    EXPECT_NE(s.getTexture(), 0u);
    // The first texture must either still be the current one or no longer be a texture name, so
    // repeated inits leave no extra texture alive.
    EXPECT_FALSE(glIsTexture(firstTexture) && firstTexture != s.getTexture());
}

}  // namespace
