#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "MartenProcess.h"

namespace {

// Drives `marten --app gui` with real X pointer events. The application
// reports on the console (and in its log): "Button N clicked",
// "Check box N checked" / "unchecked" and, when a drag ends,
// "Window moved to (left, top)". Its window starts at (0, 80) with a
// 30-pixel title bar; clicks land on the controls' top-left corners, which
// are inside them whether or not the pictures under Data/ exist.
class GuiApp : public testing::Test {
protected:
    void SetUp() override {
        process.start({"--app", "gui"});
        ASSERT_TRUE(process.waitForOutput("Loading Texture: Data/samplepbar.png", 30)) << process.output();
        window = findWindow(process.pid(), 10);
        ASSERT_NE(window, 0ul);
        id = std::to_string(window);
    }
    void pointer(const std::string& actions) {
        shell("xdotool " + actions);
        // Give the one-event-per-frame loop time to take it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    void moveTo(int x, int y) { pointer("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y)); }
    void click(int x, int y) {
        moveTo(x, y);
        pointer("mousedown 1");
        pointer("mouseup 1");
    }

    MartenProcess process;
    unsigned long window = 0;
    std::string id;
};

TEST_F(GuiApp, WindowIsDraggedByItsTitleBarAndClicksAreReported) {
    moveTo(500, 90);
    pointer("mousedown 1");
    moveTo(540, 110);
    pointer("mouseup 1");
    EXPECT_TRUE(process.waitForOutput("Window moved to (40, 100)", 5)) << process.output();

    // Options sits at (300, 300) in the moved window; the first check box at (150, 400).
    click(340, 400);
    EXPECT_TRUE(process.waitForOutput("Button 2 clicked", 5)) << process.output();
    click(190, 500);
    EXPECT_TRUE(process.waitForOutput("Check box 986 checked", 5)) << process.output();
    // Pressing inside the window body away from the title bar does not move it.
    moveTo(700, 600);
    pointer("mousedown 1");
    moveTo(760, 650);
    pointer("mouseup 1");
    EXPECT_EQ(process.output().find("Window moved to (100"), std::string::npos);

    // Quit ends the program normally.
    click(40 + 598, 100 + 300);
    EXPECT_EQ(process.wait(10), 0) << process.output();
    EXPECT_NE(process.log().find("Button 2 clicked\n"), std::string::npos) << process.log();
    EXPECT_NE(process.log().find("Button 4 clicked\n"), std::string::npos) << process.log();
}

TEST_F(GuiApp, StartHidesTheWindowAndTheMenuButtonBringsItBack) {
    click(150, 380);
    EXPECT_TRUE(process.waitForOutput("Button 1 clicked", 5)) << process.output();
    // Hidden: its title bar no longer drags it.
    moveTo(500, 90);
    pointer("mousedown 1");
    moveTo(520, 90);
    pointer("mouseup 1");
    EXPECT_EQ(process.output().find("Window moved"), std::string::npos) << process.output();
    click(10, 690);
    EXPECT_TRUE(process.waitForOutput("Button 5 clicked", 5)) << process.output();
    shell("xdotool windowfocus --sync " + id + " key Escape");
    EXPECT_EQ(process.wait(10), 0) << process.output();
}

}
