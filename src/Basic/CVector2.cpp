/*
 * Out-of-line arithmetic for the 2D float vector. The compound operators and operator+ change the
 * vector in place and return it, while -, * and / build a new vector from the components.
 * normalize divides by the length, but returns early when the length is zero or NaN.
 */
#include "Basic/CVector2.h"

#include <cmath>

CVector2::CVector2() : x(0.0f), y(0.0f) {}

CVector2::CVector2(float x_, float y_) : x(x_), y(y_) {}

CVector2& CVector2::operator+(const CVector2& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

CVector2& CVector2::operator+=(const CVector2& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

CVector2 CVector2::operator-(const CVector2& v) const
{
    return CVector2(x - v.x, y - v.y);
}

CVector2& CVector2::operator-=(const CVector2& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

CVector2 CVector2::operator*(float s) const
{
    return CVector2(x * s, y * s);
}

CVector2& CVector2::operator*=(float s)
{
    x *= s;
    y *= s;
    return *this;
}

CVector2 CVector2::operator/(float s) const
{
    return CVector2(x / s, y / s);
}

CVector2& CVector2::operator/=(float s)
{
    x /= s;
    y /= s;
    return *this;
}

float CVector2::length() const
{
    // Example: (3, 4) gives sqrt(9 + 16) = 5.
    return std::sqrt(x * x + y * y);
}

void CVector2::normalize()
{
    const float len = length();
    // A zero or NaN length has no direction to keep; leave the vector alone.
    if (len == 0.0f || std::isnan(len))
        return;
    x /= len;
    y /= len;
}

void CVector2::set(const CVector2& v)
{
    x = v.x;
    y = v.y;
}
