#ifndef MARTEN_C3DMATH_H
#define MARTEN_C3DMATH_H

#include <cmath>

#include "Basic/CVector3.h"

// Free helpers on CVector3 used for face normals, view directions and
// distances. Reachable both as C3DMath::cross(...) and as plain cross(...).
// The three that model loaders call per face are defined here, inline.
namespace C3DMath {

// The cross product a x b: perpendicular to both, by the right-hand rule
// (cross of x and y is z); its length is the area of their parallelogram.
inline CVector3 cross(const CVector3& a, const CVector3& b)
{
    return CVector3(a.y * b.z - a.z * b.y,
                    a.z * b.x - a.x * b.z,
                    a.x * b.y - a.y * b.x);
}

// Length of v, sqrt(x * x + y * y + z * z).
inline float magnitude(const CVector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Scales v to length 1 in place and returns v itself; a zero vector (a
// degenerate face) stays as it is.
inline CVector3& normalize(CVector3& v)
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

// Distance between the points a and b, in their units.
float distance(const CVector3& a, const CVector3& b);
// The vector from b to a (a - b).
CVector3 difference(const CVector3& a, const CVector3& b);
// The sum a + b.
CVector3 addVectors(const CVector3& a, const CVector3& b);
// v divided by s component-wise (no check for s == 0).
CVector3 divideByScalar(const CVector3& v, float s);
// The dot product a . b: |a| |b| cos(angle between them).
float dot(const CVector3& a, const CVector3& b);

} // namespace C3DMath

using C3DMath::cross;
using C3DMath::magnitude;
using C3DMath::normalize;
using C3DMath::distance;
using C3DMath::difference;
using C3DMath::addVectors;
using C3DMath::divideByScalar;
using C3DMath::dot;

#endif
