/*
 * Runs the territory game. init creates the game manager after the common demo setup. Each pass of
 * run renders a frame and steers the head from the arrow keys, then checks the pending events for
 * Escape, quit or the Q wireframe toggle.
 */
#include "VeilbreakGame/VeilbreakGameMain.h"

#include "AppCommon/DemoSetup.h"
#include "VeilbreakGame/CGameManager.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"

VeilbreakGameMain::VeilbreakGameMain() = default;

VeilbreakGameMain::~VeilbreakGameMain() = default;

void VeilbreakGameMain::init() {
    DemoSetup::common();
    logo = DemoSetup::loadLogo();
    gameManager = std::make_unique<CGameManager>();
}

void VeilbreakGameMain::run() {
    while (true) {
        render();
        // At most one half-pixel move per pass, not scaled by time.
        gameManager->steer(eventManager->isKeyDown(KEY_LEFT), eventManager->isKeyDown(KEY_RIGHT),
                           eventManager->isKeyDown(KEY_UP), eventManager->isKeyDown(KEY_DOWN));
        // Steering polls the keys on every pass, but quitting and the wireframe toggle are tested
        // only when an event is pending.
        if (eventManager->hasEvent()) {
            if (eventManager->isKeyDown(KEY_ESCAPE)) return;
            if (eventManager->isEvent(EVENT_QUIT)) return;
            if (eventManager->isKeyDown(KEY_Q)) graphicsCore->setWireframe(!graphicsCore->isWireframe());
        }
    }
}

void VeilbreakGameMain::render() {
    graphicsCore->clearBuffers(false, false);
    graphicsCore->resetModelview();
    engine->update();
    // The board's bottom row starts here; its rows go up the screen.
    graphicsCore->setRasterPosition(50, 700);
    // The board is drawn after engine->update and before the frame is finished.
    gameManager->draw();
    DemoSetup::finishFrame(*logo);
}
