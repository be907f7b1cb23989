/*
 * Runs the GUI showcase. init builds the main-menu sample and loads the click sound. Each pass
 * renders a frame, then reportGuiEvents logs the clicked control and any finished window drag. The
 * loop ends on the Quit button, Escape or a quit event.
 */
#include "Test/testGui.h"

#include <cstdio>

#include "GUI/CCheckBox.h"
#include "GUI/CWindow.h"
#include "audio/CSoundManager.h"
#include "core/CLogger.h"
#include "core/CUtils.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "AppCommon/DemoSetup.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"

testGui::testGui() : wasDragging(false) {}

void testGui::init() {
    DemoSetup::common();
    sample.initMainMenu();
    // The index is read from the sound count before loading, so it names the next slot in the
    // manager's list.
    clickIndex = static_cast<unsigned int>(soundManager->getSoundCount());
    clickLoaded = click.load("Data/Sound/click.wav");
    // The texture loader leaves its last line open; the GUI reports start on a fresh one.
    std::printf("\n");
}

void testGui::run() {
    while (true) {
        render();
        reportGuiEvents();
        // The same clicked id that reportGuiEvents has just read; Quit is both logged and then
        // obeyed.
        if (eventManager->getClickedId() == MainMenuSample::QUIT_ID) return;
        if (eventManager->hasEvent()) {
            if (eventManager->isKeyDown(KEY_ESCAPE)) return;
            if (eventManager->isEvent(EVENT_QUIT)) return;
        }
    }
}

void testGui::reportGuiEvents() {
    const int clicked = eventManager->getClickedId();
    // Check-box clicks are matched by id among the window's boxes, and the box's state after the
    // click is logged.
    if (clicked == MainMenuSample::CHECK_BOX_1_ID || clicked == MainMenuSample::CHECK_BOX_2_ID) {
        for (CCheckBox* box : sample.getWindow()->getCheckBoxes()) {
            if (box->getId() == clicked)
                logger->log(utils->format("Check box %d %s", clicked, box->isChecked() ? "checked" : "unchecked"),
                            true);
        }
    } else if (clicked != -1) {
        logger->log(utils->format("Button %d clicked", clicked), true);
        if (clickLoaded) soundManager->playSound(clickIndex, 0);
    }

    CWindow* window = sample.getWindow();
    // A missing window counts as not dragging.
    const bool dragging = window && window->isDragging();
    // Fires on the single pass where a drag ends, e.g. dragging on one pass and released on the
    // next logs the window's new left and top once.
    if (wasDragging && !dragging)
        logger->log(utils->format("Window moved to (%d, %d)", static_cast<int>(window->getLeft()),
                                  static_cast<int>(window->getTop())),
                    true);
    wasDragging = dragging;
}

void testGui::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, false);
    graphicsCore->resetModelview();
    engine->update();
    // The menu is handled after the engine update and before the title is printed.
    sample.handleMainMenu();
    if (CFont* font = fontManager->getFont(1))
        font->print(400, 5, 0, 1, 0.8f, 0, 1, 1.2f, 1.2f, "GUI Demo");
    engine->swapBuffers();
}
