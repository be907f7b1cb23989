/*
 * Tests of CWindow and CWindowManager that draw real frames through guiFrame, feed mouse input
 * through a ScriptedInput and check the results by window geometry, control state, the clicked id
 * and pixels read back with readPixel. The fixture fixes the tick source's step and time so every
 * frame advances the same way, and undoes the global state some tests change: the step, the move
 * cursor and the clicked id. The manager is given the address of a window variable rather than a
 * window, and several tests swap or empty that variable between frames to show the manager reads
 * it each time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "render/MatrixStack.h"
#include "GuiTestSupport.h"
#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CWindow.h"
#include "GUI/CWindowManager.h"
#include "AppCommon/MainMenuSample.h"
#include "core/CTickSource.h"
#include "engine/Engine.h"

namespace {

using guitest::fixture;
using guitest::guiFrame;
using guitest::isColour;

class WindowManagerTest : public testing::Test {
protected:
    // The current fixed step is saved before it is replaced so TearDown can put it back; step 20
    // and time 5000 make each run of a test see the same ticks.
    void SetUp() override {
        guitest::fixtureDir();
        savedStep = CTickSource::getFixedStep();
        CTickSource::setFixedStep(20);
        CTickSource::setTicks(5000);
    }
    // The move cursor is switched off because one test installs it, and the clicked id goes back
    // to -1 because several tests expect -1 when nothing was clicked.
    void TearDown() override {
        CTickSource::setFixedStep(savedStep);
        graphicsCore->useMoveCursor(false);
        eventManager->setClickedId(-1);
    }
    // A frame of the window manager alone, pointer drawn on top.
    void frame(CWindowManager& manager, float grey = 0.0f) {
        // grey is the clear colour handed to guiFrame; the pointer is drawn after the windows so
        // it lands on top of them.
        guiFrame(
            [&] {
                manager.drawWindows();
                if (withPointer) graphicsCore->drawMousePointer(eventManager->getMouseX(), eventManager->getMouseY());
            },
            grey);
    }
    // Exact float comparison works here because every edge in these tests is a whole number.
    static void expectEdges(CWindow& w, float left, float top, float right, float bottom) {
        EXPECT_EQ(w.getLeft(), left);
        EXPECT_EQ(w.getTop(), top);
        EXPECT_EQ(w.getRight(), right);
        EXPECT_EQ(w.getBottom(), bottom);
    }

    // Holds the step found in SetUp until TearDown restores it.
    uint32_t savedStep = 0;
    // Only the cursor and tooltip test turns this on, since a drawn pointer would cover the pixels
    // the other tests read.
    bool withPointer = false;
    guitest::ScriptedInput input;
};

// The cases show the title bar covering y 80 through 95 and x 0 through 1024 with both ends
// inclusive; one step past any edge is outside.
TEST_F(WindowManagerTest, TitleBarEdgesAreInclusive) {
    CWindow window(0, 80, 1024, 600, fixture("grey.png"), false, 1, 15, 1, false);
    struct Case {
        int x, y;
        bool over;
    };
    const Case cases[] = {{500, 95, true},  {500, 96, false}, {1024, 80, true}, {0, 80, true},
                          {1025, 80, false}, {500, 79, false}, {-1, 85, false}};
    for (const Case& c : cases) {
        input.settleAt(c.x, c.y);
        EXPECT_EQ(window.isMouseOverTitleBar(), c.over) << "pointer at " << c.x << ", " << c.y;
    }
}

TEST_F(WindowManagerTest, ControlsAreKeptInsideOnTheRightAndBottom) {
    CWindow window(0, 80, 1024, 600, fixture("grey.png"), false, 1, 15, 1, false);
    struct Case {
        unsigned int x, y;
        float wantX, wantY;
    };
    // 150 x 60 buttons in a 1024 x 520 window.
    const Case cases[] = {{900, 100, 874, 100}, {874, 100, 874, 100}, {10, 470, 10, 460}, {1000, 500, 874, 460}};
    // Positions are relative to the window, which is 1024 x 520. For 900, 100: 900 + 150 = 1050
    // exceeds 1024, so x becomes 1024 − 150 = 874; for 10, 470: 470 + 60 = 530 exceeds 520, so y
    // becomes 460. A value that already fits, such as 874, stays.
    for (const Case& c : cases) {
        window.addButton(fixture("btn"), 2, c.x, c.y, 1);
        EXPECT_EQ(window.getButtons().back()->getX(), c.wantX) << c.x << ", " << c.y;
        EXPECT_EQ(window.getButtons().back()->getY(), c.wantY) << c.x << ", " << c.y;
    }
    // Controls passed in are moved in place; 32 x 32 check boxes likewise.
    CButton button(fixture("btn"), 2, 950, 500, 2);
    // The button given is changed itself, so the local object reports the clamped 874, 460.
    window.addButton(button);
    EXPECT_EQ(button.getX(), 874);
    EXPECT_EQ(button.getY(), 460);
    CCheckBox box(fixture("off"), 2, fixture("on"), 2, 1000, 500, 3);
    window.addCheckBox(box);
    // 1024 − 32 = 992 and 520 − 32 = 488.
    EXPECT_EQ(box.getX(), 992);
    EXPECT_EQ(box.getY(), 488);
    // Only the axis that overflows is clamped: x 2000 becomes 992 while y 10 stays.
    window.addCheckBox(fixture("off"), 2, fixture("on"), 2, 2000, 10, 4);
    EXPECT_EQ(window.getCheckBoxes().back()->getX(), 992);
    EXPECT_EQ(window.getCheckBoxes().back()->getY(), 10);
}

TEST_F(WindowManagerTest, BackgroundIsFittedToTheWindow) {
    // 200 x 100 picture: shrunk to a smaller window, kept in a bigger one, stretched on request.
    CWindow small(0, 0, 150, 50, fixture("grey.png"), false, 1, 15, 1, false);
    EXPECT_EQ(small.getImages()[0]->getWidth(), 150);
    EXPECT_EQ(small.getImages()[0]->getHeight(), 50);
    CWindow big(0, 0, 400, 300, fixture("grey.png"), false, 1, 15, 1, false);
    EXPECT_EQ(big.getImages()[0]->getWidth(), 200);
    EXPECT_EQ(big.getImages()[0]->getHeight(), 100);
    // With the sixth argument true the picture fills the whole window even though it is smaller.
    CWindow stretched(0, 0, 400, 300, fixture("grey.png"), true, 1, 15, 1, false);
    EXPECT_EQ(stretched.getImages()[0]->getWidth(), 400);
    EXPECT_EQ(stretched.getImages()[0]->getHeight(), 300);
}

TEST_F(WindowManagerTest, DraggingMovesTheWindowByTheMouseDeltas) {
    auto owned = std::make_unique<CWindow>(100, 100, 300, 200, fixture("grey.png"), false, 1, 15, 1, true);
    // The raw pointer is the variable handed to the manager, which keeps reading it while the
    // unique_ptr owns the window.
    CWindow* window = owned.get();
    window->addButton(fixture("btn"), 2, 10, 40, 5);
    window->setVisible(true);
    CWindowManager manager;
    manager.addWindow(window);

    input.settleAt(150, 105);
    input.press();
    frame(manager);
    // The press over the title bar starts the drag, but without any movement yet the edges are
    // unchanged.
    EXPECT_TRUE(window->isDragging());
    expectEdges(*window, 100, 100, 300, 200);

    input.mouseX += 30;
    input.mouseY -= 10;
    frame(manager);
    expectEdges(*window, 130, 90, 330, 190);
    // Background and children are drawn at the new place in the same frame.
    EXPECT_TRUE(isColour(readPixel(132, 92), 128, 128, 128));
    EXPECT_TRUE(isColour(readPixel(145, 135), 255, 0, 0));
    EXPECT_TRUE(isColour(readPixel(105, 195), 0, 0, 0));

    // A jump that leaves the title bar: the window keeps following.
    input.mouseY += 50;
    frame(manager);
    expectEdges(*window, 130, 140, 330, 240);

    // After the release frame the drag is over, so the further 40 pixels of motion leave the
    // window where it is.
    input.release();
    frame(manager);
    EXPECT_FALSE(window->isDragging());
    input.mouseX += 40;
    frame(manager);
    expectEdges(*window, 130, 140, 330, 240);
}

// Dragging a lone window by calling its own draw, without a manager.
TEST_F(WindowManagerTest, DraggingEndsOnlyWithAnEventOverTheTitleBar) {
    CWindow window(100, 100, 300, 200, fixture("grey.png"), false, 1, 15, 1, true);
    window.setVisible(true);
    input.settleAt(150, 105);
    input.press();
    guiFrame([&] { window.draw(); });
    // Released far below the title bar, in the same pass as a jump.
    input.mouseY += 100;
    input.release();
    guiFrame([&] { window.draw(); });
    EXPECT_TRUE(window.isDragging());
    // The window followed the full 100 rows, from top 100 to 200, and the release did not end the
    // drag.
    expectEdges(window, 100, 200, 300, 300);
    // Back over the bar with the button up: the next event ends the drag.
    input.motion();
    guiFrame([&] { window.draw(); });
    EXPECT_FALSE(window.isDragging());
}

TEST_F(WindowManagerTest, OnlyMovableWindowsSwitchTheCursorAndPrintTheTooltip) {
    graphicsCore->setMoveCursor(fixture("cursor.png"));
    withPointer = true;
    const float grey = 64.0f / 255.0f;
    // Any pixel other than the clear grey in the 48 x 16 box at 20, 300, where setTooltip places
    // the text, counts as the tooltip being drawn.
    auto tooltipShown = [] {
        for (int y = 300; y < 316; ++y)
            for (int x = 20; x < 68; ++x)
                if (!isColour(readPixel(x, y), 64, 64, 64)) return true;
        return false;
    };
    // Magenta two pixels in from the pointer position marks the move cursor.
    auto moveCursorAt = [](int x, int y) { return isColour(readPixel(x + 2, y + 2), 255, 0, 255); };

    CWindow window(100, 100, 300, 200, "/nonexistent/background.png", false, 1, 15, 1, true);
    window.setVisible(true);
    window.setTooltip("####", 1, Color4f(1, 1, 1, 1), 20, 300, 1);
    CWindowManager manager;
    CWindow* variable = &window;
    manager.addWindow(variable);

    input.settleAt(150, 105);
    frame(manager, grey);
    EXPECT_TRUE(moveCursorAt(150, 105));
    EXPECT_TRUE(tooltipShown());
    // Over the window's body rather than its bar, neither the move cursor nor the tooltip appears.
    input.settleAt(150, 150);
    frame(manager, grey);
    EXPECT_FALSE(moveCursorAt(150, 150));
    EXPECT_FALSE(tooltipShown());

    // Not movable: never the move cursor, never the tooltip, never dragged.
    window.setMovable(false);
    input.settleAt(150, 105);
    input.press();
    frame(manager, grey);
    EXPECT_FALSE(moveCursorAt(150, 105));
    EXPECT_FALSE(tooltipShown());
    input.mouseX += 20;
    frame(manager, grey);
    expectEdges(window, 100, 100, 300, 200);
    // The release leaves the button up before the window is made movable again.
    input.release();
    frame(manager, grey);

    // A later movable window does not take the move cursor from an earlier one.
    window.setMovable(true);
    CWindow later(400, 300, 600, 400, fixture("teal.png"), false, 1, 15, 2, true);
    later.setVisible(true);
    CWindow* laterVariable = &later;
    manager.addWindow(laterVariable);
    input.settleAt(150, 105);
    frame(manager, grey);
    EXPECT_TRUE(moveCursorAt(150, 105));
    input.settleAt(500, 305);
    frame(manager, grey);
    EXPECT_TRUE(moveCursorAt(500, 305));
}

// Both check boxes land at 190, 110 on screen (50 + 140 and 150 + 40), so a click at 200, 120 hits
// both; 170, 105 lies where the windows overlap and shows the second one's teal, drawn last.
TEST_F(WindowManagerTest, OverlappingWindowsDrawInOrderAndBothTestTheMouse) {
    CWindow first(50, 50, 250, 150, fixture("grey.png"), false, 1, 15, 1, false);
    CWindow second(150, 100, 350, 200, fixture("teal.png"), false, 1, 15, 2, false);
    first.addCheckBox(fixture("off"), 2, fixture("on"), 2, 140, 60, 11);
    second.addCheckBox(fixture("off"), 2, fixture("on"), 2, 40, 10, 22);
    first.setVisible(true);
    second.setVisible(true);
    CWindowManager manager;
    CWindow* a = &first;
    CWindow* b = &second;
    manager.addWindow(a);
    manager.addWindow(b);
    EXPECT_EQ(manager.getWindowCount(), 2u);

    input.settleAt(200, 120);
    input.press();
    frame(manager);
    EXPECT_TRUE(first.getCheckBoxes()[0]->isChecked());
    EXPECT_TRUE(second.getCheckBoxes()[0]->isChecked());
    // The clicked id left behind is the second window's 22.
    EXPECT_EQ(eventManager->getClickedId(), 22);
    EXPECT_TRUE(isColour(readPixel(170, 105), 0, 128, 128));
    EXPECT_TRUE(isColour(readPixel(100, 80), 128, 128, 128));
}

// The manager is given the variables, not the windows: repointing, nulling or filling them changes
// what the next frame draws.
TEST_F(WindowManagerTest, ManagerReadsTheOwnersVariableOnEveryUse) {
    CWindow grey(100, 100, 300, 200, fixture("grey.png"), false, 1, 15, 7, false);
    CWindow teal(100, 100, 300, 200, fixture("teal.png"), false, 1, 15, 8, false);
    grey.setVisible(true);
    teal.setVisible(true);
    CWindowManager manager;
    CWindow* variable = &grey;
    std::unique_ptr<CWindow> ownedVariable;
    manager.addWindow(variable);
    manager.addWindow(ownedVariable);
    input.settleAt(0, 0);

    frame(manager);
    EXPECT_TRUE(isColour(readPixel(150, 150), 128, 128, 128));
    variable = &teal;
    frame(manager);
    EXPECT_TRUE(isColour(readPixel(150, 150), 0, 128, 128));
    variable = nullptr;
    frame(manager);
    // With the raw variable null and the unique_ptr still empty, nothing is drawn.
    EXPECT_TRUE(isColour(readPixel(150, 150), 0, 0, 0));
    ownedVariable = std::make_unique<CWindow>(100, 100, 300, 200, fixture("grey.png"), false, 1, 15, 9, false);
    ownedVariable->setVisible(true);
    frame(manager);
    EXPECT_TRUE(isColour(readPixel(150, 150), 128, 128, 128));

    // Activation by id; deactivation keeps windows visible.
    variable = &teal;
    // activateWindow looks windows up by the ninth constructor argument, here 8 for teal.
    manager.activateWindow(8);
    EXPECT_TRUE(teal.isActive());
    EXPECT_FALSE(ownedVariable->isActive());
    // deactivateAll clears activity on every window but leaves them visible.
    manager.activateWindow(9);
    manager.deactivateAll();
    EXPECT_FALSE(teal.isActive());
    EXPECT_FALSE(ownedVariable->isActive());
    EXPECT_TRUE(teal.isVisible());
    EXPECT_TRUE(ownedVariable->isVisible());
}

// setActive(true) also shows the window, and hiding clears activity, but showing again does not
// restore it.
TEST_F(WindowManagerTest, VisibilityAndActivationGoTogether) {
    CWindow window;
    EXPECT_FALSE(window.isVisible());
    window.setActive(true);
    EXPECT_TRUE(window.isVisible());
    window.setVisible(false);
    EXPECT_FALSE(window.isActive());
    window.setVisible(true);
    EXPECT_FALSE(window.isActive());
    window.setActive(false);
    EXPECT_TRUE(window.isVisible());

    // A hidden window neither draws nor lets its controls be clicked.
    CWindow hidden(100, 100, 300, 200, fixture("grey.png"), false, 1, 15, 1, false);
    hidden.addButton(fixture("btn"), 2, 0, 20, 5);
    CWindowManager manager;
    CWindow* variable = &hidden;
    manager.addWindow(variable);
    input.settleAt(120, 130);
    input.press();
    frame(manager);
    EXPECT_EQ(eventManager->getClickedId(), -1);
    EXPECT_TRUE(isColour(readPixel(150, 150), 0, 0, 0));
}

TEST_F(WindowManagerTest, DrawAtPlacesChildrenAtTheGivenCorner) {
    CWindow window(0, 0, 200, 100, fixture("grey.png"), false, 1, 15, 1, true);
    window.addImage(fixture("teal.png"), 20, 10, 1.0f);
    // Index 1 is the added image; index 0 is the background.
    window.getImages()[1]->setWidth(10);
    window.getImages()[1]->setHeight(10);
    window.setVisible(true);
    input.settleAt(50, 5);
    input.press();
    // drawAt draws at 300, 200 instead of the window's own corner and handles no dragging, so the
    // press over the window's own title bar starts no drag and its stored place stays empty.
    guiFrame([&] { window.drawAt(300, 200); });
    EXPECT_FALSE(window.isDragging());
    EXPECT_TRUE(isColour(readPixel(302, 202), 128, 128, 128));
    EXPECT_TRUE(isColour(readPixel(325, 215), 0, 128, 128));
    EXPECT_TRUE(isColour(readPixel(50, 50), 0, 0, 0));
}

// The engine's own frame draws the windows registered with its manager.
TEST_F(WindowManagerTest, EngineFrameDrawsRegisteredWindowsAndReportsClicks) {
    // The engine's global manager keeps reading this variable after the test returns, so it must
    // be static and registered once, even when the test runs more than once.
    static std::unique_ptr<CWindow> engineWindow;
    static bool registered = false;
    if (!registered) {
        windowManager->addWindow(engineWindow);
        registered = true;
    }
    // The button's 20, 30 offset puts it at 120, 130 on screen, so the press at 130, 140 hits it
    // and reports 42.
    engineWindow = std::make_unique<CWindow>(100, 100, 300, 200, fixture("grey.png"), false, 1, 15, 1, true);
    engineWindow->addButton(fixture("btn"), 2, 20, 30, 42);
    engineWindow->setVisible(true);

    input.settleAt(130, 140);
    input.press();
    clearFrame();
    engine->update();
    const int clicked = eventManager->getClickedId();
    const auto background = readPixel(110, 110);
    const auto button = readPixel(135, 145);
    // In 2D mode the frame leaves the projection pushed; take it back off.
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::pop();
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::identity();
    // Emptying the registered variable leaves later engine frames with nothing to draw for it.
    engineWindow.reset();

    EXPECT_EQ(clicked, 42);
    EXPECT_TRUE(isColour(background, 128, 128, 128));
    EXPECT_TRUE(isColour(button, 255, 0, 0));
}

// The main-menu sample: Start hides the window, the stand-alone button
// brings it back, the progress bar follows the window. Clicks land on the
// buttons' top-left corners, which are inside them whether or not the
// sample's pictures exist.
TEST_F(WindowManagerTest, MainMenuSampleTogglesItsWindowAndFollowsDrags) {
    CWindowManager manager;
    MainMenuSample sample(&manager);
    sample.initMainMenu();
    CWindow* window = sample.getWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(manager.getWindow(0), window);
    ASSERT_EQ(window->getButtons().size(), 4u);
    ASSERT_EQ(window->getCheckBoxes().size(), 2u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMovable());
    EXPECT_EQ(sample.getProgressBar()->getValue(), 10u);
    // Each pass draws the windows and then runs the sample's handler within the same frame.
    auto pass = [&] {
        guiFrame([&] {
            manager.drawWindows();
            sample.handleMainMenu();
        });
    };

    input.settleAt(150, 380);
    input.press();
    pass();
    EXPECT_EQ(eventManager->getClickedId(), MainMenuSample::START_ID);
    EXPECT_FALSE(window->isVisible());
    // A release pass separates the presses so each following press starts with the button up.
    input.release();
    pass();

    input.settleAt(10, 690);
    input.press();
    pass();
    EXPECT_EQ(eventManager->getClickedId(), MainMenuSample::MENU_TOGGLE_ID);
    EXPECT_TRUE(window->isVisible());
    input.release();
    pass();

    input.settleAt(500, 90);
    input.press();
    pass();
    input.mouseX += 20;
    input.mouseY += 10;
    pass();
    input.release();
    pass();
    EXPECT_FALSE(window->isDragging());
    // After the 20, 10 drag the corner sits at 20, 90, so it began at 0, 80; the progress bar at
    // 170, 590 moved by the same 20, 10.
    EXPECT_EQ(window->getLeft(), 20);
    EXPECT_EQ(window->getTop(), 90);
    EXPECT_EQ(sample.getProgressBar()->getPosition().x, 170);
    EXPECT_EQ(sample.getProgressBar()->getPosition().y, 590);
}

}
