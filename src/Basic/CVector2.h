#ifndef MARTEN_CVECTOR2_H
#define MARTEN_CVECTOR2_H

#include <type_traits>

// Single-precision 2D vector used for screen positions, velocities and sizes.
// Note that operator+ accumulates into the left operand (a + b changes a);
// -, * and / return new vectors.
class CVector2 {
public:
    // Horizontal component (in screen positions: pixels, rightwards).
    float x;
    // Vertical component (in screen positions: pixels, downwards from the top).
    float y;

    CVector2();
    // The vector (x, y); the default constructor gives (0, 0).
    CVector2(float x, float y);

    // Adds v to this vector and returns it: unlike the usual operator+, the
    // left operand changes (a + b is a += b).
    CVector2& operator+(const CVector2& v);
    // Adds v to this vector; returns it.
    CVector2& operator+=(const CVector2& v);
    // The difference this - v, as a new vector.
    CVector2 operator-(const CVector2& v) const;
    // Subtracts v from this vector; returns it.
    CVector2& operator-=(const CVector2& v);
    // This vector scaled by s, as a new vector.
    CVector2 operator*(float s) const;
    // Scales this vector by s; returns it.
    CVector2& operator*=(float s);
    // This vector divided by s, as a new vector (no check for s == 0).
    CVector2 operator/(float s) const;
    // Divides this vector by s in place (no check for s == 0); returns it.
    CVector2& operator/=(float s);
    // Euclidean length, sqrt(x * x + y * y).
    float length() const;
    // Scales the vector to length 1 in place; a zero or NaN length leaves it as
    // it is.
    void normalize();
    // Copies v's components into this vector.
    void set(const CVector2& v);
};

static_assert(std::is_standard_layout<CVector2>::value, "CVector2 must stay a plain pair of floats");
static_assert(sizeof(CVector2) == 2 * sizeof(float), "CVector2 must stay a plain pair of floats");

#endif
