// hello-3d: a ground, a knight (3DS) and a running creature (MD2) under one
// light with a shadow map, a sky dome and rising sparks. Mouse and W/A/S/D
// move the camera, Escape quits; every runner option works (see --help).
#include <memory>

#include <core/EngineGlobals.h>
#include <engine/Engine.h>
#include <engine/Run.h>
#include <input/CEventManager.h>
#include <render/CGraphicsCore.h>
#include <scene3d/C3DGameObject.h>
#include <scene3d/C3DGameObjectManager.h>
#include <scene3d/CCamera.h>
#include <scene3d/CLight.h>
#include <scene3d/CLightManager.h>
#include <scene3d/CParticleSystem.h>
#include <scene3d/CSkyDome.h>

class HelloScene : public cApp {
public:
    void init() override;
    void run() override;
    void render() override;

private:
    C3DGameObject ground, knight, creature;
    std::unique_ptr<CLight> light;  // made after setVideoMode
    CSkyDome sky;
    CParticleSystem sparks;
};

void HelloScene::init() {
    graphicsCore->setDepthSize(16);
    graphicsCore->setStencilSize(8);
    engine->setVideoMode(800, 600, 24, false, false);  // false: 3D mode
    engine->showFPS(true);

    ground.loadXML("Data/TModel/plane_new.xml");
    ground.setCastsShadow(false);
    knight.load3DS("Data/Models", "Data/Models/crusader.3ds", true);  // true: z up in the file
    knight.setPosition(50, 10, 50);
    knight.setScale(2, 2, 2);
    creature.loadMD2("Data/Models/MD2/tris.md2", "Data/Models/MD2/hobgoblin.bmp");
    creature.setPosition(-50, 10, 0);
    creature.setScale(1.5f, 1.5f, 1.5f);
    knight.setCastsShadow(true);  // objects cast no shadow unless asked
    creature.setCastsShadow(true);
    for (C3DGameObject* o : {&ground, &knight, &creature}) gameObjectManager3D->addObject(*o);

    // Position, then diffuse, ambient and specular colours: a low ambient part
    // keeps lit sides from burning out and lets the shadows read.
    light = std::make_unique<CLight>();
    const float at[4] = {50, 145, 140, 1}, diffuse[4] = {0.8f, 0.8f, 0.75f, 1}, ambient[4] = {0.15f, 0.15f, 0.18f, 1},
                specular[4] = {0.5f, 0.5f, 0.5f, 1};
    light->setLight(at, diffuse, ambient, specular);
    lightManager->addLight(*light);
    lightManager->enableLight(1);
    graphicsCore->enableShadows(true);
    graphicsCore->setShadowType(SHADOW_MAP);

    // The sky around the camera, its rim below the ground's edge; the engine
    // draws it before the objects and the sparks after them, in every
    // shadow mode.
    sky.generate(15, 15, 2000, "Data/SkyDome/clouds2.png");
    sky.setPosition(0, -1700, 0);
    graphicsCore->setClearColor(0.72f, 0.8f, 0.9f, 1);  // the horizon's haze
    gameObjectManager3D->setDrawBefore([this] { sky.draw(); });
    gameObjectManager3D->setDrawAfter([this] { sparks.render(); });
    camera->positionCamera(-70, 120, 170, -5, 0, -10, 0, 1, 0);

    sparks.setPosition(60, 0, -170);
    sparks.setSpreadX(-80, 80, 10);  // units: -8 .. 8 around the emitter
    sparks.setSpreadZ(-80, 80, 10);
    sparks.setVelocityY(200, 1500, 100);  // 2 .. 15 units a second upwards
    sparks.setLifeRange(10, 60);          // 1 .. 6 seconds
    sparks.setPointSize(40);
    sparks.setColor(1.0f, 0.7f, 0.3f, 1.0f);
    sparks.init(50, "Data/Particle/particle.png", true, false);
}

void HelloScene::run() {
    while (true) {
        camera->update();  // mouse look and W/A/S/D
        render();
        if (eventManager->hasEvent() && (eventManager->isKeyDown(KEY_ESCAPE) || eventManager->isEvent(EVENT_QUIT)))
            return;
    }
}

void HelloScene::render() {
    graphicsCore->clearBuffers(true, true);
    graphicsCore->resetModelview();
    camera->look();
    graphicsCore->setLighting(true);
    graphicsCore->setDepthTest(true);
    engine->update();  // sky, 3D objects with their shadows, sparks, then the 2D overlay
    engine->swapBuffers();
}

int main(int argc, char** argv) { return marten::run<HelloScene>(argc, argv); }
