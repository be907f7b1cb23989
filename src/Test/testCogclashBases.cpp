/*
 * Runs the two-tile scrolling level. init loads the logo, two layer-2 tiles side by side and the
 * sample objects. run alternates one frame with DemoSetup::levelInput until that returns true.
 * render clears colour only, draws the scroller, updates the engine, then prints the texts and
 * finishes the frame with the logo.
 */
#include "Test/testCogclashBases.h"

#include "AppCommon/DemoSetup.h"
#include "core/CLogger.h"
#include "engine/Engine.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CParallaxScroll.h"
#include "core/EngineGlobals.h"

testCogclashBases::testCogclashBases() = default;

testCogclashBases::~testCogclashBases() = default;

void testCogclashBases::init() {
    DemoSetup::common();
    logger->log("Init Camera 2D", true);
    logo = std::make_unique<CTexture>("Data/Logo/mwxlogo.png");
    // Places the logo at the bottom-right corner: x = 1022 - width, y = 766 - height.
    logo->x = 1022 - logo->getWidth();
    logo->y = 766 - logo->getHeight();
    scroller = std::make_unique<CParallaxScroll>();
    scroller->addLayer2Tile("Data/Cogclash/background/test.png", 0, 0);
    scroller->addLayer2Tile("Data/Cogclash/background/test1.png", 1024, 0);
    // Three layer speeds are set, although only layer 2 receives tiles here.
    scroller->setLayer1Speed(195);
    scroller->setLayer2Speed(355);
    scroller->setLayer3Speed(95);
    DemoSetup::addSampleObjects(objectA, objectB);
}

void testCogclashBases::run() {
    while (true) {
        render();
        // A true result from levelInput ends the demo.
        if (DemoSetup::levelInput(*scroller, *objectB)) return;
    }
}

void testCogclashBases::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, false);
    graphicsCore->resetModelview();
    scroller->draw();
    engine->update();
    DemoSetup::printScrollTexts("Parallax Scroll Demo");
    DemoSetup::finishFrame(*logo);
}
