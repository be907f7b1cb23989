/*
 * Each addition prints the pair to stdout before storing A(x, y).
 */
#include "Test/B.h"

#include <cstdio>

B::B() = default;

void B::add(float x, float y) {
    std::printf("X: %f, Y: %f\n", x, y);
    list.emplace_back(x, y);
}
