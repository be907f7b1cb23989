// marten_empty_app WIDTH HEIGHT [--3d] [runner options]
// An application on the engine that draws nothing of its own: each frame it
// clears, runs the engine's per-frame step and swaps, through the engine's
// runner, so that --frames, --fixed-step and MARTEN_FRAME_REPORT work as for
// `marten`. Its window is set up like the demos' (16-bit depth, 8-bit
// stencil; 2D unless --3d). What a demo costs above this is the demo's own.
// Run it from the repository root (it loads shaders/ and the default font).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineProgram.h"
#include "engine/Engine.h"
#include "render/CGraphicsCore.h"

namespace {
class EmptyApp : public FrameLoopApp {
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

    void render() override {
        graphicsCore->clearBuffers(true, false);
        graphicsCore->resetModelview();
        engine->update();
        engine->swapBuffers();
    }

private:
    bool mode2D;
};

const char* kUsage = "usage: marten_empty_app WIDTH HEIGHT [--3d] [runner options]\n";

int usage() {
    std::fputs(kUsage, stderr);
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
    return runEngineProgram("marten_empty_app", rest, kUsage,
                            [&] { return std::make_unique<EmptyApp>(width, height, mode2D); });
}
