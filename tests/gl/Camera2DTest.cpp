// The active 2D camera shifts the 2D game objects drawn after it.
#include <gtest/gtest.h>

#include <memory>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "render/CGraphicsCore.h"
#include "scene2d/CCamera2D.h"
#include "scene2d/CCameraManager.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CGameObjectManager.h"

namespace {

class Camera2DGlTest : public testing::Test {
protected:
    void SetUp() override {
        object = std::make_unique<CGameObject2D>(files.frame("cam", 1, 16, 16, {0, 255, 0}), 1, 100, 50, 999);
        objects.addObject(*object);
        graphicsCore->begin2D();
        glDisable(GL_SCISSOR_TEST);
    }
    void TearDown() override {
        graphicsCore->end2D();
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::identity();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::identity();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }

    // The engine's 2D order: fresh modelview, camera, then the objects.
    void drawFrame() {
        clearFrame();
        MatrixStack::identity();
        cameras.applyCamera();
        objects.updateAndDraw();
    }
    int left() { return firstGreen(58); }
    int top() { return firstGreenInColumn(108); }

    SpriteTestFiles files;
    std::unique_ptr<CGameObject2D> object;
    CGameObjectManager objects;
    CCameraManager cameras;
    // The owner's variable that the manager reads, as an application keeps it.
    std::unique_ptr<CCamera2D> storage;
    CCamera2D* camera2D = nullptr;
};

TEST_F(Camera2DGlTest, ShiftsByTheActiveCameraReadThroughTheOwnersVariable) {
    drawFrame();
    const int baseLeft = left();
    const int baseTop = top();
    ASSERT_GE(baseLeft, 99);
    ASSERT_LE(baseLeft, 101);

    storage = std::make_unique<CCamera2D>(10, 0);
    camera2D = storage.get();
    cameras.addCamera(camera2D);
    drawFrame();
    EXPECT_EQ(left(), baseLeft + 10);

    // A new camera in the same variable is used without registering it.
    auto replacement = std::make_unique<CCamera2D>(50, 0);
    camera2D = replacement.get();
    storage = std::move(replacement);
    drawFrame();
    EXPECT_EQ(left(), baseLeft + 50);

    storage->setPosition(0, 0);
    cameras.moveUp(5);
    drawFrame();
    EXPECT_EQ(left(), baseLeft);
    EXPECT_EQ(top(), baseTop - 5);

    // A variable emptied by its owner draws unshifted.
    camera2D = nullptr;
    drawFrame();
    EXPECT_EQ(left(), baseLeft);
    EXPECT_EQ(top(), baseTop);
}

TEST_F(Camera2DGlTest, SetCurrentCameraSelectsWhichOffsetApplies) {
    drawFrame();
    const int baseLeft = left();
    CCamera2D near(20, 0), far(40, 0);
    CCamera2D* nearSlot = &near;
    CCamera2D* farSlot = &far;
    cameras.addCamera(nearSlot);
    cameras.addCamera(farSlot);
    drawFrame();
    EXPECT_EQ(left(), baseLeft + 40);
    cameras.setCurrentCamera(0);
    drawFrame();
    EXPECT_EQ(left(), baseLeft + 20);
    cameras.setCurrentCamera(2);
    drawFrame();
    EXPECT_EQ(left(), baseLeft + 20);
}

}  // namespace
