#ifndef MARTEN_ENGINETESTAPP_H
#define MARTEN_ENGINETESTAPP_H

#include <memory>
#include <string>

#include "engine/cApp.h"

class C3DGameObject;
class CCamera2D;
class CLight;
class CMusic;
class CParticleSystem;
class CRainParticlesystem;
class CSkyDome;
class CTexture;
class CWindow;
class MainMenuSample;

// The 3D test bed in an 800 x 600 window: the XML ground plane, the running
// MD2 creature and the 3DS knight under one light with the shadow map, their
// bounding boxes, an information window, the vertex counter and point-sprite
// particles. Arrows move the light, W/A/S/D and the mouse the camera; SPACE
// shows the shadow volumes, Q switches wireframe, Escape quits. The generated
// music track loops in the background.
class EngineTestApp : public cApp {
public:
    EngineTestApp();
    ~EngineTestApp() override;

    void init() override;
    void run() override;
    void render() override;
    virtual void initConsole();
    // A main-menu sample GUI, ready for a game that wants one; the test bed
    // itself never calls these two.
    virtual void initMainMenu();
    virtual void handleMainMenu();

    CLight* getLight() const { return light.get(); }
    CParticleSystem* getParticleSystem() const { return particleSystem.get(); }
    const std::string& getVertexText() const { return vertexText; }

private:
    std::unique_ptr<CTexture> logo;
    // The information window; the window manager refers to this variable.
    std::unique_ptr<CWindow> mainWindow;
    // The main-menu sample's window, check boxes and progress bar.
    std::unique_ptr<MainMenuSample> menu;
    // The camera manager refers to this variable; ownedCamera2D owns it.
    CCamera2D* camera2D = nullptr;
    std::unique_ptr<CCamera2D> ownedCamera2D;
    std::unique_ptr<CParticleSystem> particleSystem;
    std::unique_ptr<CLight> light;
    std::unique_ptr<CSkyDome> skyDome;
    std::unique_ptr<C3DGameObject> plane;
    std::unique_ptr<C3DGameObject> crusader;
    std::unique_ptr<C3DGameObject> hobgoblin;
    std::unique_ptr<CRainParticlesystem> rain;
    std::string vertexText;
    // The background music, looped while the test bed runs.
    std::unique_ptr<CMusic> music;
};

#endif
