#ifndef MARTEN_CVECTOR2_H
#define MARTEN_CVECTOR2_H

#include <type_traits>

// Single-precision 2D vector used for screen positions, velocities and sizes.
// Note that operator+ accumulates into the left operand (a + b changes a);
// -, * and / return new vectors.
class CVector2 {
public:
    float x;
    float y;

    CVector2();
    CVector2(float x, float y);

    CVector2& operator+(const CVector2& v);
    CVector2& operator+=(const CVector2& v);
    CVector2 operator-(const CVector2& v) const;
    CVector2& operator-=(const CVector2& v);
    CVector2 operator*(float s) const;
    CVector2& operator*=(float s);
    CVector2 operator/(float s) const;
    CVector2& operator/=(float s);
    float length() const;
    void normalize();
    void set(const CVector2& v);
};

static_assert(std::is_standard_layout<CVector2>::value, "CVector2 must stay a plain pair of floats");
static_assert(sizeof(CVector2) == 2 * sizeof(float), "CVector2 must stay a plain pair of floats");

#endif
