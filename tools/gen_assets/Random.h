#ifndef MARTEN_GEN_RANDOM_H
#define MARTEN_GEN_RANDOM_H

#include <cstdint>

// Small xorshift generator: every picture seeds its own, so the output
// never depends on the clock or on the order in which assets are made.
class Random {
public:
    explicit Random(std::uint32_t seed);

    std::uint32_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [low, high).
    float range(float low, float high);
    // Uniform integer in [low, high] (inclusive).
    int rangeInt(int low, int high);

private:
    std::uint32_t state;
};

#endif
