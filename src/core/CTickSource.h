#ifndef MARTEN_CTICKSOURCE_H
#define MARTEN_CTICKSOURCE_H

#include <cstdint>

// The engine's one millisecond clock. By default it follows SDL's wall clock;
// with a fixed step it advances exactly that many milliseconds per frame, so
// runs can be reproduced and tested.
class CTickSource {
public:
    // Milliseconds: since SDL started, or with a fixed step the fixed clock
    // (0 plus a step per advanceFrame, or as setTicks put it).
    static uint32_t getTicks();
    // 0 returns to the wall clock.
    static void setFixedStep(uint32_t milliseconds);
    // Milliseconds per frame of the fixed clock; 0 on the wall clock.
    static uint32_t getFixedStep();
    // True while a fixed step is set.
    static bool isFixed();
    // Called once per frame by the engine; moves a fixed clock forward.
    static void advanceFrame();
    // How many frames advanceFrame has counted.
    static uint64_t getFrame();
    // Fixed clock only: sets the current tick count (tests).
    static void setTicks(uint32_t ticks);
};

#endif
