#ifndef MARTEN_COLOR4F_H
#define MARTEN_COLOR4F_H

#include <limits>

// A colour as four floats, passed by value. An unset colour is all NaN.
struct Color4f {
    float red = std::numeric_limits<float>::quiet_NaN();
    float green = std::numeric_limits<float>::quiet_NaN();
    float blue = std::numeric_limits<float>::quiet_NaN();
    float alpha = std::numeric_limits<float>::quiet_NaN();

    Color4f() = default;
    Color4f(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
};

#endif
