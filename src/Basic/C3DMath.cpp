/*
 * The out-of-line vector helpers: distance, difference, sum, scalar division and dot product, each
 * done component by component.
 */
#include "Basic/C3DMath.h"

#include <cmath>

namespace C3DMath {

float distance(const CVector3& a, const CVector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    // For example, (0,0,0) and (3,4,0) give sqrt(9 + 16) = 5.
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
