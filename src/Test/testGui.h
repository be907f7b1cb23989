#ifndef MARTEN_TESTGUI_H
#define MARTEN_TESTGUI_H

#include "AppCommon/MainMenuSample.h"
#include "audio/CSound.h"
#include "engine/cApp.h"

// GUI showcase: the main-menu sample in a 1024 x 768 2D window. The window
// is dragged by its title bar; clicks and moves are written to the log and
// echoed on the console ("Button 2 clicked", "Check box 986 checked",
// "Window moved to (30, 110)"); every button click plays a click sound. The
// Quit button ends the program.
class testGui : public cApp {
public:
    testGui();

    void init() override;
    void run() override;
    void render() override;

private:
    // Logs the control clicked in this pass and the end of a window drag.
    void reportGuiEvents();

    MainMenuSample sample;
    bool wasDragging;
    // Played through the sound manager, which lists it under clickIndex.
    CSound click;
    unsigned int clickIndex = 0;
    bool clickLoaded = false;
};

#endif
