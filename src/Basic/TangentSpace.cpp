/*
 * Solves a triangle's position edges against its texture-coordinate edges through a 2x2
 * determinant to get the tangent and binormal, then normalises both.
 */
#include "Basic/TangentSpace.h"

bool TangentSpace::compute(const CVector3& p0, const CVector3& p1, const CVector3& p2, const CVector2& q0,
                           const CVector2& q1, const CVector2& q2, CVector3& tangent, CVector3& binormal) {
    const CVector3 e1 = p0 - p1;
    const CVector3 e2 = p0 - p2;
    const float d1x = q0.x - q1.x, d1y = q0.y - q1.y;
    const float d2x = q0.x - q2.x, d2y = q0.y - q2.y;
    const float den = d1y * d2x - d1x * d2y;
    if (den == 0.0f) return false;
    const float r = 1.0f / den;
    // Example: p0 at the origin, p1 = (1, 0, 0), p2 = (0, 1, 0), with coordinates equal to x and
    // y, gives den = -1 and tangent (1, 0, 0).
    tangent = (e2 * d1y - e1 * d2y) * r;
    binormal = (e2 * d1x - e1 * d2x) * r;
    tangent.normalize();
    binormal.normalize();
    return true;
}
