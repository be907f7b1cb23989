/*
 * One Mersenne twister, created on first use with the current seed. seed records the new value and
 * restarts that same generator.
 */
#include "core/CRandom.h"

#include <chrono>
#include <random>
#include <utility>

namespace {
uint32_t currentSeed = 5489u;
std::mt19937& generator() {
    static std::mt19937 gen(currentSeed);
    return gen;
}
}

uint32_t CRandom::next() { return static_cast<uint32_t>(generator()()); }

void CRandom::seed(uint32_t value) {
    currentSeed = value;
    generator().seed(value);
}

void CRandom::seedFromClock() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high 32 bits of the tick count into the low ones, so both halves affect the seed.
    seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

uint32_t CRandom::getSeed() { return currentSeed; }

int64_t CRandom::pickAbove(int32_t min, int32_t max) {
    // The result lies in min + 1 to max. For example, min -2 and max 3 give span 5, next() % 5 in
    // 0 to 4, and so -1 to 3.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int64_t>(next() % span) + min + 1;
}

float CRandom::spread(int32_t min, int32_t max, float divisor) {
    if (min == max) return static_cast<float>(min);
    if (min > max) std::swap(min, max);
    const int64_t value = pickAbove(min, max);
    return divisor == 0.0f ? static_cast<float>(value) : static_cast<float>(value) / divisor;
}
