/*
 * Sets up and runs the 3D test bed. init creates the window, three models, light, camera,
 * information window, sparks, rain and music, and hands each to its global manager; the objects
 * stay owned by this class's unique_ptrs. run repeats camera update, one frame, light movement and
 * key handling until a quit is requested. render clears, applies the camera, updates the engine,
 * prints the vertex count, draws the sparks and swaps buffers.
 */
#include "Test/EngineTestApp.h"

#include "audio/CMusic.h"
#include "audio/CSoundManager.h"

#include "AppCommon/DemoSetup.h"
#include "AppCommon/MainMenuSample.h"
#include "GUI/CWindow.h"
#include "GUI/CWindowManager.h"
#include "core/CLogger.h"
#include "core/CUtils.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CCamera2D.h"
#include "scene2d/CCameraManager.h"
#include "scene3d/C3DGameObject.h"
#include "scene3d/C3DGameObjectManager.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLight.h"
#include "scene3d/CLightManager.h"
#include "scene3d/CParticleSystem.h"
#include "scene3d/CRainParticlesystem.h"
#include "scene3d/CSkyDome.h"

EngineTestApp::EngineTestApp() = default;

EngineTestApp::~EngineTestApp() = default;

void EngineTestApp::init() {
    // Depth and stencil sizes and anisotropic filtering are set before setVideoMode opens the
    // window.
    graphicsCore->setDepthSize(16);
    graphicsCore->setStencilSize(8);
    graphicsCore->enableAnisotropic();
    engine->setVideoMode(800, 600, 24, false, false);

    plane = std::make_unique<C3DGameObject>();
    plane->loadXML("Data/TModel/plane_new.xml");
    // The ground does not cast a shadow; both figures do.
    plane->setCastsShadow(false);
    gameObjectManager3D->addObject(*plane);

    hobgoblin = std::make_unique<C3DGameObject>();
    hobgoblin->loadMD2("Data/Models/MD2/tris.md2", "Data/Models/MD2/hobgoblin.bmp");
    hobgoblin->setPosition(-50, 10, 0);
    hobgoblin->setRotation(-20);
    hobgoblin->setCastsShadow(true);
    hobgoblin->setScale(1.5f, 1.5f, 1.5f);
    gameObjectManager3D->addObject(*hobgoblin);

    crusader = std::make_unique<C3DGameObject>();
    crusader->load3DS("Data/Models", "Data/Models/crusader.3ds", true);
    crusader->setCastsShadow(true);
    crusader->setPosition(50, 10, 50);
    crusader->setRotation(-50);
    crusader->setScale(2, 2, 2);
    gameObjectManager3D->addObject(*crusader);

    // Boxes shown and shadows taken from the shadow map; the volume view stays off until SPACE
    // turns it on.
    gameObjectManager3D->setShowBoundingBoxes(true);
    graphicsCore->enableShadows(true);
    graphicsCore->setShadowType(SHADOW_MAP);
    gameObjectManager3D->setShowShadowVolumes(false);

    light = std::make_unique<CLight>();
    lightManager->addLight(*light);
    // This is the light that moveLightWithArrows moves on every pass of run.
    lightManager->enableLight(1);
    // A first view that takes in the ground, both figures and their shadows.
    camera->positionCamera(0, 110, 190, 0, 0, 10, 0, 1, 0);

    graphicsCore->showCursor(true);
    graphicsCore->setMousePointer("Data/MousePointer.png");
    graphicsCore->setMoveCursor("Data/moveWindow.png");
    engine->showFPS(true);

    logger->log("Init Camera 2D", true);
    ownedCamera2D = std::make_unique<CCamera2D>(0.0f, 0.0f);
    camera2D = ownedCamera2D.get();
    cameraManager->addCamera(camera2D);

    logo = std::make_unique<CTexture>("Data/Logo/mwxlogo.png");
    // Anchors the logo to the bottom-right of a 1024 x 768 area with a 2-pixel margin: a 128 x 64
    // logo lands at x = 1022 - 128 = 894, y = 766 - 64 = 702.
    logo->x = 1022.0f - logo->getWidth();
    logo->y = 766.0f - logo->getHeight();

    skyDome = std::make_unique<CSkyDome>();
    skyDome->generate(15, 15, 1000, "Data/SkyDome/clouds2.png");
    // The dome is lowered 400 units below the origin.
    skyDome->setPosition(0, -400, 0);

    initConsole();

    // Sparks rising a few units a second beyond the far edge of the ground,
    // against the dark sky, fading over one to six seconds; they add up where
    // they overlap.
    particleSystem = std::make_unique<CParticleSystem>();
    // Emitted 60 units right and 170 units back from the origin; the remaining calls set spread,
    // upward speed, life, size and an orange colour before init.
    particleSystem->setPosition(60, 0, -170);
    particleSystem->setSpreadX(-80, 80, 10);
    particleSystem->setSpreadZ(-80, 80, 10);
    particleSystem->setVelocityY(200, 1500, 100);
    particleSystem->setLifeRange(10, 60);
    particleSystem->setPointSize(40);
    particleSystem->setColor(1.0f, 0.7f, 0.3f, 1.0f);
    particleSystem->init(50, "Data/Particle/particle.png", true, false);

    // Rain over the whole ground, ready for a scene that draws it.
    rain = std::make_unique<CRainParticlesystem>();
    rain->setPosition(0, 0, 0);
    rain->setSpreadX(-1200, 1200, 10);
    rain->setSpreadZ(-1200, 1200, 10);
    rain->setVelocity(0, -80, 0);
    rain->setWind(4, 0, 0);
    rain->init(300, 150, 0, "Data/Particle/rain.png");

    music = std::make_unique<CMusic>();
    // Music is registered and started only if the file loads; getMusicCount() - 1 is the index of
    // the track just added, and -1 is passed as the loop argument.
    if (music->load("Data/Music/theme.wav")) {
        soundManager->addMusic(music.get());
        soundManager->playMusic(static_cast<unsigned int>(soundManager->getMusicCount() - 1), -1);
    }
}

