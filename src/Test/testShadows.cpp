#include "Test/testShadows.h"

#include "AppCommon/DemoSetup.h"
#include "Models/CMeshObject.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"
#include "scene3d/C3DGameObject.h"
#include "scene3d/C3DGameObjectManager.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLight.h"
#include "scene3d/CLightManager.h"
#include "scene3d/CRainParticlesystem.h"
#include "scene3d/CSkyDome.h"

testShadows::testShadows() : mode(SHADOW_MAPPING) {}

testShadows::~testShadows() = default;

void testShadows::init() {
    graphicsCore->setDepthSize(16);
    graphicsCore->setStencilSize(8);
    graphicsCore->enableAnisotropic();
    engine->setVideoMode(800, 600, 24, false, false);
    graphicsCore->setCaption("Marten Engine - Shadows");
    // The mouse turns the view and is put back in the middle: no pointer.
    graphicsCore->showCursor(false);
    engine->showFPS(true);

    auto add = [this](t3DObject mesh, float r, float g, float b, float x, float z, float angle, bool casts) {
        auto object = std::make_unique<C3DGameObject>();
        object->loadMesh(std::move(mesh), r, g, b);
        object->setPosition(x, 0, z);
        object->setRotation(angle);
        object->setCastsShadow(casts);
        gameObjectManager3D->addObject(*object);
        objects.push_back(std::move(object));
    };
    add(CMeshObject::makeFloor(240, 24), 0.75f, 0.75f, 0.7f, 0, 0, 0, false);
    add(CMeshObject::makeBox(24, 24, 24), 0.85f, 0.3f, 0.2f, -10, 5, 20, true);
    add(CMeshObject::makeBox(16, 36, 16), 0.2f, 0.45f, 0.85f, 35, -25, -15, true);
    add(CMeshObject::makeBox(30, 10, 14), 0.3f, 0.75f, 0.3f, -45, -35, 40, true);
    add(CMeshObject::makeColumn(5, 50, 12), 0.9f, 0.85f, 0.4f, 40, 35, 0, true);
    add(CMeshObject::makeColumn(4, 40, 12), 0.9f, 0.85f, 0.4f, -50, 35, 0, true);

    // Models read from files: the paved XML ground patch, the OBJ pillar, the
    // knight (3DS, z up in the file) and the running creature (MD2).
    auto place = [this](std::unique_ptr<C3DGameObject> object, float x, float y, float z, float angle, float size,
                        bool casts) {
        if (!object->hasModel()) return;
        object->setScale(size, size, size);
        object->setPosition(x, y, z);
        object->setRotation(angle);
        object->setCastsShadow(casts);
        gameObjectManager3D->addObject(*object);
        objects.push_back(std::move(object));
    };
    auto plane = std::make_unique<C3DGameObject>();
    plane->loadXML("Data/TModel/plane_new.xml");
    // The ground file spans 240 units: a sixth of it makes a small patch here.
    place(std::move(plane), -75, 0.05f, -70, 0, 1.0f / 6, false);
    auto pillar = std::make_unique<C3DGameObject>();
    pillar->loadOBJ("Data/Models/pillar.obj", "");
    place(std::move(pillar), 75, 0, -75, 0, 4, true);
    auto knight = std::make_unique<C3DGameObject>();
    knight->load3DS("Data/Models/", "Data/Models/crusader.3ds", true);
    place(std::move(knight), 5, 0, 45, -30, 1.4f, true);
    auto creature = std::make_unique<C3DGameObject>();
    creature->loadMD2("Data/Models/MD2/tris.md2", "Data/Models/MD2/hobgoblin.bmp");
    creature->setAnimation(1);
    place(std::move(creature), -20, 0, -55, 60, 1.2f, true);

    // A low ambient term: lit sides keep their colours unsaturated and the
    // shadows read clearly in every mode.
    light = std::make_unique<CLight>();
    const float position[4] = {50, 145.3f, 140, 1}, diffuse[4] = {0.8f, 0.8f, 0.75f, 1},
                ambient[4] = {0.15f, 0.15f, 0.18f, 1}, specular[4] = {0.5f, 0.5f, 0.5f, 1};
    light->setLight(position, diffuse, ambient, specular);
    lightManager->addLight(*light);
    lightManager->enableLight(1);

    // The sky behind the scene, turning slowly; rain among the objects on R.
    sky = std::make_unique<CSkyDome>();
    // Around the camera, with its rim low enough to stay out of view over
    // the floor's edge, and inside the far plane.
    sky->generate(15, 15, 2000, "Data/SkyDome/clouds2.png");
    sky->setPosition(0, -1700, 0);
    // Below the dome's rim: haze of the horizon's colour.
    graphicsCore->setClearColor(0.72f, 0.8f, 0.9f, 1);
    sky->setRotationSpeed(1.5f);
    rain = std::make_unique<CRainParticlesystem>();
    rain->setPosition(0, 0, 0);
    rain->setSpreadX(-1500, 1500, 10);
    rain->setSpreadZ(-1500, 1500, 10);
    rain->setVelocity(0, -120, 0);
    rain->setWind(6, 0, 0);
    rain->init(600, 160, 0, "Data/Particle/rain.png");
    gameObjectManager3D->setDrawBefore([this] { sky->draw(); });
    gameObjectManager3D->setDrawAfter([this] {
        if (raining) rain->render();
    });

    camera->positionCamera(-70, 120, 170, -5, 0, -10, 0, 1, 0);
    setMode(SHADOW_MAPPING);
}

void testShadows::setMode(Mode m) {
    mode = m;
    graphicsCore->enableShadows(m != NO_SHADOWS);
    graphicsCore->setShadowType(m == SHADOW_VOLUMES ? SHADOW_VOLUME : SHADOW_MAP);
}

void testShadows::run() {
    while (true) {
        camera->update();
        render();
        DemoSetup::moveLightWithArrows(*light);
        if (eventManager->hasEvent()) {
            if (DemoSetup::quitRequested()) return;
            if (eventManager->isKeyDown(KEY_1)) setMode(NO_SHADOWS);
            if (eventManager->isKeyDown(KEY_2)) setMode(SHADOW_VOLUMES);
            if (eventManager->isKeyDown(KEY_3)) setMode(SHADOW_MAPPING);
            if (eventManager->isKeyDown(KEY_SPACE))
                gameObjectManager3D->setShowShadowVolumes(!gameObjectManager3D->showShadowVolumes());
            if (eventManager->isKeyDown(KEY_R)) raining = !raining;
        }
    }
}

void testShadows::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, true);
    graphicsCore->resetModelview();
    camera->look();
    engine->update();

    static const char* const names[] = {"", "1: no shadows", "2: stencil shadow volumes", "3: shadow map"};
    graphicsCore->begin2D();
    graphicsCore->setCulling(false);
    if (CFont* font = fontManager->getFont(1)) {
        font->print(440, 5, 0, 1, 0.8f, 0, names[mode]);
        font->print(10, 575, 0, 0.9f, 0.9f, 0.9f, "1/2/3 shadows  SPACE volumes  R rain  arrows light  WASD+mouse");
    }
    graphicsCore->end2D();
    engine->swapBuffers();
}
