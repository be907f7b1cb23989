// MD2 frame timing and animation choice under the engine's fixed tick source.

#include <gtest/gtest.h>

#include <unistd.h>

#include "Models/CMD2Object.h"
#include "core/CTickSource.h"

namespace {

class MD2Animation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access("Data/Models/MD2/tris.md2", R_OK), 0)
            << "Data/Models/MD2/tris.md2 is missing: the build generates it (tools/gen_assets)";
        CTickSource::setFixedStep(20);
        CTickSource::setTicks(0);
        ASSERT_TRUE(creature.load("Data/Models/MD2/tris.md2", ""));   // no skin: no texture to make
    }
    void TearDown() override { CTickSource::setFixedStep(0); }
    CMD2Object creature;
};

TEST_F(MD2Animation, FrameStepsEvery200MsAtTheDefaultSpeed) {
    EXPECT_FLOAT_EQ(creature.getFrameDuration(), 200);
    const struct {
        uint32_t tick;
        float t;
        int frameAfter;
    } steps[] = {{100, 0.5f, 0}, {199, 0.995f, 0}, {200, 1.0f, 1}, {217, 0.085f, 1}, {400, 1.0f, 2}, {1000, 3.0f, 3}};
    for (const auto& s : steps) {
        CTickSource::setTicks(s.tick);
        EXPECT_NEAR(creature.currentTime(creature.nextFrame()), s.t, 1e-4f) << s.tick;
        EXPECT_EQ(creature.getCurrentFrame(), s.frameAfter) << s.tick;
    }
    creature.setAnimationSpeed(10);
    EXPECT_FLOAT_EQ(creature.getFrameDuration(), 100);
}

TEST_F(MD2Animation, AnimationsWrapToTheirStart) {
    // stand is frames 0..19 (end 20), run 20..26 (end 27).
    creature.setAnimation(2);   // == the animation count: the first again
    EXPECT_EQ(creature.getCurrentAnimation(), 0);
    EXPECT_EQ(creature.getCurrentFrame(), 0);
    CTickSource::setTicks(200);
    creature.currentTime(19);
    EXPECT_EQ(creature.nextFrame(), 0);
    creature.setAnimation(1);
    EXPECT_EQ(creature.getCurrentFrame(), 20);
    EXPECT_EQ(creature.nextFrame(), 21);
    CTickSource::setTicks(400);
    creature.currentTime(26);
    EXPECT_EQ(creature.nextFrame(), 20);
    // Bounds follow the current frame.
    EXPECT_LT(creature.getBoundsMin().y, creature.getBoundsMax().y);
}

// Each frame the shadow volume is built from the pose the model is drawn in,
// however the two calls are ordered, also across keyframe steps.
TEST_F(MD2Animation, ShadowAndDrawingShareEachFramesPose) {
    creature.setAnimation(1);
    const tMD2Model& model = creature.getModel();
    for (int frame = 0; frame < 40; ++frame) {
        CTickSource::advanceFrame();
        creature.updateShadowVolume(CVector3(0, 100, 0));
        const CMD2Object::Pose p = creature.pose();
        const CVector3& a = model.objects[static_cast<size_t>(p.from)].vertices[5];
        const CVector3& b = model.objects[static_cast<size_t>(p.to)].vertices[5];
        const CVector3 drawn = a + (b - a) * p.t;
        const CVector3& shadow = creature.getShadowMesh().vertices[5];
        EXPECT_FLOAT_EQ(shadow.x, drawn.x) << "frame " << frame;
        EXPECT_FLOAT_EQ(shadow.z, drawn.z) << "frame " << frame;
        EXPECT_EQ(p.from, creature.getCurrentFrame()) << "frame " << frame;
        // The normals are those of the frame blended from, also after a step.
        const t3DObject& from = model.objects[static_cast<size_t>(p.from)];
        ASSERT_EQ(creature.getShadowMesh().normals.size(), from.normals.size());
        EXPECT_EQ(creature.getShadowMesh().normals[7].x, from.normals[7].x) << "frame " << frame;
        EXPECT_EQ(creature.getShadowMesh().normals[7].y, from.normals[7].y) << "frame " << frame;
    }
}

TEST_F(MD2Animation, HalfHeightAndRefusedFiles) {
    EXPECT_GT(creature.getHalfHeight(), 0);
    EXPECT_EQ(creature.getVertexCount(), 3 * 72);
    CMD2Object missing;
    EXPECT_FALSE(missing.load("Data/Models/MD2/none.md2", ""));
    EXPECT_EQ(missing.getVertexCount(), 0);
    missing.setAnimation(3);   // nothing to choose from: no effect
    missing.updateShadowVolume(CVector3(0, 100, 0));
}

}  // namespace
