#include <gtest/gtest.h>

#include <string>

#include "GlTestSupport.h"
#include "GuiTestSupport.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"

namespace {

TEST(EngineFrameTest, MousePointerIsDrawnWhereTheCallerSays) {
    graphicsCore->setMoveCursor(guitest::fixture("cursor.png"));
    graphicsCore->useMoveCursor(true);
    struct Case {
        int x, y, otherX, otherY;
    };
    // The event manager's own position plays no part.
    for (const Case& c : {Case{40, 60, 300, 200}, Case{300, 200, 40, 60}}) {
        clearFrame();
        graphicsCore->push2D();
        graphicsCore->drawMousePointer(c.x, c.y);
        graphicsCore->end2D();
        EXPECT_TRUE(guitest::isColour(readPixel(c.x + 2, c.y + 2), 255, 0, 255)) << c.x << "," << c.y;
        EXPECT_TRUE(guitest::isColour(readPixel(c.otherX + 2, c.otherY + 2), 0, 0, 0)) << c.x << "," << c.y;
    }
    graphicsCore->useMoveCursor(false);
}

TEST(EngineFrameTest, CaptionShowsTheFrameRateOnceASecond) {
    const uint32_t step = CTickSource::getFixedStep();
    const uint32_t ticks = CTickSource::getTicks();
    graphicsCore->setCaption("Frame Test");
    CTickSource::setFixedStep(250);
    CTickSource::setTicks(0);
    CUtils::resetFrameClock();
    auto caption = [] {
        char* title = nullptr;
        char* icon = nullptr;
        SDL_WM_GetCaption(&title, &icon);
        return std::string(title ? title : "");
    };
    // 250 ms frames: the interval closes on the fifth, which it counts.
    for (int frame = 1; frame <= 5; ++frame) {
        CTickSource::advanceFrame();
        utils->updateFPS();
        EXPECT_EQ(caption(), frame < 5 ? "Frame Test" : "Frame Test Current FPS: 5") << frame;
    }
    CTickSource::setTicks(ticks);
    CTickSource::setFixedStep(step);
    CUtils::resetFrameClock();
}

}  // namespace
