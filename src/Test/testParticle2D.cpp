#include "Test/testParticle2D.h"

#include "core/CRunner.h"
#include "core/Engine.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"
#include "scene3d/C3DGameObjectManager.h"

testParticle2D::testParticle2D() : wind(100) {}

void testParticle2D::init() {
    graphicsCore->setDepthSize(16);
    graphicsCore->setStencilSize(8);
    graphicsCore->enableAnisotropic();
    engine->setVideoMode(1024, 768, 16, false, true);
    graphicsCore->enableShadows(false);
    graphicsCore->setShadowType(SHADOW_MAP);
    graphicsCore->showCursor(true);
    graphicsCore->setMousePointer("Data/MousePointer.png");
    graphicsCore->setMoveCursor("Data/moveWindow.png");
    engine->showFPS(true);
}

void testParticle2D::run() {
    while (true) {
        render();
        if (eventManager->hasEvent()) {
            if (eventManager->isKeyDown(KEY_ESCAPE)) return;
            if (eventManager->isEvent(EVENT_QUIT)) return;
        }
        if (CRunner::frameLimitReached()) return;
    }
}

void testParticle2D::render() {
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    engine->update();
    CRunner::swapBuffers();
}
