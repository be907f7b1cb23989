#ifndef MARTEN_CRANDOM_H
#define MARTEN_CRANDOM_H

#include <cstdint>

// The engine's one pseudo-random generator: uniform unsigned 32-bit numbers,
// seeded once from a clock at start, or with a fixed seed for reproducible runs.
class CRandom {
public:
    // The next number, uniform over 0 to 2^32 - 1 (a Mersenne twister).
    static uint32_t next();
    // Restarts the sequence from `value`; the same seed gives the same
    // numbers (--seed and replays use it).
    static void seed(uint32_t value);
    // Seeds from the high-resolution clock.
    static void seedFromClock();
    // The seed last set (5489 before any).
    static uint32_t getSeed();

    // The particle systems' draws. pickAbove: next() mod (max - min), plus
    // min + 1, the modulo on unsigned 32-bit values and the sum wide enough
    // for any pair of int bounds; requires min < max. spread: pickAbove /
    // divisor, or min itself for equal bounds; reversed bounds are swapped
    // and a zero divisor leaves the value undivided.
    //@{
    static int64_t pickAbove(int32_t min, int32_t max);
    static float spread(int32_t min, int32_t max, float divisor);
    //@}
};

#endif
