#ifndef MARTEN_COLOR4F_H
#define MARTEN_COLOR4F_H

#include <limits>

// A colour as four floats, passed by value. An unset colour is all NaN.
struct Color4f {
    // The channels, normally 0 to 1 as OpenGL takes them; each NaN when the
    // colour is unset.
    //@{
    float red = std::numeric_limits<float>::quiet_NaN();
    float green = std::numeric_limits<float>::quiet_NaN();
    float blue = std::numeric_limits<float>::quiet_NaN();
    float alpha = std::numeric_limits<float>::quiet_NaN();
    //@}

    Color4f() = default;
    // A colour from its red, green, blue and alpha channels (0 to 1; alpha 1 is
    // opaque).
    Color4f(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
};

#endif
