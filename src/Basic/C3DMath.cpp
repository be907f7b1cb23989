#include "Basic/C3DMath.h"

#include <cmath>

namespace C3DMath {

CVector3 cross(const CVector3& a, const CVector3& b)
{
    return CVector3(a.y * b.z - a.z * b.y,
                    a.z * b.x - a.x * b.z,
                    a.x * b.y - a.y * b.x);
}

float magnitude(const CVector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

CVector3& normalize(CVector3& v)
{
    const float mag = magnitude(v);
    // A degenerate (zero-area) face has no normal; dividing would turn it into
    // NaNs that then poison lighting and shadow tests, so keep it as it is.
    if (mag == 0.0f)
        return v;
    v.x /= mag;
    v.y /= mag;
    v.z /= mag;
    return v;
}

float distance(const CVector3& a, const CVector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

CVector3 difference(const CVector3& a, const CVector3& b)
{
    return CVector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

CVector3 addVectors(const CVector3& a, const CVector3& b)
{
    return CVector3(a.x + b.x, a.y + b.y, a.z + b.z);
}

CVector3 divideByScalar(const CVector3& v, float s)
{
    return CVector3(v.x / s, v.y / s, v.z / s);
}

float dot(const CVector3& a, const CVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace C3DMath
