/*
 * Runs the four-tile scrolling level with a picture fade. init creates the 2D camera (handed to
 * the camera manager by pointer), the logo, a particle system that is never drawn, the tiles, the
 * sample objects and the fade. run alternates one frame with DemoSetup::levelInput until that
 * returns true.
 */
#include "Test/testParallax.h"

#include <cstdio>

#include "AppCommon/DemoSetup.h"
#include "core/CLogger.h"
#include "engine/Engine.h"
#include "GUI/CPictureFade.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CCamera2D.h"
#include "scene2d/CCameraManager.h"
#include "scene2d/CGameObject.h"
#include "scene2d/CParallaxScroll.h"
#include "scene3d/CParticleSystem.h"

testParallax::testParallax() = default;

testParallax::~testParallax() = default;

void testParallax::init() {
    DemoSetup::common();
    logger->log("Init Camera 2D", true);
    ownedCamera2D = std::make_unique<CCamera2D>(0.0f, 0.0f);
    camera2D = ownedCamera2D.get();
    cameraManager->addCamera(camera2D);
    logo = DemoSetup::loadLogo();
    // Set up like the engine test's, and never drawn here.
    particleSystem = std::make_unique<CParticleSystem>();
    particleSystem->setPosition(0, 0, 0);
    particleSystem->setLifeRange(10, 60);
    particleSystem->setPointSize(20);
    particleSystem->init(50, "Data/Particle/particle.png", true, false);
    scroller = std::make_unique<CParallaxScroll>();
    scroller->addLayer2Tile("Data/scroll2/level00.png", 0, 0);
    // The tiles form a 2 x 2 grid: offsets 0 and 1024 across, 0 and -768 down.
    scroller->addLayer2Tile("Data/scroll2/level01.png", 1024, 0);
    scroller->addLayer2Tile("Data/scroll2/level02.png", 0, -768);
    scroller->addLayer2Tile("Data/scroll2/level03.png", 1024, -768);
    scroller->setLayer1Speed(195);
    scroller->setLayer2Speed(355);
    scroller->setLayer3Speed(95);
    DemoSetup::addSampleObjects(objectA, objectB);
    fade = std::make_unique<CPictureFade>();
    // The fade picture is loaded once here, and render drives it on every frame.
    fade->load("Data/fade/cogclash2.png", 1.0f);
}

void testParallax::run() {
    while (true) {
        render();
        // A true result from levelInput ends the demo.
        if (DemoSetup::levelInput(*scroller, *objectB)) return;
    }
}

void testParallax::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, false);
    graphicsCore->resetModelview();
    scroller->draw();
    // The two checks run in sequence. Every pass that is not yet faded out prints "...fadeout" and
    // calls fadeOut again. A pass that finds the fade finished out starts fadeIn at once, at the
    // same 0.3 speed.
    if (!fade->isFadedOut()) {
        std::printf("...fadeout\n");
        fade->fadeOut();
        fade->setFadeSpeed(0.3f);
    }
    if (fade->isFadedOut()) {
        fade->fadeIn();
        fade->setFadeSpeed(0.3f);
    }
    engine->update();
    DemoSetup::printScrollTexts("Parallax Scroll Demo");
    DemoSetup::finishFrame(*logo);
}
