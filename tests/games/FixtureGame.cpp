// A small game on the one-line entry point, for the end-to-end tests: it
// draws Data/fixture/picture.png (or a sample picture) over the whole
// window and a line of text. Its loop has no quit test at all unless
// MARTEN_FIXTURE_QUIT=1 asks for the usual one, so the frame limit has to
// end it. After its first frame it prints "fixture: running". With
// MARTEN_FIXTURE_UTILS=1 the picture is loaded through utils->loadTexture and
// drawn as a plain textured quad instead.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "engine/Engine.h"
#include "engine/Run.h"
#include "input/CEventManager.h"
#include "platform/GL.h"
#include "render/Batcher.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CTexture.h"
#include "render/GLState.h"

namespace {
class FixtureGame : public cApp {
public:
    void init() override {
        engine->setVideoMode(320, 240, 32, false, true);
        const char* viaUtils = std::getenv("MARTEN_FIXTURE_UTILS");
        if (viaUtils && viaUtils[0] == '1') {
            utilsTexture = utils->loadTexture("Data/fixture/picture.png");
            return;
        }
        picture = std::make_unique<CTexture>("Data/fixture/picture.png");
        if (picture->id == 0) picture = std::make_unique<CTexture>("Data/Logo/mwxlogo.png");
        picture->setWidth(320);
        picture->setHeight(240);
    }
    void run() override {
        const char* quit = std::getenv("MARTEN_FIXTURE_QUIT");
        const bool quitTest = quit && quit[0] == '1';
        render();
        std::printf("fixture: running\n");
        while (true) {
            render();
            if (quitTest && eventManager->hasEvent() && eventManager->isEvent(EVENT_QUIT)) return;
        }
    }
    void render() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        if (picture) picture->draw(0, 0, 1, 0, 1, 1, 1, 1);
        else drawUtilsTexture();
        engine->update();
        if (CFont* font = fontManager->getFont(1)) font->print(10, 200, 0, 1, 1, 1, "fixture");
        engine->swapBuffers();
    }

private:
    // The whole window, fixed-function, in the texture's picture.
    void drawUtilsTexture() const {
        GLState state;
        state.useProgram(0);
        state.enable(GL_TEXTURE_2D);
        state.bindTexture2D(utilsTexture);
        Batcher::color(1, 1, 1);
        Batcher::begin(Batcher::QUADS);
        Batcher::texCoord(0, 0); Batcher::vertex(0, 0);
        Batcher::texCoord(1, 0); Batcher::vertex(320, 0);
        Batcher::texCoord(1, 1); Batcher::vertex(320, 240);
        Batcher::texCoord(0, 1); Batcher::vertex(0, 240);
        Batcher::end();
    }

    std::unique_ptr<CTexture> picture;
    unsigned int utilsTexture = 0;
};
}

int main(int argc, char** argv) { return marten::run<FixtureGame>(argc, argv); }
