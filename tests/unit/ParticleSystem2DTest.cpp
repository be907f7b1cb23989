// Simulation rules of the 2D particle system at a fixed time step, run
// headless (initParticles + advance: no texture, no OpenGL).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CRandom.h"
#include "scene2d/Particle/CParticle2D.h"
#include "scene2d/Particle/CParticleSystem2D.h"

namespace {

// A system whose single particle starts at rest exactly on the emitter.
class OneParticle : public testing::Test {
protected:
    // The fixed seed makes every draw repeatable. Zero-width offset and velocity ranges put the
    // particle at rest on (100, 200); tests may change the life range before initParticles,
    // because ranges are read at spawn.
    void SetUp() override {
        CRandom::seed(1234);
        system.setPosition(100, 200);
        system.setOffsetRangeX(0, 0, 1);
        system.setOffsetRangeY(0, 0, 1);
        system.setVelocityRangeX(0, 0, 1);
        system.setVelocityRangeY(0, 0, 1);
        system.setLifeRange(50, 50);
    }
    // Valid only after initParticles has made at least one particle.
    CParticle2D& only() { return *system.getParticle(0); }

    CParticleSystem2D system;
};

// Life ages by 10 per second, so each 0.1 s step takes 1 off. Alpha follows the life before that
// step's ageing: 5/5, 4/5, … 1/5.
TEST_F(OneParticle, AlphaFallsLinearlyAndTheParticleRespawnsWhenItsLifeIsUsedUp) {
    system.setLifeRange(5, 5);
    system.initParticles(1);
    const float expected[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    for (float alpha : expected) {
        system.advance(0.1f);
        EXPECT_NEAR(only().getAlpha(), alpha, 1e-5f);
    }
    EXPECT_LE(only().getLife(), 1e-5f);
    // The next spawn takes the range in force at respawn time.
    system.setLifeRange(7, 7);
    system.advance(0.1f);
    // Respawn with life 7, then one step of ageing gives 6, with alpha back to 7/7.
    EXPECT_NEAR(only().getLife(), 6.0f, 1e-5f);
    EXPECT_NEAR(only().getAlpha(), 1.0f, 1e-6f);
}

TEST_F(OneParticle, ABornDeadParticleShowsFaintlyForOneFrame) {
    system.setLifeRange(0, 0);
    system.initParticles(1);
    system.advance(0.1f);
    // A life of 0 is not clamped: it goes negative after ageing, and the particle is still drawn
    // at this alpha.
    EXPECT_FLOAT_EQ(only().getAlpha(), 0.05f);
    EXPECT_LT(only().getLife(), 0.0f);
}

TEST_F(OneParticle, WindAndGravityAccelerateAParticleAtRest) {
    struct Case {
        float windX, windY, gravity, dt;
        float vx, vy, dx, dy;
    };
    const Case cases[] = {
        // Wind (100, 0) over half a second: +50 px/s, 25 px moved.
        {100, 0, 0, 0.5f, 50, 0, 25, 0},
        // Positive gravity pulls towards the top of the window.
        {0, 0, 10, 1.0f, 0, -10, 0, -10},
        // Both add up; gravity is applied before the wind.
        {-20, 4, 10, 0.5f, -10, -3, -5, -1.5f},
    };
    // Each case builds a fresh system with the fixture's settings, because wind and gravity are
    // set before initParticles. Third case: vy = -10·0.5 + 4·0.5 = -3, and y moves by the new
    // velocity, -3·0.5 = -1.5.
    for (const Case& c : cases) {
        CParticleSystem2D s;
        s.setPosition(100, 200);
        s.setOffsetRangeX(0, 0, 1);
        s.setOffsetRangeY(0, 0, 1);
        s.setVelocityRangeX(0, 0, 1);
        s.setVelocityRangeY(0, 0, 1);
        s.setLifeRange(50, 50);
        s.setWind(c.windX, c.windY);
        s.setGravity(c.gravity);
        s.initParticles(1);
        s.advance(c.dt);
        CParticle2D& p = *s.getParticle(0);
        EXPECT_FLOAT_EQ(p.getVelocity().x, c.vx) << c.windX << "," << c.gravity;
        EXPECT_FLOAT_EQ(p.getVelocity().y, c.vy) << c.windX << "," << c.gravity;
        EXPECT_FLOAT_EQ(p.getPosition().x, 100 + c.dx) << c.windX << "," << c.gravity;
        EXPECT_FLOAT_EQ(p.getPosition().y, 200 + c.dy) << c.windX << "," << c.gravity;
        EXPECT_FLOAT_EQ(p.getLife(), 50 - 10 * c.dt);
    }
}

TEST_F(OneParticle, GravityKeepsAcceleratingOverSeveralFrames) {
    system.setGravity(10);
    system.initParticles(1);
    for (int i = 0; i < 4; ++i) system.advance(0.25f);
    // Semi-implicit Euler: v = -10, y moved -(2.5 + 5 + 7.5 + 10) / 4.
    EXPECT_FLOAT_EQ(only().getVelocity().y, -10.0f);
    EXPECT_FLOAT_EQ(only().getPosition().y, 200.0f - 6.25f);
    // setGravity stores its argument negated as the y of the gravity vector, so positive values
    // point up the screen.
    EXPECT_FLOAT_EQ(system.getGravity().y, -10.0f);
}

TEST_F(OneParticle, GrowthAppliesPerSecondAndRespawnRestoresTheSize) {
    system.setGrowth(23);
    system.setGrowth(0);  // cannot switch growth off again
    // The second call, with 0, leaves the growth at 23.
    EXPECT_FLOAT_EQ(system.getGrowth(), 23.0f);
    system.setParticleSize(10, 20, 99);
    system.setLifeRange(5, 5);
    system.initParticles(1);
    system.advance(0.5f);
    // 23 per second over half a second adds 11.5: 10 → 21.5 and 20 → 31.5.
    EXPECT_FLOAT_EQ(only().getSize().x, 21.5f);
    EXPECT_FLOAT_EQ(only().getSize().y, 31.5f);
    system.advance(0.5f);  // life reaches 0
    system.advance(0.5f);  // respawn: size back to 10 x 20, then grows again
    EXPECT_FLOAT_EQ(only().getSize().x, 21.5f);
    EXPECT_FLOAT_EQ(only().getSize().y, 31.5f);
}

TEST_F(OneParticle, WithoutGrowthTheSizeStays) {
    system.setParticleSize(10, 20, 0);
    system.initParticles(1);
    system.advance(0.5f);
    EXPECT_FLOAT_EQ(only().getSize().x, 10.0f);
    EXPECT_FLOAT_EQ(only().getSize().y, 20.0f);
}

TEST_F(OneParticle, FrozenAndInactiveSystemsDoNotMove) {
    system.setWind(100, 0);
    system.setLifeRange(1, 1);
    system.initParticles(1);
    system.setAnimating(false);
    only().setLife(0);
    only().setPosition(0, 0);
    system.advance(1.0f);
    // Dead particles are still re-emitted, but nothing moves or ages.
    EXPECT_FLOAT_EQ(only().getLife(), 1.0f);
    EXPECT_FLOAT_EQ(only().getPosition().x, 100.0f);
    system.setAnimating(true);
    system.setActive(false);
    system.advance(1.0f);
    EXPECT_FLOAT_EQ(only().getLife(), 1.0f);
    EXPECT_FLOAT_EQ(only().getPosition().x, 100.0f);
}

TEST_F(OneParticle, ParticlesTakeTheSystemColourAtBirthAndAtEveryRespawn) {
    system.setColor(0.1f, 0.2f, 0.3f, 0.4f);
    system.setLifeRange(1, 1);
    system.initParticles(1);
    EXPECT_FLOAT_EQ(only().getRed(), 0.1f);
    EXPECT_FLOAT_EQ(only().getGreen(), 0.2f);
    EXPECT_FLOAT_EQ(only().getBlue(), 0.3f);
    EXPECT_FLOAT_EQ(only().getAlpha(), 0.4f);
    // alpha, green, blue, red
    system.setColorAGBR(0.9f, 0.8f, 0.7f, 0.6f);
    system.advance(0.1f);
    system.advance(0.1f);  // respawned here
    // setColorAGBR takes alpha first and red last, so red comes from 0.6. With life 1, the first
    // 0.1 s step uses it up, and the second respawns the particle with the new colour.
    EXPECT_FLOAT_EQ(only().getRed(), 0.6f);
    EXPECT_FLOAT_EQ(only().getGreen(), 0.8f);
    EXPECT_FLOAT_EQ(only().getBlue(), 0.7f);
}

TEST(ParticleSystem2D, SpawnDrawsOffsetsVelocitiesAndLifeInThatOrder) {
    CParticleSystem2D s;
    s.setPosition(200, 350);
    s.setOffsetRangeX(10, 50, 1.0f);
    s.setOffsetRangeY(-4, 6, 2.0f);
    s.setVelocityRangeX(-30, 30, 10.0f);
    s.setVelocityRangeY(100, 180, -1.0f);
    s.setLifeRange(2, 12);
    // Reseeding with 77 replays the same five draws for the spawn. Each value is min + 1 + r %
    // (max − min), then divided by the divisor: x offset 11..50, y offset (−3..6)/2, and a divisor
    // of −1 flips the y velocity to −(101..180).
    CRandom::seed(77);
    std::vector<uint32_t> r;
    for (int i = 0; i < 5; ++i) r.push_back(CRandom::next());
    CRandom::seed(77);
    s.initParticles(1);
    CParticle2D& p = *s.getParticle(0);
    EXPECT_FLOAT_EQ(p.getPosition().x, 200 + float(r[0] % 40 + 11));
    EXPECT_FLOAT_EQ(p.getPosition().y, 350 + (float(r[1] % 10) - 3) / 2.0f);
    EXPECT_FLOAT_EQ(p.getVelocity().x, (float(r[2] % 60) - 29) / 10.0f);
    EXPECT_FLOAT_EQ(p.getVelocity().y, -float(r[3] % 80 + 101));
    EXPECT_FLOAT_EQ(p.getLife(), float(r[4] % 10 + 3));
}

TEST(ParticleSystem2D, RandomRangesCoverMinPlusOneToMax) {
    CRandom::seed(5);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 4000; ++i) {
        // (−9..10)/100 gives −0.09..0.10; both ends must actually occur in 4000 draws.
        const float v = CParticleSystem2D::randomInRange(-10, 10, 100.0f);
        ASSERT_GE(v, -0.09f - 1e-6f);
        ASSERT_LE(v, 0.10f + 1e-6f);
        sawLow |= v < -0.085f;
        sawHigh |= v > 0.095f;
        // randomLife follows the same min + 1 rule, so 1..300 yields 2..300.
        const float life = CParticleSystem2D::randomLife(1, 300);
        ASSERT_GE(life, 2.0f);
        ASSERT_LE(life, 300.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(ParticleSystem2D, DegenerateRangesStayFinite) {
    struct Case {
        int min, max;
        float divisor;
        float lo, hi;
    };
    const Case cases[] = {
        {5, 5, 100.0f, 5, 5},       // equal bounds: undivided
        {0, 0, 0.0f, 0, 0},         // the default x velocity
        {3, 1, 1.0f, 2, 3},         // reversed bounds are swapped
        {0, 4, 0.0f, 1, 4},         // zero divisor: undivided
        {INT32_MIN, INT32_MAX, 1.0f, float(INT32_MIN), float(INT32_MAX)},
    };
    CRandom::seed(9);
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const float v = CParticleSystem2D::randomInRange(c.min, c.max, c.divisor);
            ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
            ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
        }
    }
    // Equal bounds return the bound itself, not bound + 1.
    EXPECT_FLOAT_EQ(CParticleSystem2D::randomLife(7, 7), 7.0f);
}

TEST(ParticleSystem2D, EqualOffsetBoundsPlaceEveryParticleExactly) {
    CRandom::seed(3);
    CParticleSystem2D s;
    s.setPosition(40, 60);
    s.setOffsetRangeX(5, 5, 100.0f);
    s.initParticles(50);
    ASSERT_EQ(s.getParticleCount(), 50u);
    for (unsigned i = 0; i < 50; ++i) {
        // An offset of exactly 5, undivided, on top of x = 40.
        EXPECT_FLOAT_EQ(s.getParticle(i)->getPosition().x, 45.0f);
        EXPECT_FLOAT_EQ(s.getParticle(i)->getPosition().y, 60.0f);
    }
    EXPECT_EQ(s.getParticle(50), nullptr);
}

TEST(ParticleSystem2D, PoolSizeAndParticleAddressesSurviveAFurtherInit) {
    CParticleSystem2D s;
    // Zero and negative counts add nothing.
    s.initParticles(0);
    s.initParticles(-3);
    EXPECT_EQ(s.getParticleCount(), 0u);
    s.initParticles(10);
    CParticle2D* first = s.getParticle(0);
    // A further init appends to the pool: 10 + 1000 = 1010, and existing particles keep their
    // addresses.
    s.initParticles(1000);
    EXPECT_EQ(s.getParticleCount(), 1010u);
    EXPECT_EQ(s.getParticle(0), first);
    // Respawning during advance neither grows nor shrinks the pool.
    for (int i = 0; i < 100; ++i) s.advance(0.3f);
    EXPECT_EQ(s.getParticleCount(), 1010u);
}

TEST(ParticleSystem2D, EmitterTravelsAlongItsNormalisedDirection) {
    CParticleSystem2D s;
    s.setPosition(10, 10);
    s.setSpeed(10);
    // With a zero direction the emitter stays put.
    s.moveEmitter(1.0f);  // no direction yet
    EXPECT_FLOAT_EQ(s.getPosition().x, 10.0f);
    s.setDirection(CVector2(3, 4));
    // setDirection normalises: (3, 4) has length 5.
    EXPECT_FLOAT_EQ(s.getDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(s.getDirection().y, 0.8f);
    s.moveEmitter(0.5f);
    // The emitter moves by speed · time along the direction: 10 · 0.5 · 0.6 = 3 and 10 · 0.5 · 0.8
    // = 4.
    EXPECT_FLOAT_EQ(s.getPosition().x, 13.0f);
    EXPECT_FLOAT_EQ(s.getPosition().y, 14.0f);
    s.setActive(false);
    s.moveEmitter(0.5f);
    EXPECT_FLOAT_EQ(s.getPosition().x, 13.0f);
}

TEST(Particle2D, DefaultsAndSetters) {
    CParticle2D p;
    EXPECT_FLOAT_EQ(p.getRed(), 1.0f);
    EXPECT_FLOAT_EQ(p.getGreen(), 0.4f);
    EXPECT_FLOAT_EQ(p.getBlue(), 0.5f);
    EXPECT_FLOAT_EQ(p.getLife(), 300.0f);
    p.setColorAGBR(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FLOAT_EQ(p.getAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(p.getGreen(), 0.2f);
    EXPECT_FLOAT_EQ(p.getBlue(), 0.3f);
    EXPECT_FLOAT_EQ(p.getRed(), 0.4f);
    p.setGrowth(0);
    // A growth of 0 still counts as growing for a single particle.
    EXPECT_TRUE(p.isGrowing());
    p.setSize(CVector2(3, 4));
    p.getSize().x = 9;
    // getSize returns a reference, and resetSize restores the size last given to setSize.
    p.resetSize();
    EXPECT_FLOAT_EQ(p.getSize().x, 3.0f);
    // Fade uses the life before this step's ageing.
    p.setLife(4);
    p.updateWithFade(CVector2(0, 0), CVector2(0, 0), 0.1f);
    EXPECT_FLOAT_EQ(p.getAlpha(), 1.0f);
    p.update(CVector2(0, 0), CVector2(0, 0), 0.1f);
    EXPECT_FLOAT_EQ(p.getAlpha(), 1.0f);  // update leaves alpha alone
    // Each of the two 0.1 s steps ages the life by 1: 4 → 2.
    EXPECT_FLOAT_EQ(p.getLife(), 2.0f);
}

}  // namespace

namespace {

TEST_F(OneParticle, SizeAndGrowthSetAfterInitReachThePool) {
    system.initParticles(3);
    system.setParticleSize(7, 9, 0);
    system.setGrowth(2.0f);
    for (unsigned int i = 0; i < 3; ++i) {
        // Size and growth set after init reach particles that already exist.
        EXPECT_EQ(system.getParticle(i)->getSize().x, 7);
        EXPECT_EQ(system.getParticle(i)->getSize().y, 9);
        EXPECT_EQ(system.getParticle(i)->getGrowth(), 2.0f);
    }
    system.advance(0.5f);
    // 7 + 2 · 0.5 = 8.
    EXPECT_FLOAT_EQ(only().getSize().x, 8.0f);
}

TEST_F(OneParticle, AOneShotPoolWaitsForItsBurstAndIsNotEmittedAgain) {
    system.setRepeating(false);
    system.setLifeRange(5, 5);
    // A non-repeating pool starts with every particle dead.
    system.initParticles(4);
    EXPECT_EQ(system.getLiveCount(), 0u);
    system.advance(0.1f);
    EXPECT_EQ(system.getLiveCount(), 0u) << "dead until the burst";

    system.setPosition(300, 40);
    // A burst emits the whole pool at the emitter's current position.
    system.burst();
    EXPECT_EQ(system.getLiveCount(), 4u);
    EXPECT_EQ(only().getPosition().x, 300);
    EXPECT_EQ(only().getPosition().y, 40);
    // Life 5 at 10 units a second: gone after half a second, and it stays so.
    for (int step = 0; step < 10; ++step) system.advance(0.1f);
    EXPECT_EQ(system.getLiveCount(), 0u);
    system.burst();
    EXPECT_EQ(system.getLiveCount(), 4u);

    // A repeating pool re-emits as before.
    system.setRepeating(true);
    for (int step = 0; step < 10; ++step) system.advance(0.1f);
    // The extra short step comes after the burst's particles have died, and with repeating on it
    // re-emits some of them.
    system.advance(0.01f);
    EXPECT_GT(system.getLiveCount(), 0u);
}

}  // namespace
