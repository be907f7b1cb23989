// One window for the whole OpenGL suite: SDL 1.2 has one video surface per
// process. The engine comes up once, in 2D mode, at 640 x 480.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/CRunner.h"
#include "engine/Engine.h"
#include "engine/cApp.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"

namespace {
// Tests set OpenGL's state and matrices directly: each starts with the
// engine's state record read afresh.
class StateRecordResync : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { GLState::resynchronise(); }
};

class GlTestApp : public cApp {
public:
    void init() override {
        graphicsCore->setDepthSize(16);
        graphicsCore->setStencilSize(8);
        engine->setVideoMode(kGlTestWidth, kGlTestHeight, 24, false, true);
    }
    void run() override {}
    void render() override {}
};
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    RunOptions options;
    options.fixedStep = 20;
    options.hasSeed = true;
    options.seed = 1;
    CRunner::configure(options);
    GlTestApp app;
    app.init();
    testing::UnitTest::GetInstance()->listeners().Append(new StateRecordResync);
    return RUN_ALL_TESTS();
}
