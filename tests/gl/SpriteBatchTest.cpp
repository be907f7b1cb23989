// Texture draws inside a run are gathered and drawn in one call; whatever
// comes between them must find them drawn, so the picture is the one the
// same draws make one at a time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "render/Batcher.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/SpriteBatch.h"

namespace {

class SpriteBatchTest : public testing::Test {
protected:
    void SetUp() override {
        // Brings GLState's record back in line with the context before the textures are created.
        GLState::resynchronise();
        red = std::make_unique<CTexture>(files.frame("red", 1, 4, 4, {255, 0, 0}) + "1.png");
        green = std::make_unique<CTexture>(files.frame("green", 1, 4, 4, {0, 255, 0}) + "1.png");
        // The sprite draws need the texture's shader to exist and be valid.
        ASSERT_TRUE(red->shader && *red->shader);
    }
    void TearDown() override {
        // Each test may switch the backend; this returns it to IMMEDIATE and turns blend,
        // texturing and the program off.
        Batcher::setBackend(Batcher::IMMEDIATE);
        GLState state(GLState::KEEP);
        state.disable(GL_BLEND);
        state.disable(GL_TEXTURE_2D);
        state.useProgram(0);
    }

    // Two overlapping sprites with `between` drawn or done between them,
    // one at a time or in a run; the window cleared first.
    std::vector<uint8_t> draw(bool inRun, const std::function<void()>& between) {
        clearFrame();
        WindowProjection window;
        auto sequence = [&] {
            red->draw(20, 20, 10, 0, 1, 1, 1, 1);
            red->draw(100, 20, 10, 0, 1, 1, 1, 1);
            // Inside a run, the two red draws are still pending, not yet drawn, when between()
            // runs.
            if (inRun) EXPECT_EQ(SpriteBatch::pending(), 2u) << "the run did not gather";
            between();
            green->draw(40, 40, 10, 0, 1, 1, 1, 1);
        };
        if (inRun) {
            // The run lasts to the end of this block; the check after it expects nothing left
            // pending.
            CTexture::Run run;
            sequence();
        } else {
            sequence();
        }
        EXPECT_EQ(SpriteBatch::pending(), 0u);
        return readFrameRgba();
    }

public:
    SpriteTestFiles files;
    std::unique_ptr<CTexture> red, green;
};

struct Between {
    const char* name;
    std::function<void(SpriteBatchTest&)> action;
};

TEST_F(SpriteBatchTest, WhatComesBetweenGatheredDrawsFindsThemDrawn) {
    const std::vector<Between> cases = {
        {"nothing", [](SpriteBatchTest&) {}},
        {"an untextured quad over them",
         [](SpriteBatchTest&) {
             GLState state;
             state.useProgram(0);
             state.disable(GL_TEXTURE_2D);
             Batcher::color(0, 0, 1);
             Batcher::begin(Batcher::QUADS);
             Batcher::vertex(30, 30);
             Batcher::vertex(90, 30);
             Batcher::vertex(90, 50);
             Batcher::vertex(30, 50);
             Batcher::end();
             Batcher::color(1, 1, 1);
         }},
        {"blending turned on",
         [](SpriteBatchTest&) {
             GLState state(GLState::KEEP);
             state.enable(GL_BLEND);
             state.blendFunc(GL_ONE, GL_ONE);
         }},
        {"the projection moved",
         [](SpriteBatchTest&) {
             MatrixStack::mode(MatrixStack::PROJECTION);
             MatrixStack::translate(0.25f, 0, 0);
             MatrixStack::mode(MatrixStack::MODELVIEW);
         }},
        {"the modelview moved", [](SpriteBatchTest&) { MatrixStack::translate(7, 3, 0); }},
        {"the window cleared", [](SpriteBatchTest&) { graphicsCore->clearBuffers(true, false); }},
        {"a tinted draw of the same texture",
         [](SpriteBatchTest& t) { t.red->draw(60, 60, 10, 0, 0.5f, 1, 1, 1); }},
        {"the texture deleted",
         [](SpriteBatchTest& t) { t.red.reset(); }},
        {"the picture read back",
         [](SpriteBatchTest&) {
             std::vector<uint8_t> rgb;
             graphicsCore->readBackBuffer(kGlTestWidth, kGlTestHeight, rgb);
             // Red where the first sprite is, in the copy read mid-run.
             const size_t at = (static_cast<size_t>(kGlTestHeight - 1 - 30) * kGlTestWidth + 30) * 3;
             EXPECT_GT(rgb[at], 200);
         }},
    };
    // Every case runs under both backends. TearDown resets the backend to IMMEDIATE, so it is set
    // again after each call.
    for (Batcher::Backend backend : {Batcher::IMMEDIATE, Batcher::BUFFERED}) {
        Batcher::setBackend(backend);
        for (const Between& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (backend == Batcher::BUFFERED ? ", buffered" : ", immediate"));
            SetUp();
            const std::vector<uint8_t> alone = draw(false, [&] { c.action(*this); });
            TearDown();
            Batcher::setBackend(backend);
            SetUp();
            const std::vector<uint8_t> gathered = draw(true, [&] { c.action(*this); });
            TearDown();
            Batcher::setBackend(backend);
            // Byte-for-byte equal frames: gathering must not change what between() sees or draws.
            EXPECT_TRUE(gathered == alone) << "the run changed the picture";
        }
    }
}

// Many quads: one call, beyond what one buffered draw takes, with the
// modelview stack full so the draw cannot push.
TEST_F(SpriteBatchTest, LongRunsDrawEveryQuadWithTheModelviewStackFull) {
    for (Batcher::Backend backend : {Batcher::IMMEDIATE, Batcher::BUFFERED}) {
        SCOPED_TRACE(backend == Batcher::BUFFERED ? "buffered" : "immediate");
        Batcher::setBackend(backend);
        clearFrame();
        WindowProjection window;
        const int before = MatrixStack::depth(MatrixStack::MODELVIEW);
        int pushed = 0;
        // Stops with the depth at MODELVIEW_DEPTH - 1.
        while (MatrixStack::depth(MatrixStack::MODELVIEW) + 1 < MatrixStack::MODELVIEW_DEPTH) {
            MatrixStack::push();
            ++pushed;
        }
        // Marks the top matrix, so the check after the run can tell whether it was put back.
        MatrixStack::translate(5, 0, 0);
        {
            CTexture::Run run;
            // 10,000 quads of 2 x 2 pixels, row by row; the last at the bottom right.
            for (int i = 0; i < 10000; ++i) red->draw(static_cast<float>(i % 100 * 4), static_cast<float>(i / 100 * 4), 0.5f, 0, 1, 1, 1, 1);
            EXPECT_EQ(SpriteBatch::pending(), 10000u);
        }
        const float* top = MatrixStack::current(MatrixStack::MODELVIEW).m;
        // m[12] is the x translation in the column-major matrix.
        EXPECT_EQ(top[12], 5.0f) << "the modelview was not put back";
        for (int i = 0; i < pushed; ++i) MatrixStack::pop();
        EXPECT_EQ(MatrixStack::depth(MatrixStack::MODELVIEW), before);
        EXPECT_GT(readPixel(5 + 0 * 4, 0)[0], 200);
        EXPECT_GT(readPixel(5 + 99 * 4, 99 * 4)[0], 200) << "the last quad is missing";
        // Two pixels right of the last quad's left edge lies outside a 2-pixel-wide quad.
        EXPECT_LT(readPixel(5 + 99 * 4 + 2, 99 * 4)[0], 40) << "a quad drew too big";
    }
}

}  // namespace
