/*
 * Brings the engine up and runs its per-frame step. The constructor makes every manager in a fixed
 * order through startManager: a unique_ptr member owns each one, and a global pointer of the same
 * name from EngineGlobals hands it to the rest of the program. The destructor releases them in
 * reverse, nulling each global first. Call setVideoMode after construction and before drawing: it
 * opens the window and GL context, and only then do the shaders and the default font load. update
 * then runs once per frame from the application's render, and swapBuffers after it.
 */
#include "engine/Engine.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "GUI/CWindowManager.h"
#include "audio/CSoundManager.h"
#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "core/CFrameClock.h"
#include "core/CLogger.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "engine/CRunner.h"
#include "image/ResourcePath.h"
#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"
#include "render/CShaderManager.h"
#include "render/CTextureManager.h"
#include "render/UtilsGraphics.h"
#include "scene2d/CCameraManager.h"
#include "scene2d/CGameObjectManager.h"
#include "scene3d/C3DGameObjectManager.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLightManager.h"
#include "platform/GL.h"
#include "platform/SDL.h"
#include "core/EngineGlobals.h"

namespace {
// One start-up step: the start text, the manager, its reference, "done.".
// Creation either succeeds or throws, so there is no failure text to print.
template <typename T>
void startManager(const char* startText, std::unique_ptr<T>& owner, T*& reference, const char* done = "done.\n") {
    std::printf("%s", startText);
    // If a constructor throws, the reference stays null, the done text is not printed, and the
    // exception leaves the Engine constructor.
    owner = std::make_unique<T>();
    reference = owner.get();
    std::printf("%s", done);
}
}

Engine::Engine() : fpsVisible(false) {
    // These are globals, not members: other code reaches the managers through them, and each stays
    // null until init creates its manager.
    graphicsCore = nullptr;
    utils = nullptr;
    fontManager = nullptr;
    textureManager = nullptr;
    eventManager = nullptr;
    windowManager = nullptr;
    soundManager = nullptr;
    shaderManager = nullptr;
    cameraManager = nullptr;
    camera = nullptr;
    logger = nullptr;
    lightManager = nullptr;
    gameObjectManager3D = nullptr;
    gameObjectManager2D = nullptr;
    // The CUtils services and the rate listener are installed only after init, once every manager
    // they call exists.
    init();
    // CUtils's textures and debug drawings are the renderer's.
    CUtils::setGraphicsServices(&UtilsGraphics::instance());
    // Once a second the frame clock's rate text follows the caption in the title bar.
    CFrameClock::setSecondListener([](const std::string& fpsString) {
        // The listener is process-wide, so it does nothing while no graphics core is set.
        if (!graphicsCore) return;
        const std::string title = graphicsCore->getCaption() + fpsString;
        SDL_WM_SetCaption(title.c_str(), "");
    });
}

Engine::~Engine() {
    shutdown();
    // The listener and the CUtils services are removed before any manager is released, so neither
    // can call into one that is gone.
    CFrameClock::setSecondListener(nullptr);
    CUtils::setGraphicsServices(nullptr);
    // UtilsGraphics forgets what it holds while the graphics core, and so the GL context, still
    // exists.
    UtilsGraphics::instance().forgetAll();
    // Released in reverse order of creation: the graphics core goes last, so
    // the GL context outlives fonts and textures and SDL is shut down once.
    gameObjectManager2D = nullptr;
    ownedGameObjectManager2D.reset();
    gameObjectManager3D = nullptr;
    ownedGameObjectManager3D.reset();
    logger = nullptr;
    ownedLogger.reset();
    lightManager = nullptr;
    ownedLightManager.reset();
    shaderManager = nullptr;
    ownedShaderManager.reset();
    cameraManager = nullptr;
    ownedCameraManager.reset();
    camera = nullptr;
    ownedCamera.reset();
    soundManager = nullptr;
    ownedSoundManager.reset();
    windowManager = nullptr;
    ownedWindowManager.reset();
    eventManager = nullptr;
    ownedEventManager.reset();
    textureManager = nullptr;
    ownedTextureManager.reset();
    fontManager = nullptr;
    ownedFontManager.reset();
    utils = nullptr;
    ownedUtils.reset();
    graphicsCore = nullptr;
    ownedGraphicsCore.reset();
    // The global engine pointer is cleared only if it still names this object, so an Engine
    // published in its place keeps it.
    if (engine == this) engine = nullptr;
}

