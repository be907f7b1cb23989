// 2D game objects with real PNG frames: box sizes, drawing and the manager's
// frame step, checked on the back buffer.
#include <gtest/gtest.h>

#include <memory>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "render/CGraphicsCore.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CGameObjectManager.h"
#include "render/GLState.h"

namespace {

// Colours for the generated frames: movers are green and obstacles blue, so each can be told apart
// in the frame.
const std::array<uint8_t, 3> kGreen = {0, 255, 0};
const std::array<uint8_t, 3> kBlue = {0, 0, 255};

// Red with 40 of slack on each channel.
bool isRed(const std::array<int, 4>& p) { return p[0] > 215 && p[1] < 40 && p[2] < 40; }

class GameObject2DGlTest : public testing::Test {
protected:
    static void SetUpTestSuite() { files = std::make_unique<SpriteTestFiles>(); }
    static void TearDownTestSuite() { files.reset(); }

    // begin2D turns scissor testing on, as the GraphicsCore test checks, so it is turned off here
    // and no drawing is clipped.
    void SetUp() override {
        clearFrame();
        graphicsCore->begin2D();
        MatrixStack::identity();
        glDisable(GL_SCISSOR_TEST);
    }
    // Undoes begin2D and any wireframe that was set, and resets both matrices, so later tests
    // start from identity.
    void TearDown() override {
        graphicsCore->setWireframe(false);
        graphicsCore->end2D();
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::identity();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::identity();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }

    static std::unique_ptr<SpriteTestFiles> files;
};

std::unique_ptr<SpriteTestFiles> GameObject2DGlTest::files;

TEST_F(GameObject2DGlTest, BoxSizeComesFromTheFirstFrame) {
    // Frame 2 is 40 x 40, but the box takes frame 1's 16 x 24 size: max x is 100 + 16 = 116 and
    // max y is 50 + 24 = 74.
    const std::string tall = files->frame("tall", 1, 16, 24, kGreen);
    files->frame("tall", 2, 40, 40, kGreen);
    CGameObject2D object(tall, 2, 100, 50, 999);
    CBoundingBox2D& box = object.getBoundingBox();
    EXPECT_EQ(box.width, 16);
    EXPECT_EQ(box.height, 24);
    EXPECT_EQ(box.min.x, 100);
    EXPECT_EQ(box.min.y, 50);
    EXPECT_EQ(box.max.x, 116);
    EXPECT_EQ(box.max.y, 74);

    // Adding a sprite resizes the box to the new frame, 40 x 8 from (100, 50), so max becomes 140
    // and 58.
    object.addSprite(files->frame("wide", 1, 40, 8, kBlue), 1);
    EXPECT_EQ(box.max.x, 140);
    EXPECT_EQ(box.max.y, 58);
}

TEST_F(GameObject2DGlTest, DrawsTheSpriteAtItsPositionAndTheOutlineEvenWhenInvisible) {
    CGameObject2D object(files->frame("square", 1, 16, 24, kGreen), 1, 100, 50, 999);
    object.draw();
    // (108, 62) is inside the 16 x 24 sprite at (100, 50). (108, 76) is below its bottom edge at
    // 74, and (97, 62) is left of it.
    EXPECT_TRUE(isGreen(readPixel(108, 62)));
    EXPECT_FALSE(isGreen(readPixel(108, 76)));
    EXPECT_FALSE(isGreen(readPixel(97, 62)));
    // The outline runs along the frame's edges (either pixel next to an edge).
    EXPECT_TRUE(isRed(readPixel(99, 62)) || isRed(readPixel(100, 62)));
    EXPECT_TRUE(isRed(readPixel(115, 62)) || isRed(readPixel(116, 62)));
    EXPECT_TRUE(isRed(readPixel(108, 49)) || isRed(readPixel(108, 50)));
    EXPECT_TRUE(isRed(readPixel(108, 73)) || isRed(readPixel(108, 74)));

    clearFrame();
    // When hidden, the sprite is skipped but draw still outlines the box.
    object.setVisible(false);
    object.draw();
    EXPECT_FALSE(isGreen(readPixel(108, 62)));
    EXPECT_TRUE(isRed(readPixel(99, 62)) || isRed(readPixel(100, 62)));

    clearFrame();
    // drawOnce draws nothing for a hidden object.
    object.drawOnce();
    EXPECT_FALSE(isGreen(readPixel(108, 62)));
    object.setVisible(true);
    // drawOnce shifts the sprite by the given offset, so 108 becomes 308, and draws no outline.
    object.drawOnce(200, 0);
    EXPECT_FALSE(isRed(readPixel(100, 62)));
    EXPECT_TRUE(isGreen(readPixel(308, 62)));
}

TEST_F(GameObject2DGlTest, OutlineLeavesTexturingOffAndRedButTheWireframeViewAsItWas) {
    CGameObject2D object(files->frame("state", 1, 8, 8, kGreen), 1, 10, 10, 1);
    // In both wireframe settings the outline must leave the polygon mode as it found it, turn
    // texturing off and leave the current colour opaque red.
    for (bool wireframe : {false, true}) {
        graphicsCore->setWireframe(wireframe);
        glEnable(GL_TEXTURE_2D);
        // Texturing was enabled directly, so the record is reread before drawing.
        GLState::resynchronise();
        glColor4f(1, 1, 1, 1);
        object.drawBoundingBox();
        EXPECT_EQ(graphicsCore->isWireframe(), wireframe);
        GLint mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], wireframe ? GL_LINE : GL_FILL);
        EXPECT_EQ(mode[1], wireframe ? GL_LINE : GL_FILL);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLfloat colour[4] = {0, 0, 0, 0};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0], 1.0f);
        EXPECT_EQ(colour[1], 0.0f);
        EXPECT_EQ(colour[2], 0.0f);
        EXPECT_EQ(colour[3], 1.0f);
    }
    glColor4f(1, 1, 1, 1);
}

