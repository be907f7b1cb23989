#include "core/CRandom.h"

#include <chrono>
#include <random>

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
    seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

uint32_t CRandom::getSeed() { return currentSeed; }
