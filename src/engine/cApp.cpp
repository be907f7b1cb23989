/*
 * Constructing an application creates its Engine, owned here, and publishes it through the global
 * engine pointer.
 */
#include "engine/cApp.h"

#include "engine/Engine.h"
#include "core/EngineGlobals.h"

cApp::cApp() : width(1024), height(768), bpp(16), caption("Engine Demo"), flag(true) {
    ownedEngine = std::make_unique<Engine>();
    engine = ownedEngine.get();
}

cApp::~cApp() = default;
