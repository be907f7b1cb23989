// Motion and fading of one 3D particle under a fixed frame time.
#include <gtest/gtest.h>

#include "FixedFrameClock.h"
#include "scene3d/CParticle.h"

namespace {

class Particle3DStep : public FixedFrameClock {};

TEST_F(Particle3DStep, ForcesThenPositionThenLife) {
    frame(20);
    CParticle p;
    p.setPosition(1, 2, 3);
    p.setVelocity(10, 0, -5);
    p.setLife(50);
    const CVector3 gravity(0, -9.8f, 0);
    const CVector3 wind(2, 0, 1);
    p.update(gravity, wind);
    // v = (10 + 2 * 0.02, -9.8 * 0.02, -5 + 1 * 0.02); the position moves by the new velocity.
    EXPECT_FLOAT_EQ(p.getVelocity().x, 10.04f);
    EXPECT_FLOAT_EQ(p.getVelocity().y, -0.196f);
    EXPECT_FLOAT_EQ(p.getVelocity().z, -4.98f);
    EXPECT_FLOAT_EQ(p.getPosition().x, 1 + 10.04f * 0.02f);
    EXPECT_FLOAT_EQ(p.getPosition().y, 2 - 0.196f * 0.02f);
    EXPECT_FLOAT_EQ(p.getPosition().z, 3 - 4.98f * 0.02f);
    EXPECT_FLOAT_EQ(p.getLife(), 49.8f);
    // The fade is that of the life last set, not of the life left.
    EXPECT_FLOAT_EQ(p.getFade(), 1.0f / 50.0f);
    // Only the fading step touches the colour.
    EXPECT_FLOAT_EQ(p.getAlpha(), 0.5f);
}

TEST_F(Particle3DStep, FadedAlphaIsTheShareOfLifeLeft) {
    // One-second frames take exactly 10 off the life.
    frame(1000);
    struct Case {
        int framesAged;
        float alpha;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 0.75f}, Case{2, 0.5f}, Case{4, 0.1f}}) {
        CParticle p;
        p.setLife(40);
        p.setColor(1, 1, 1, 0.3f);
        const CVector3 none(0, 0, 0);
        for (int i = 0; i < c.framesAged; ++i) p.update(none, none);
        p.updateFaded(none, none);
        EXPECT_FLOAT_EQ(p.getAlpha(), c.alpha) << c.framesAged << " frames aged";
        EXPECT_FLOAT_EQ(p.getLife(), 40.0f - 10.0f * (c.framesAged + 1));
        EXPECT_FLOAT_EQ(p.getRed(), 1.0f);
    }
}

}  // namespace