void EngineTestApp::initConsole() {
    mainWindow = std::make_unique<CWindow>(0, 0, 380, 140, "Data/informationConsol2.png", false, 0.9f, 0, 123, false);
    mainWindow->setVisible(true);
    windowManager->addWindow(mainWindow);
}

void EngineTestApp::initMainMenu() {
    menu = std::make_unique<MainMenuSample>();
    menu->initMainMenu();
}

void EngineTestApp::handleMainMenu() {
    // Does nothing until initMainMenu has created the menu.
    if (menu) menu->handleMainMenu();
}

void EngineTestApp::run() {
    // The only exit is quitRequested, and it is checked only on a pass where an event is pending.
    while (true) {
        camera->update();
        render();
        DemoSetup::moveLightWithArrows(*light);
        if (eventManager->hasEvent()) {
            if (DemoSetup::quitRequested()) return;
            // Both toggles read the current setting and write its opposite.
            if (eventManager->isKeyDown(KEY_SPACE))
                gameObjectManager3D->setShowShadowVolumes(!gameObjectManager3D->showShadowVolumes());
            if (eventManager->isKeyDown(KEY_Q)) graphicsCore->setWireframe(!graphicsCore->isWireframe());
        }
    }
}

void EngineTestApp::render() {
    // Depth testing is turned on before the clear and again after lighting is enabled; both clear
    // flags are set, unlike the 2D demos.
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, true);
    graphicsCore->resetModelview();
    camera->look();
    graphicsCore->setLighting(true);
    graphicsCore->setDepthTest(true);
    engine->update();

    // The manager's total is cast to int to match the %d format.
    vertexText = utils->format("Number of vertices: %d", static_cast<int>(gameObjectManager3D->getVertexTotal()));
    // If font 1 is not available, the counter is simply not printed.
    if (CFont* font = fontManager->getFont(1)) font->print(1, 80, 0, 1, 1, 1, vertexText);

    // The camera view is reapplied after the engine update and the text, so the sparks are drawn
    // in the camera's space.
    camera->look();
    particleSystem->render();
    // Buffers are swapped once per frame, after the particles.
    engine->swapBuffers();
}
