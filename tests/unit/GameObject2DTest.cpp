// Movement and collision logic of 2D game objects. The sprite files do not
// exist, so nothing reaches OpenGL; frame sizes are set on the empty frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/CTexture.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CGameObjectManager.h"
#include "scene2d/CSprite.h"

namespace {

const char* const kMissing = "/nonexistent/marten/sprite";

// An object whose first frame claims the given size. The first refresh after
// the size change still uses the old size, so refresh once up front.
std::unique_ptr<CGameObject2D> makeObject(float x, float y, float w = 32, float h = 32) {
    auto object = std::make_unique<CGameObject2D>(kMissing, 1, x, y, 999);
    CTexture* frame = object->getSprite(0)->getFrame(0);
    frame->setWidth(w);
    frame->setHeight(h);
    object->getBoundingBox();
    return object;
}

TEST(GameObject2DTest, ConstructorDefaults) {
    CGameObject2D object(kMissing, 2, 10, 20, 998);
    EXPECT_EQ(object.getPosition().x, 10);
    EXPECT_EQ(object.getPosition().y, 20);
    EXPECT_EQ(object.getNextPosition().x, 10);
    EXPECT_EQ(object.getNextPosition().y, 20);
    EXPECT_EQ(object.getSpeed(), 0);
    EXPECT_TRUE(object.isVisible());
    EXPECT_EQ(object.getSpriteCount(), 1u);
    EXPECT_EQ(object.getCurrentSprite(), 0u);
    EXPECT_EQ(object.getSprite(0)->getFrameCount(), 2u);
    EXPECT_EQ(object.getSprite(0)->getFps(), 7u);
    EXPECT_EQ(object.getId(), 998);
    // A frame that failed to load has no size, so neither has the box.
    const CBoundingBox2D& box = object.getBoundingBox();
    EXPECT_EQ(box.min.x, 10);
    EXPECT_EQ(box.max.x, 10);
    EXPECT_EQ(box.width, 0);
}

TEST(GameObject2DTest, MovesChangeOnlyTheProposal) {
    auto object = makeObject(100, 100);
    object->moveLeft(3);
    object->moveUp(4);
    object->moveRight(10);
    object->moveDown(1);
    EXPECT_EQ(object->getPosition().x, 100);
    EXPECT_EQ(object->getPosition().y, 100);
    EXPECT_EQ(object->getNextPosition().x, 107);
    EXPECT_EQ(object->getNextPosition().y, 97);
    object->rejectMove();
    EXPECT_EQ(object->getNextPosition().x, 100);
    object->moveRight(5);
    object->acceptMove();
    EXPECT_EQ(object->getPosition().x, 105);
}

TEST(GameObject2DTest, MoveAndMoveForwardNormaliseTheCallersVector) {
    auto object = makeObject(0, 0);
    CVector2 heading(3, 4);
    object->setDirection(heading);
    object->setSpeed(10);
    object->moveForward();
    EXPECT_FLOAT_EQ(heading.x, 0.6f);
    EXPECT_FLOAT_EQ(heading.y, 0.8f);
    EXPECT_FLOAT_EQ(object->getNextPosition().x, 6);
    EXPECT_FLOAT_EQ(object->getNextPosition().y, 8);
    // The heading is shared: the caller steers by changing its vector.
    heading = CVector2(-1, 0);
    object->moveForward();
    EXPECT_FLOAT_EQ(object->getNextPosition().x, -4);

    CVector2 dir(0, -2);
    object->move(dir, 5);
    EXPECT_FLOAT_EQ(dir.y, -1);
    EXPECT_FLOAT_EQ(object->getNextPosition().y, 3);
    CVector2 zero(0, 0);
    object->move(zero, 5);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_FLOAT_EQ(object->getNextPosition().x, -4);
    EXPECT_FLOAT_EQ(object->getNextPosition().y, 3);
    EXPECT_EQ(object->getPosition().x, 0);
}

TEST(GameObject2DTest, SetPositionSharesTheVectorAndCopiesTheProposal) {
    auto object = makeObject(0, 0);
    CVector2 shared(40, 50);
    object->setPosition(shared);
    shared.x = 70;
    EXPECT_EQ(object->getPosition().x, 70);
    EXPECT_EQ(object->getNextPosition().x, 40);
    object->setPosition(1, 2);
    EXPECT_EQ(shared.x, 1);
    EXPECT_EQ(shared.y, 2);
    EXPECT_EQ(object->getNextPosition().x, 1);
    object->moveRight(9);
    object->acceptMove();
    EXPECT_EQ(shared.x, 10);
}

TEST(GameObject2DTest, BoxRefreshUsesTheHeldSizeThenTheFirstAnimation) {
    auto object = makeObject(10, 20, 32, 16);
    CBoundingBox2D& box = object->getBoundingBox();
    EXPECT_EQ(&box, &object->getNextBoundingBox());
    object->moveRight(5);
    object->getNextBoundingBox();
    EXPECT_EQ(box.min.x, 15);
    EXPECT_EQ(box.max.x, 47);
    EXPECT_EQ(box.max.y, 36);

    // A second animation resizes the box to its own first frame...
    CSprite extra(kMissing, 1, 0, 0);
    extra.getFrame(0)->setWidth(8);
    extra.getFrame(0)->setHeight(4);
    object->addSprite(extra);
    EXPECT_EQ(object->getSpriteCount(), 2u);
    EXPECT_EQ(box.min.x, 10);
    EXPECT_EQ(box.max.x, 18);
    EXPECT_EQ(box.max.y, 24);
    // ...for one refresh; after it the first animation's size is back.
    object->getBoundingBox();
    EXPECT_EQ(box.max.x, 18);
    object->getBoundingBox();
    EXPECT_EQ(box.max.x, 42);
    EXPECT_EQ(box.max.y, 36);
}

TEST(GameObject2DTest, AnimationIndexesOutOfRangeAreIgnored) {
    CGameObject2D object(kMissing, 1, 0, 0, 1);
    object.addSprite(kMissing, 3);
    ASSERT_EQ(object.getSpriteCount(), 2u);
    EXPECT_EQ(object.getSprite(1)->getFps(), 20u);
    EXPECT_EQ(object.getSprite(2), nullptr);

    object.setCurrentSprite(1);
    object.setCurrentSprite(5);
    EXPECT_EQ(object.getCurrentSprite(), 1u);

    object.setAnimationFps(11, 1);
    EXPECT_EQ(object.getSprite(0)->getFps(), 7u);
    EXPECT_EQ(object.getSprite(1)->getFps(), 11u);
    for (int index : {2, 100, -2}) object.setAnimationFps(3, index);
    EXPECT_EQ(object.getSprite(0)->getFps(), 7u);
    EXPECT_EQ(object.getSprite(1)->getFps(), 11u);
    object.setAnimationFps(12, -1);
    EXPECT_EQ(object.getSprite(0)->getFps(), 12u);
    EXPECT_EQ(object.getSprite(1)->getFps(), 12u);

    object.resetAnimation(2);
    object.resetAnimation(0xFFFFFFFFu);
    object.resetAnimation();

    // Animations without frames give a box without size.
    CSprite frameless;
    CGameObject2D empty(kMissing, 0, 5, 5, 2);
    EXPECT_EQ(empty.getBoundingBox().width, 0);
    empty.addSprite(frameless);
    EXPECT_EQ(empty.getNextBoundingBox().max.x, 5);
    EXPECT_EQ(empty.getBoundingBox().height, 0);
}

// The manager's pair test on proposed boxes.
class CollisionTest : public testing::Test {
protected:
    CGameObject2D& add(float x, float y) {
        objects.push_back(makeObject(x, y));
        manager.addObject(*objects.back());
        return *objects.back();
    }
    std::vector<std::unique_ptr<CGameObject2D>> objects;
    CGameObjectManager manager;
};

TEST_F(CollisionTest, MoverStopsWhereItsBoxWouldTouch) {
    CGameObject2D& mover = add(0, 0);
    CGameObject2D& wall = add(100, 0);
    for (int frame = 0; frame < 30; ++frame) {
        mover.moveRight(4);
        manager.resolveCollisions();
    }
    // 64..96 is clear of 100..132; 68 would reach 100, and touching counts.
    EXPECT_EQ(mover.getPosition().x, 64);
    EXPECT_EQ(mover.getNextPosition().x, 64);
    EXPECT_EQ(wall.getPosition().x, 100);
}

TEST(CollisionCasesTest, TouchingEdgesAndCornersAreCollisions) {
    struct Case {
        float dx, dy;
        bool accepted;
    };
    // The obstacle's box spans 100..132 on both axes; the mover's is 32 x 32.
    const Case cases[] = {
        {67, 0, true},     // right edge at 99: apart on x
        {68, 68, false},   // right edge on 100 and bottom edge on 100: corner touch
        {68, 80, false},   // edge touch with overlap on y
        {68, 67, true},    // edge touch on x, apart on y
        {67, 67, true},    // diagonal, one pixel apart
        {80, 80, false},   // overlap
        {133, 133, true},  // left edge past 132
        {132, 100, false}, // left edge on 132
    };
    for (const Case& c : cases) {
        auto moverObject = makeObject(0, 0);
        auto obstacle = makeObject(100, 100);
        CGameObject2D& mover = *moverObject;
        CGameObjectManager manager;
        manager.addObject(mover);
        manager.addObject(*obstacle);
        mover.moveRight(c.dx);
        mover.moveDown(c.dy);
        manager.resolveCollisions();
        EXPECT_EQ(mover.getPosition().x, c.accepted ? c.dx : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(mover.getPosition().y, c.accepted ? c.dy : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(mover.getNextPosition().x, mover.getPosition().x);
    }
}

TEST_F(CollisionTest, AcceptedByAnEarlierPairThenRejectedKeepsTheMove) {
    CGameObject2D& mover = add(0, 0);
    add(500, 500);              // far away: visited first, accepts
    CGameObject2D& wall = add(36, 0);
    mover.moveRight(4);         // 4..36 touches the wall
    manager.resolveCollisions();
    EXPECT_EQ(mover.getPosition().x, 4);
    EXPECT_EQ(mover.getNextPosition().x, 4);
    EXPECT_EQ(wall.getPosition().x, 36);
}

TEST_F(CollisionTest, RejectedByAnEarlierPairThenAcceptedStays) {
    CGameObject2D& mover = add(0, 0);
    add(36, 0);                 // the wall: visited first, rejects
    add(500, 500);
    mover.moveRight(4);
    manager.resolveCollisions();
    EXPECT_EQ(mover.getPosition().x, 0);
    EXPECT_EQ(mover.getNextPosition().x, 0);
}

TEST_F(CollisionTest, AloneAProposalIsNeverAcceptedAndKeepsGrowing) {
    CGameObject2D& single = add(10, 10);
    CVector2 down(0, 1);
    single.setDirection(down);
    single.setSpeed(5);
    for (int frame = 1; frame <= 4; ++frame) {
        single.moveForward();
        manager.resolveCollisions();
        EXPECT_EQ(single.getPosition().y, 10);
        EXPECT_EQ(single.getNextPosition().y, 10 + 5 * frame);
    }
}

}  // namespace

namespace {

// Who hit whom: the blocked pairs of the last resolve, picking by point, and
// objects taken off the list.
TEST_F(CollisionTest, HitsNameTheBlockersOfTheLastFrameAndRemovedObjectsLeave) {
    CGameObject2D& mover = add(0, 0);
    CGameObject2D& wall = add(100, 0);
    CGameObject2D& far = add(400, 400);
    mover.moveRight(4);
    manager.resolveCollisions();
    EXPECT_TRUE(manager.getHits(mover).empty());
    for (int frame = 0; frame < 20; ++frame) {
        mover.moveRight(4);
        manager.resolveCollisions();
    }
    ASSERT_EQ(manager.getHits(mover), std::vector<CGameObject2D*>{&wall});
    EXPECT_EQ(manager.getHits(wall), std::vector<CGameObject2D*>{&mover});
    EXPECT_TRUE(manager.getHits(far).empty());

    EXPECT_EQ(manager.objectAt(110, 10), &wall);
    EXPECT_EQ(manager.objectAt(70, 31), &mover);
    EXPECT_EQ(manager.objectAt(300, 300), nullptr);

    manager.removeObject(wall);
    EXPECT_TRUE(manager.getHits(mover).empty());
    EXPECT_EQ(manager.objectAt(110, 10), nullptr);
    EXPECT_EQ(manager.getObjects().size(), 2u);
    // Nothing blocks the way any more; removing twice is harmless.
    manager.removeObject(wall);
    mover.moveRight(4);
    manager.resolveCollisions();
    EXPECT_EQ(mover.getPosition().x, 68);
    EXPECT_TRUE(manager.getHits(mover).empty());
}

}  // namespace