void Engine::init() {
    std::printf("\nMarten Engine version 0.03...\n\n\n");
    // The five libraries are linked in: nothing to look up at run time.
    startManager("Initialize Graphics Core...", ownedGraphicsCore, graphicsCore);
    startManager("Initialize Utils...", ownedUtils, utils);
    startManager("Initialize Font Manager...", ownedFontManager, fontManager);
    startManager("Initialize Texture Manager...", ownedTextureManager, textureManager);
    // SDL's subsystem is requested before the event manager is made; an SDL failure only prints a
    // message, and start-up goes on.
    std::printf("Initialize Event Manager...");
    initEventThread();
    ownedEventManager = std::make_unique<CEventManager>();
    eventManager = ownedEventManager.get();
    std::printf("done.\n");
    startManager("Initialize Window Manager...", ownedWindowManager, windowManager);
    startManager("Initialize Sound Manager...", ownedSoundManager, soundManager);
    startManager("Initialize the Camera...", ownedCamera, camera);
    startManager("Initialize Camera Manager...", ownedCameraManager, cameraManager);
    startManager("Initialize Shader Manager...", ownedShaderManager, shaderManager);
    startManager("Initialize Light Manager...", ownedLightManager, lightManager);
    startManager("Initialize Logger...", ownedLogger, logger);
    startManager("Initialize 3D Game Object Manager...", ownedGameObjectManager3D, gameObjectManager3D);
    startManager("Initialize 2D Game Object Manager...", ownedGameObjectManager2D, gameObjectManager2D, "done.\n\n");
}

void Engine::update() {
    // The tick source moves on once per update, before any reload, input or drawing of the frame.
    CTickSource::advanceFrame();
    // With watching off nothing is polled; with it on, each changed key is offered to all four
    // loaders in turn.
    if (CFileWatcher::isEnabled()) {
        for (const std::string& key : CFileWatcher::poll()) {
            textureManager->reloadFile(key);
            shaderManager->reloadFile(key);
            fontManager->reloadFile(key);
            UtilsGraphics::instance().reloadFile(key);
        }
    }
    eventManager->update();
    // The 3D objects are drawn first, before the 2D pass begins.
    gameObjectManager3D->render();
    graphicsCore->begin2D();
    graphicsCore->resetModelview();
    // Only in 2D mode with setGuiOverObjects(true) are the 2D objects drawn here, before the
    // windows; the modelview is reset again so the windows are drawn without the camera's
    // transform.
    const bool objectsUnderGui = guiOverObjects && !graphicsCore->is3D();
    if (objectsUnderGui) {
        cameraManager->applyCamera();
        gameObjectManager2D->updateAndDraw();
        graphicsCore->resetModelview();
    }
    windowManager->drawWindows();
    if (graphicsCore->hasMousePointerSet())
        graphicsCore->drawMousePointer(eventManager->getMouseX(), eventManager->getMouseY());
    // The game clock advances whether or not its rate is shown.
    utils->updateFPS();
    if (fpsVisible) {
        // Font number 1 prints the rate; if getFont returns null the text is skipped for that
        // frame.
        if (CFont* font = fontManager->getFont(1)) font->print(1.0f, 5.0f, 2, utils->getFPSString());
    }
    // In 3D mode the 2D pass is closed here and the 2D objects are not drawn at all; in 2D mode
    // the pass stays open with the camera applied, and the objects are drawn now unless they were
    // drawn before the windows.
    if (graphicsCore->is3D()) {
        graphicsCore->end2D();
    } else {
        // The application's overlay follows in the camera's frame, as always.
        cameraManager->applyCamera();
        if (!objectsUnderGui) gameObjectManager2D->updateAndDraw();
    }
}

void Engine::setQuiet(bool on) { CConsole::setQuiet(on); }

bool Engine::isQuiet() { return CConsole::isQuiet(); }

void Engine::setWatch(bool on) { CFileWatcher::setEnabled(on); }

bool Engine::isWatching() { return CFileWatcher::isEnabled(); }

void Engine::showFPS(bool on) { fpsVisible = on; }

void Engine::swapBuffers() { CRunner::swapBuffers(); }

void Engine::shutdown() {}

void Engine::setResourceRoot(const std::string& dir) { ResourcePath::setRoot(dir); }

void Engine::setShaderDir(const std::string& dir) { ResourcePath::setShaderDir(dir); }

void Engine::initEventThread() {
    // A failure is only printed; init creates the event manager either way.
    if (SDL_InitSubSystem(2097152) != 0) {
        std::printf("Error: SDL Eventhread cannot not be initialized: %s", SDL_GetError());
    }
}

void Engine::setVideoMode(int width, int height, int bpp, bool fullscreen, bool mode2D) {
    graphicsCore->init(width, height, bpp, fullscreen, mode2D);
    // Without a window there is no OpenGL context: nothing after this could
    // draw, and the missing entry points would crash the process.
    if (!graphicsCore->isVideoReady()) throw std::runtime_error("Cannot open the window: " + std::string(SDL_GetError()));
    // GLEW can start only once a context exists; a failed start or a missing version prints a
    // warning, and set-up continues.
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK || !GLEW_VERSION_2_1) {
        std::printf("Your video card does not support OpenGL Version 1.5!\n");
    }
    graphicsCore->checkExtensions();
    std::printf("Detected Video Card Vendor: %s\n", graphicsCore->getVendor().c_str());
    std::printf("Detected Renderer: %s\n", graphicsCore->getRenderer().c_str());
    std::printf("Detected OpenGL version: %s\n\n", graphicsCore->getVersion().c_str());
    graphicsCore->readExtensions();
    // The built-in shaders and the default font need the context, so they load last; the font name
    // is looked up relative to the resource root.
    shaderManager->loadDefaultShaders();
    fontManager->loadFont("Data/Font/font.tga");
}
