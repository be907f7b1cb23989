/*
 * Length and in-place normalisation for the 3D vector; the rest of its arithmetic is inline.
 */
#include "Basic/CVector3.h"

#include <cmath>

float CVector3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void CVector3::normalize()
{
    const float len = length();
    if (len == 0.0f)
        return;
    const float inv = 1.0f / len;
    x *= inv;
    y *= inv;
    z *= inv;
}
