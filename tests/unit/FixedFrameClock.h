#ifndef MARTEN_FIXEDFRAMECLOCK_H
#define MARTEN_FIXEDFRAMECLOCK_H

#include <gtest/gtest.h>

#include <cstdint>

#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"

// Publishes a CUtils of its own and drives its frame clock with fixed ticks,
// so that anything reading the frame time sees exactly the step a test gives.
class FixedFrameClock : public testing::Test {
protected:
    void SetUp() override {
        savedUtils = utils;
        savedStep = CTickSource::getFixedStep();
        utils = &frameUtils;
        CTickSource::setFixedStep(20);
        CTickSource::setTicks(0);
        CUtils::resetFrameClock();
        frameUtils.updateFPS();
    }
    void TearDown() override {
        CTickSource::setFixedStep(savedStep);
        CUtils::resetFrameClock();
        utils = savedUtils;
    }
    // Makes the next getFrameTime() return ms milliseconds.
    void frame(uint32_t ms) {
        ticks += ms;
        CTickSource::setTicks(ticks);
        frameUtils.updateFPS();
    }

    CUtils frameUtils;
    CUtils* savedUtils = nullptr;
    uint32_t savedStep = 0;
    uint32_t ticks = 0;
};

#endif
