/*
 * A process-wide frame clock built on CTickSource milliseconds, converted to seconds. Each update
 * stores the last frame's duration. Once an interval exceeds one second, update publishes the
 * frame count as the rate, formats its text and passes that text to the listener.
 */
#include "core/CFrameClock.h"

#include <utility>

#include "core/CTickSource.h"

namespace {
float frameCounter = 0;
float lastSecond = 0;
float lastFrameTime = 0;
float frameTime = 0;
int fps = 0;
std::string fpsString;
CFrameClock::SecondListener secondListener;
}

bool CFrameClock::update() {
    const float now = static_cast<float>(CTickSource::getTicks()) * 0.001f;
    frameTime = now - lastFrameTime;
    lastFrameTime = now;
    frameCounter += 1;
    // The test is strictly more than one second. Since lastSecond starts at 0, on the wall clock
    // the first update after 1000 ms closes an interval at once, typically with a count of 1.
    if (!(now - lastSecond > 1.0f)) return false;
    lastSecond = now;
    fps = static_cast<int>(frameCounter);
    fpsString = " Current FPS: " + std::to_string(fps);
    if (secondListener) secondListener(fpsString);
    frameCounter = 0;
    return true;
}

float CFrameClock::getFrameTime() { return frameTime; }

int CFrameClock::getFPS() { return fps; }

const std::string& CFrameClock::getFPSString() { return fpsString; }

void CFrameClock::reset() {
    frameCounter = 0;
    lastSecond = 0;
    lastFrameTime = 0;
    frameTime = 0;
    fps = 0;
    fpsString.clear();
}

void CFrameClock::setSecondListener(SecondListener listener) { secondListener = std::move(listener); }
