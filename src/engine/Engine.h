#ifndef MARTEN_ENGINE_H
#define MARTEN_ENGINE_H

#include <memory>
#include <string>

#include "core/EngineGlobals.h"


// Brings the engine up: creates every manager in a fixed order, opens the
// window, and offers the per-frame step.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Creates the managers, each with its start-up line (the constructor does).
    void init();
    // The per-frame step an application calls from its render: one input
    // event, the 3D objects (with the application's own drawing registered
    // on the 3D object manager), then in 2D: the GUI windows, the mouse
    // pointer, the frame-rate text; in 2D mode also the 2D camera and the 2D
    // objects, drawn over the GUI unless setGuiOverObjects(true). It also
    // advances the frame clock behind utils->getFrameTime().
    void update();
    // The frame-rate text in the top left corner. The frame clock runs
    // whether or not it is shown.
    void showFPS(bool on);
    // In 2D mode: false (the default) draws the 2D game objects after the
    // GUI windows and the mouse pointer, so over them; true draws them first,
    // so the windows, the pointer and the frame-rate text stay on top.
    void setGuiOverObjects(bool on) { guiOverObjects = on; }
    // See setGuiOverObjects.
    bool isGuiOverObjects() const { return guiOverObjects; }
    // Loader progress (textures, fonts, shaders, model details) to the log
    // file only instead of the console; errors still reach the console.
    // --quiet sets it. Off by default.
    static void setQuiet(bool on);
    // Hot reload: with it on, a texture, shader or font file loaded after the
    // call that changes on disk is loaded again at the next update (a
    // failed load keeps the last good one). --watch sets it. Off by default:
    // then nothing is watched or polled.
    static void setWatch(bool on);
    // See setWatch.
    static bool isWatching();
    // See setQuiet.
    static bool isQuiet();
    // Nothing to do: the managers are released with the engine.
    void shutdown();
    // Asks SDL for its event-thread subsystem.
    void initEventThread();
    // Opens the window with an OpenGL context, checks the extensions, loads
    // the built-in shaders and the default font "Data/Font/font.tga".
    void setVideoMode(int width, int height, int bpp, bool fullscreen, bool mode2D);

    // Shows the frame an application drew; a headless run keeps it for its
    // screenshot and ends once it has drawn its frames.
    void swapBuffers();

    // Whether showFPS is on.
    bool isFPSVisible() const { return fpsVisible; }

    // Where a game's relative asset names ("Data/...") are found when it does
    // not run from its own folder; empty: the working directory. Set it
    // before setVideoMode, which loads the default font.
    static void setResourceRoot(const std::string& dir);
    // Where the engine's shaders are found, e.g. the installed
    // `PREFIX/share/marten/shaders`; empty: "shaders/" under the resource root.
    static void setShaderDir(const std::string& dir);

private:
    bool fpsVisible;
    bool guiOverObjects = false;

    std::unique_ptr<CGraphicsCore> ownedGraphicsCore;
    std::unique_ptr<CUtils> ownedUtils;
    std::unique_ptr<CFontManager> ownedFontManager;
    std::unique_ptr<CTextureManager> ownedTextureManager;
    std::unique_ptr<CEventManager> ownedEventManager;
    std::unique_ptr<CWindowManager> ownedWindowManager;
    std::unique_ptr<CSoundManager> ownedSoundManager;
    std::unique_ptr<CCamera> ownedCamera;
    std::unique_ptr<CCameraManager> ownedCameraManager;
    std::unique_ptr<CShaderManager> ownedShaderManager;
    std::unique_ptr<CLightManager> ownedLightManager;
    std::unique_ptr<CLogger> ownedLogger;
    std::unique_ptr<C3DGameObjectManager> ownedGameObjectManager3D;
    std::unique_ptr<CGameObjectManager> ownedGameObjectManager2D;
};

#endif
