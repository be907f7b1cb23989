/*
 * Sets up a parallax background of tile images in three layers plus two sample sprites, then
 * loops, drawing a frame each pass and scrolling layers 2 and 3 together. They scroll while an
 * arrow key is held or while the mouse is within 10 pixels of either side of the window. The left
 * arrow and the left edge call scrollRight, and the right ones call scrollLeft. Layer 1 is given a
 * tile and a speed but is never scrolled by run.
 */
#include "Test/testSimpleParallax.h"

#include "AppCommon/DemoSetup.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CSimpleParallaxScroll.h"

testSimpleParallax::testSimpleParallax() = default;

testSimpleParallax::~testSimpleParallax() = default;

void testSimpleParallax::init() {
    DemoSetup::common();
    logo = DemoSetup::loadLogo();
    scroller = std::make_unique<CSimpleParallaxScroll>();
    scroller->addLayer3Tile("Data/scroll/BackgroundCloud_layer3.png");
    scroller->addLayer2Tile("Data/scroll/Background01_big_alpha.png");
    scroller->addLayer2Tile("Data/scroll/Background02_big_alpha.png");
    scroller->addLayer2Tile("Data/scroll/Background03_big_alpha.png");
    scroller->addLayer2Tile("Data/scroll/Background04_big_alpha.png");
    scroller->addLayer2Tile("Data/scroll/Background05_big_alpha.png");
    scroller->addLayer1Tile("Data/scroll/BackgroundCloud012.png");
    scroller->setLayer1Speed(195);
    scroller->setLayer2Speed(195);
    scroller->setLayer3Speed(95);
    scroller->shiftLayer(2, 2);
    DemoSetup::addSampleObjects(objectA, objectB);
}

void testSimpleParallax::run() {
    while (true) {
        render();
        // Each held key moves both layers once per rendered frame, so the scroll rate follows the
        // frame rate, not time.
        if (eventManager->isKeyDown(KEY_LEFT)) {
            scroller->scrollRight(2);
            scroller->scrollRight(3);
        }
        if (eventManager->isKeyDown(KEY_RIGHT)) {
            scroller->scrollLeft(2);
            scroller->scrollLeft(3);
        }
        // The quit test sits between the key and mouse handling, so on the pass that quits the
        // mouse edges are not checked.
        if (DemoSetup::quitRequested()) return;
        // Edge scrolling with the mouse.
        const int x = eventManager->getMouseX();
        if (x <= 10) {
            scroller->scrollRight(2);
            scroller->scrollRight(3);
        }
        // On a window 800 pixels wide this is x >= 790.
        if (x >= graphicsCore->getWidth() - 10) {
            scroller->scrollLeft(2);
            scroller->scrollLeft(3);
        }
    }
}

void testSimpleParallax::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, false);
    graphicsCore->resetModelview();
    // The background is drawn first after the modelview reset; the texts and the logo come later
    // in the frame.
    scroller->draw();
    engine->update();
    DemoSetup::printScrollTexts("Parallax Scroll Demo");
    DemoSetup::finishFrame(*logo);
}
