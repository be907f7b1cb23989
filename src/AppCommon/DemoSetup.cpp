/*
 * Shared set-up and per-frame helpers for the demos. common() configures the graphics core and
 * object managers, and sets depth, stencil and anisotropy before setVideoMode, the call that opens
 * the window. loadLogo and finishFrame work as a pair: the logo is placed once, then drawn last in
 * each frame just before the buffer swap. levelInput and quitRequested read the event manager's
 * state, and they check hasEvent before reading Escape or the quit request.
 */
#include "AppCommon/DemoSetup.h"

#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CGameObjectManager.h"
#include "scene2d/CParallaxScroll.h"
#include "scene3d/C3DGameObjectManager.h"
#include "scene3d/CLight.h"

namespace DemoSetup {

void common() {
    graphicsCore->setDepthSize(16);
    graphicsCore->setStencilSize(8);
    graphicsCore->enableAnisotropic();
    engine->setVideoMode(1024, 768, 16, false, true);
    gameObjectManager3D->setShowBoundingBoxes(false);
    graphicsCore->enableShadows(false);
    graphicsCore->setShadowType(SHADOW_MAP);
    gameObjectManager3D->setShowShadowVolumes(false);
    graphicsCore->showCursor(true);
    graphicsCore->setMousePointer("Data/MousePointer.png");
    graphicsCore->setMoveCursor("Data/moveWindow.png");
    engine->showFPS(true);
}

std::unique_ptr<CTexture> loadLogo() {
    auto logo = std::make_unique<CTexture>("Data/Logo/mwxlogo.png");
    // The logo's right and bottom edges sit 5 pixels inside the window's. For example, a
    // 128-pixel-wide logo in a 1024-pixel window gets x = 1019 - 128 = 891.
    logo->x = static_cast<float>(graphicsCore->getWidth() - 5) - logo->getWidth();
    logo->y = static_cast<float>(graphicsCore->getHeight() - 5) - logo->getHeight();
    return logo;
}

void finishFrame(CTexture& logo) {
    // The logo is drawn after everything else and before the swap, so it ends up on top of the
    // frame.
    graphicsCore->begin2D();
    logo.draw();
    graphicsCore->end2D();
    engine->swapBuffers();
}

void addSampleObjects(std::unique_ptr<CGameObject2D>& objectA, std::unique_ptr<CGameObject2D>& objectB) {
    // The caller's pointers own both objects; the manager is handed the objects themselves, not
    // the pointers.
    objectA = std::make_unique<CGameObject2D>("Data/Sprite/sample", 1, 100, 200, 999);
    objectB = std::make_unique<CGameObject2D>("Data/Sprite/sample", 1, 200, 220, 998);
    gameObjectManager2D->addObject(*objectA);
    gameObjectManager2D->addObject(*objectB);
}

void printScrollTexts(const std::string& title) {
    CFont* font = fontManager->getFont(1);
    // With no font 1 loaded, the help lines are skipped without any message.
    if (!font) return;
    font->print(400, 5, 0, 1, 0.8f, 0, 1, 1.2f, 1.2f, title);
    font->print(10, 30, 0, 1, 0.2f, 0.2f, 1, 1, 1, "Press Left/Right keys to scroll left or right.");
    font->print(10, 55, 0, 1, 0.2f, 0.2f, 1, 1, 1, "Move mouse to sides to scroll left or right.");
}

bool quitRequested() {
    // Key state is read only in a pass that took an event, so a held Escape counts only when some
    // event arrives.
    if (!eventManager->hasEvent()) return false;
    return eventManager->isKeyDown(KEY_ESCAPE) || eventManager->isEvent(EVENT_QUIT);
}

namespace {
// The same member-function step is applied to layers 2 and 3 with a step of 2 or 3, so both layers
// move together.
void scrollBoth(CParallaxScroll& s, void (CParallaxScroll::*step)(int)) {
    (s.*step)(2);
    (s.*step)(3);
}
}

bool levelInput(CParallaxScroll& scroller, CGameObject2D& mover) {
    // LEFT scrolls the layers right and RIGHT scrolls them left. Several keys and edges can each
    // fire in a single call.
    if (eventManager->isKeyDown(KEY_LEFT)) scrollBoth(scroller, &CParallaxScroll::scrollRight);
    if (eventManager->isKeyDown(KEY_RIGHT)) scrollBoth(scroller, &CParallaxScroll::scrollLeft);
    if (eventManager->isKeyDown(KEY_UP)) {
        scrollBoth(scroller, &CParallaxScroll::scrollUp);
        // UP also moves `mover` left by 2, and DOWN moves it right by 2.
        mover.moveLeft(2.0f);
    }
    if (eventManager->isKeyDown(KEY_DOWN)) {
        mover.moveRight(2.0f);
        scrollBoth(scroller, &CParallaxScroll::scrollDown);
    }
    if (eventManager->hasEvent()) {
        if (quitRequested()) return true;
        // Once per pass that takes an event while Q is held: a held key flickers.
        if (eventManager->isKeyDown(KEY_Q)) graphicsCore->setWireframe(!graphicsCore->isWireframe());
    }
    const int x = eventManager->getMouseX();
    const int y = eventManager->getMouseY();
    // The mouse within 10 pixels of an edge scrolls toward that edge. For example, in a 1024-wide
    // window, x from 1014 up scrolls left.
    if (x <= 10) scrollBoth(scroller, &CParallaxScroll::scrollRight);
    if (x >= graphicsCore->getWidth() - 10) scrollBoth(scroller, &CParallaxScroll::scrollLeft);
    if (y <= 10) scrollBoth(scroller, &CParallaxScroll::scrollDown);
    if (y >= graphicsCore->getHeight() - 10) scrollBoth(scroller, &CParallaxScroll::scrollUp);
    return false;
}

void moveLightWithArrows(CLight& light) {
    const float* p = light.getPosition();
    // Each held arrow moves the light 15 units on one axis (LEFT adds to x); the fourth argument
    // stays 1.
    if (eventManager->isKeyDown(KEY_LEFT)) light.setPosition(p[0] + 15, p[1], p[2], 1);
    if (eventManager->isKeyDown(KEY_RIGHT)) light.setPosition(p[0] - 15, p[1], p[2], 1);
    if (eventManager->isKeyDown(KEY_UP)) light.setPosition(p[0], p[1] + 15, p[2], 1);
    if (eventManager->isKeyDown(KEY_DOWN)) light.setPosition(p[0], p[1] - 15, p[2], 1);
}
}
