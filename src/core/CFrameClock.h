#ifndef MARTEN_CFRAMECLOCK_H
#define MARTEN_CFRAMECLOCK_H

#include <functional>
#include <string>

// The frame clock every moving object depends on: one per process, shared
// by every caller. Each update measures the time since the previous one and
// counts the frame; once more than a second has passed since the last count
// it closes the interval, renews the frame rate and its text and tells the
// listener (the engine puts the text in the window caption).
class CFrameClock {
public:
    // True when this update closed a measuring interval.
    static bool update();
    // Seconds between the two latest updates, uncapped.
    static float getFrameTime();
    // Frames counted in the last closed interval.
    static int getFPS();
    // " Current FPS: N" of the last closed interval; empty before the first.
    static const std::string& getFPSString();
    // Back to the start state (tests, replays); the listener stays.
    static void reset();

    // Called with getFPSString's text each time an interval closes.
    using SecondListener = std::function<void(const std::string& fpsString)>;
    // Replaces the listener; an empty function removes it.
    static void setSecondListener(SecondListener listener);
};

#endif
