// Camera bookkeeping without OpenGL; the translation itself is checked in
// the OpenGL suite.
#include <gtest/gtest.h>

#include <memory>

#include "scene2d/CCamera2D.h"
#include "scene2d/CCameraManager.h"

namespace {

// right 5, left 2 and move 10 give x 13; down 7, up 1 and move −10 give y −4, so down increases y.
TEST(Camera2DTest, MovesAndPositions) {
    CCamera2D camera;
    EXPECT_EQ(camera.getPosition().x, 0);
    camera.moveRight(5);
    camera.moveDown(7);
    camera.moveLeft(2);
    camera.moveUp(1);
    camera.move(10, -10);
    EXPECT_EQ(camera.getPosition().x, 13);
    EXPECT_EQ(camera.getPosition().y, -4);
    camera.setPosition(CVector2(1, 2));
    EXPECT_EQ(camera.getPosition().y, 2);
    // getPosition returns a reference, so writing through it moves the camera, as the 9 read back
    // shows.
    camera.getPosition().x = 9;
    EXPECT_EQ(CCamera2D(3, 4).getPosition().x, 3);
    EXPECT_EQ(camera.getPosition().x, 9);
}

// The manager holds two cameras; the last added starts active, and setCurrentCamera ignores an
// index past the end.
TEST(CameraManagerTest, LastAddedIsActiveAndBadIndexesAreIgnored) {
    CCamera2D first(1, 0), second(2, 0);
    CCamera2D* firstSlot = &first;
    CCamera2D* secondSlot = &second;
    CCameraManager manager;
    manager.addCamera(firstSlot);
    manager.addCamera(secondSlot);
    EXPECT_EQ(manager.getCameraCount(), 2u);
    EXPECT_EQ(manager.getCameraPosition().x, 2);
    manager.setCurrentCamera(0);
    EXPECT_EQ(manager.getCameraPosition().x, 1);
    manager.setCurrentCamera(2);
    EXPECT_EQ(manager.getCurrentCamera(), 0u);
    EXPECT_EQ(manager.getCameraPosition(1).x, 2);

    // Forwarding reaches the active camera only.
    manager.moveRight(10);
    manager.moveDown(3);
    manager.moveLeft(1);
    manager.moveUp(1);
    manager.move(1, 1);
    // Only the first camera moves: x 1 + 10 − 1 + 1 = 11 and y 3 − 1 + 1 = 3.
    EXPECT_EQ(first.getPosition().x, 11);
    EXPECT_EQ(first.getPosition().y, 3);
    EXPECT_EQ(second.getPosition().x, 2);
    EXPECT_EQ(second.getPosition().y, 0);
}

// The manager reads the owner's pointer variable on each use, so it sees the replacement and never
// touches the freed camera.
TEST(CameraManagerTest, ReadsTheOwnersVariableOnEveryUse) {
    struct Owner {
        std::unique_ptr<CCamera2D> storage;
        CCamera2D* camera2D = nullptr;
    } owner;
    owner.storage = std::make_unique<CCamera2D>(0, 0);
    owner.camera2D = owner.storage.get();
    CCameraManager manager;
    manager.addCamera(owner.camera2D);

    auto replacement = std::make_unique<CCamera2D>(50, 0);
    owner.camera2D = replacement.get();
    owner.storage.reset();  // the old camera is gone; the manager must not use it
    EXPECT_EQ(manager.getCameraPosition().x, 50);
    manager.moveUp(5);
    EXPECT_EQ(replacement->getPosition().y, -5);
}

// With no camera, moves do nothing and positions read as zero.
TEST(CameraManagerTest, NoCameraIsHarmless) {
    CCameraManager empty;
    empty.moveRight(3);
    empty.move(1, 1);
    empty.setCurrentCamera(0);
    EXPECT_EQ(empty.getCameraPosition().x, 0);
    EXPECT_EQ(empty.getCameraPosition(7).y, 0);
    // Writing through the fallback vector changes nothing later reads see.
    empty.getCameraPosition().x = 99;
    EXPECT_EQ(empty.getCameraPosition().x, 0);

    // A registered variable that holds no camera behaves like no camera.
    CCamera2D* none = nullptr;
    CCameraManager manager;
    manager.addCamera(none);
    manager.moveLeft(4);
    EXPECT_EQ(manager.getCameraPosition().x, 0);
    CCamera2D late(7, 0);
    none = &late;
    manager.moveLeft(4);
    // The move made while the variable was null was dropped; only the later one counts, so 7 − 4 =
    // 3.
    EXPECT_EQ(late.getPosition().x, 3);
}

}  // namespace
