// marten_empty_app WIDTH HEIGHT [--3d] [runner options]
// An application on the engine that draws nothing of its own: each frame it
// clears, runs the engine's per-frame step and swaps, through the engine's
// runner, so that --frames, --fixed-step and MARTEN_FRAME_REPORT work as for
// `marten`. Its window is set up like the demos' (16-bit depth, 8-bit
// stencil; 2D unless --3d). What a demo costs above this is the demo's own.
// Run it from the repository root (it loads shaders/ and the default font).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "core/EngineGlobals.h"
#include "engine/CRunner.h"
#include "engine/Engine.h"
#include "engine/cApp.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"

namespace {
class EmptyApp : public cApp {
public:
    EmptyApp(int w, int h, bool in2D) : mode2D(in2D) {
        width = w;
        height = h;
    }

    void init() override {
        graphicsCore->setDepthSize(16);
        graphicsCore->setStencilSize(8);
        engine->setVideoMode(width, height, mode2D ? 16 : 24, false, mode2D);
    }

    void run() override {
        while (true) {
            render();
            if (eventManager->hasEvent() &&
                (eventManager->isKeyDown(KEY_ESCAPE) || eventManager->isEvent(EVENT_QUIT)))
                return;
        }
    }

    void render() override {
        graphicsCore->clearBuffers(true, false);
        graphicsCore->resetModelview();
        engine->update();
        engine->swapBuffers();
    }

private:
    bool mode2D;
};

int usage() {
    std::fprintf(stderr, "usage: marten_empty_app WIDTH HEIGHT [--3d] [runner options]\n");
    return 2;
}
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) return usage();
    std::vector<std::string> rest(argv + 3, argv + argc);
    bool mode2D = true;
    if (!rest.empty() && rest.front() == "--3d") {
        mode2D = false;
        rest.erase(rest.begin());
    }
    RunOptions options = CRunner::parse(rest);
    if (options.action != RunOptions::Action::Run) {
        if (options.action == RunOptions::Action::Error) std::fprintf(stderr, "marten_empty_app: %s\n", options.error.c_str());
        return usage();
    }
    CRunner::configure(options);
    try {
        EmptyApp app(width, height, mode2D);
        std::string message;
        if (!CRunner::attachInput(&message)) {
            std::fprintf(stderr, "marten_empty_app: %s\n", message.c_str());
            return 2;
        }
        app.init();
        app.run();
        if (!CRunner::finish(&message)) {
            std::fprintf(stderr, "marten_empty_app: %s\n", message.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "marten_empty_app: %s\n", error.what());
        return 1;
    }
    return 0;
}
