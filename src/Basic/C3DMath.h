#ifndef MARTEN_C3DMATH_H
#define MARTEN_C3DMATH_H

#include "Basic/CVector3.h"

// Free helpers on CVector3 used for face normals, view directions and
// distances. Reachable both as C3DMath::cross(...) and as plain cross(...).
namespace C3DMath {

CVector3 cross(const CVector3& a, const CVector3& b);
float magnitude(const CVector3& v);
// In place; returns v itself.
CVector3& normalize(CVector3& v);
float distance(const CVector3& a, const CVector3& b);
// The vector from b to a (a - b).
CVector3 difference(const CVector3& a, const CVector3& b);
CVector3 addVectors(const CVector3& a, const CVector3& b);
CVector3 divideByScalar(const CVector3& v, float s);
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
