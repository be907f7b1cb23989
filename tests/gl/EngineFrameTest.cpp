/*
 * Checks pieces of the engine's frame against the shared graphics core, utils, engine, window
 * manager and 2D object manager: drawing the mouse pointer at a given point, the frame-rate
 * caption, the frame clock and the 2D step's layering and outlines. The tests change global
 * settings (cursor, tick source fixed step and ticks, GUI-over-objects, outlines) and each one
 * puts them back before it ends, so tests that run later see the defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/MatrixStack.h"
#include "GUI/CWindow.h"
#include "GUI/CWindowManager.h"
#include "GlTestSupport.h"
#include "GuiTestSupport.h"
#include "SpriteTestFiles.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CGameObjectManager.h"

namespace {

TEST(EngineFrameTest, MousePointerIsDrawnWhereTheCallerSays) {
    graphicsCore->setMoveCursor(guitest::fixture("cursor.png"));
    graphicsCore->useMoveCursor(true);
    struct Case {
        int x, y, otherX, otherY;
    };
    // The event manager's own position plays no part.
    for (const Case& c : {Case{40, 60, 300, 200}, Case{300, 200, 40, 60}}) {
        clearFrame();
        graphicsCore->push2D();
        graphicsCore->drawMousePointer(c.x, c.y);
        graphicsCore->end2D();
        // Two pixels in from the given point lies inside the cursor image and must read magenta;
        // the other case's point must stay at the cleared black.
        EXPECT_TRUE(guitest::isColour(readPixel(c.x + 2, c.y + 2), 255, 0, 255)) << c.x << "," << c.y;
        EXPECT_TRUE(guitest::isColour(readPixel(c.otherX + 2, c.otherY + 2), 0, 0, 0)) << c.x << "," << c.y;
    }
    // Switched back off so later frames draw no move cursor.
    graphicsCore->useMoveCursor(false);
}

TEST(EngineFrameTest, CaptionShowsTheFrameRateOnceASecond) {
    // The tick source is shared by every test, so its step and tick count are saved here and
    // restored at the end.
    const uint32_t step = CTickSource::getFixedStep();
    const uint32_t ticks = CTickSource::getTicks();
    graphicsCore->setCaption("Frame Test");
    CTickSource::setFixedStep(250);
    CTickSource::setTicks(0);
    CUtils::resetFrameClock();
    auto caption = [] {
        char* title = nullptr;
        char* icon = nullptr;
        // A null title is read as an empty string, so the comparison fails cleanly rather than
        // building a string from null.
        SDL_WM_GetCaption(&title, &icon);
        return std::string(title ? title : "");
    };
    // 250 ms frames: the interval closes on the fifth, which it counts.
    for (int frame = 1; frame <= 5; ++frame) {
        CTickSource::advanceFrame();
        utils->updateFPS();
        EXPECT_EQ(caption(), frame < 5 ? "Frame Test" : "Frame Test Current FPS: 5") << frame;
    }
    CTickSource::setTicks(ticks);
    CTickSource::setFixedStep(step);
    CUtils::resetFrameClock();
}

// The frame clock behind getFrameTime runs with the frame-rate text hidden.
TEST(EngineFrameTest, TheGameClockAdvancesWithoutTheFrameRateText) {
    const uint32_t step = CTickSource::getFixedStep();
    guitest::ScriptedInput input;
    CTickSource::setFixedStep(40);
    CUtils::resetFrameClock();
    engine->showFPS(false);
    // Three updates at a 40 ms fixed step: getFrameTime reports one frame's length in seconds,
    // 0.04, even with the FPS text off.
    for (int frame = 0; frame < 3; ++frame) engine->update();
    EXPECT_NEAR(utils->getFrameTime(), 0.04f, 1e-6f);
    CTickSource::setFixedStep(step);
    CUtils::resetFrameClock();
}

// The engine's 2D step: objects over the GUI (the rule), or under it on
// request; their red outlines on or off.
TEST(EngineFrameTest, GameObjectsOverOrUnderTheGuiWithOrWithoutOutlines) {
    guitest::ScriptedInput input;
    // Parks the scripted pointer away from the panel and the box, so hovering plays no part in
    // what is drawn.
    input.settleAt(600, 460);
    SpriteTestFiles files;
    static CWindow* window = nullptr;
    CWindow panel(100, 100, 300, 200, guitest::fixture("grey.png"), false, 1, 15, 1, false);
    panel.setVisible(true);
    window = &panel;
    windowManager->addWindow(window);
    // The 40x40 box at 150,120 lies over the panel, so the sample at 170,140 shows whichever is on
    // top: green for the object, grey for the GUI.
    CGameObject2D box(files.frame("green", 1, 40, 40, {0, 255, 0}), 1, 150, 120, 990);
    gameObjectManager2D->addObject(box);
    auto frameAt = [](int x, int y) {
        clearFrame();
        MatrixStack::identity();
        engine->update();
        graphicsCore->end2D();
        return readPixel(x, y);
    };
    EXPECT_TRUE(guitest::isColour(frameAt(170, 140), 0, 255, 0));
    // The outline runs along the frame's edge (either pixel next to it).
    auto outlined = [&frameAt] {
        // The box's left edge is at x 150, so the red outline lands on 149 or 150.
        return guitest::isColour(frameAt(149, 140), 255, 0, 0) || guitest::isColour(frameAt(150, 140), 255, 0, 0);
    };
    EXPECT_TRUE(outlined());
    engine->setGuiOverObjects(true);
    EXPECT_TRUE(guitest::isColour(frameAt(170, 140), 128, 128, 128));
    engine->setGuiOverObjects(false);
    gameObjectManager2D->setDrawOutlines(false);
    EXPECT_TRUE(guitest::isColour(frameAt(170, 140), 0, 255, 0));
    EXPECT_FALSE(outlined());
    gameObjectManager2D->setDrawOutlines(true);
    gameObjectManager2D->removeObject(box);
    // Emptying the variable the manager reads takes the panel out of the frame, as the black pixel
    // below shows.
    window = nullptr;
    EXPECT_TRUE(guitest::isColour(frameAt(170, 140), 0, 0, 0)) << "both gone";
}

}  // namespace
