#ifndef MARTEN_A_H
#define MARTEN_A_H

#include <limits>

// A plain pair of floats; unset coordinates are not-a-number.
class A {
public:
    A();
    A(float x, float y);
    virtual ~A() = default;

    float x = std::numeric_limits<float>::quiet_NaN();
    float y = std::numeric_limits<float>::quiet_NaN();
};

#endif
