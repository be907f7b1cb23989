#ifndef MARTEN_TANGENTSPACE_H
#define MARTEN_TANGENTSPACE_H

#include "Basic/CVector2.h"
#include "Basic/CVector3.h"

// The tangent and binormal of one textured triangle, for normal and
// parallax mapping.
class TangentSpace {
public:
    // Positions p0..p2 with texture coordinates q0..q2. With e1 = p0 - p1,
    // e2 = p0 - p2 and d1, d2 the same differences of the coordinates, both
    // outputs are set normalised; where the coordinates span no area (the
    // determinant is exactly 0) they are left untouched and false returned.
    static bool compute(const CVector3& p0, const CVector3& p1, const CVector3& p2, const CVector2& q0,
                        const CVector2& q1, const CVector2& q2, CVector3& tangent, CVector3& binormal);
};

#endif
