/*
 * Xorshift generator on 32-bit state; uniform divides the top 24 bits by 2^24, and rangeInt maps
 * next() onto an inclusive span by modulo.
 */
#include "Random.h"

// Zero is replaced because xorshift maps zero to zero forever.
Random::Random(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {
    // Stir the seed so that nearby seeds give unrelated sequences.
    for (int i = 0; i < 8; ++i) next();
}

std::uint32_t Random::next() {
    std::uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

float Random::uniform() {
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float low, float high) { return low + (high - low) * uniform(); }

int Random::rangeInt(int low, int high) {
    if (high <= low) return low;
    std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1u;
    return low + static_cast<int>(next() % span);
}