TEST_F(GameObject2DGlTest, ManagerStopsAMoverAtTheObstacleAndDrawsBoth) {
    CGameObject2D mover(files->frame("mover", 1, 32, 32, kGreen), 1, 0, 0, 999);
    CGameObject2D wall(files->frame("wall", 1, 32, 32, kBlue), 1, 100, 0, 998);
    CGameObjectManager manager;
    manager.addObject(mover);
    manager.addObject(wall);
    // At 4 pixels a frame for 30 frames the mover would reach 120. It stops at 64, with its right
    // edge at 96, one step short of the wall's left edge at 100.
    for (int frame = 0; frame < 30; ++frame) {
        clearFrame();
        mover.moveRight(4);
        manager.updateAndDraw();
    }
    EXPECT_EQ(mover.getPosition().x, 64);
    EXPECT_EQ(wall.getPosition().x, 100);
    // 80 lies inside the mover's span of 64 to 96, and 60 lies left of it. 116 lies inside the
    // wall's span of 100 to 132.
    EXPECT_TRUE(isGreen(readPixel(80, 16)));
    EXPECT_FALSE(isGreen(readPixel(60, 16)));
    const auto blue = readPixel(116, 16);
    EXPECT_TRUE(blue[0] < 40 && blue[1] < 40 && blue[2] > 215);
    // The sprites share one shader binding, undone when they are drawn.
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    // The record agrees with OpenGL that no program is in use.
    EXPECT_EQ(GLState::program(), 0u);
}

TEST_F(GameObject2DGlTest, ForwardMovesAreProposedEveryFrame) {
    CGameObject2D a(files->frame("fa", 1, 10, 10, kGreen), 1, 0, 0, 1);
    CGameObject2D b(files->frame("fb", 1, 10, 10, kBlue), 1, 300, 300, 2);
    CVector2 down(0, 2);
    // setDirection normalises the vector it is given, in place: (0, 2) becomes (0, 1).
    a.setDirection(down);
    a.setSpeed(3);
    CGameObjectManager manager;
    manager.addObject(a);
    manager.addObject(b);
    // Two frames at speed 3 with no explicit move call take y from 0 to 3 to 6.
    manager.updateAndDraw();
    manager.updateAndDraw();
    EXPECT_EQ(a.getPosition().y, 6);
    EXPECT_EQ(down.y, 1);
    // Pixel (5, 11) is inside the 10 x 10 sprite, which now spans y 6 to 16.
    EXPECT_TRUE(isGreen(readPixel(5, 11)));
}

}  // namespace
