#ifndef MARTEN_CRANDOM_H
#define MARTEN_CRANDOM_H

#include <cstdint>

// The engine's one pseudo-random generator: uniform unsigned 32-bit numbers,
// seeded once from a clock at start, or with a fixed seed for reproducible runs.
class CRandom {
public:
    static uint32_t next();
    static void seed(uint32_t value);
    static void seedFromClock();
    static uint32_t getSeed();
};

#endif
