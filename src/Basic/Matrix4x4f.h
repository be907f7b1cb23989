#ifndef MARTEN_MATRIX4X4F_H
#define MARTEN_MATRIX4X4F_H

#include <type_traits>

#include "Basic/CVector3.h"

// 4x4 single-precision matrix in OpenGL's layout: column-major, element
// (row, col) at m[col * 4 + row], translation in m[12..14]. Points are column
// vectors (p' = M * p), so in A * B the transformation B applies first and m
// can be passed to glLoadMatrixf / glMultMatrixf unchanged.
class matrix4x4f {
public:
    // The 16 elements, column-major: (row, col) at m[col * 4 + row],
    // translation in m[12], m[13], m[14].
    float m[16];

    // The identity matrix.
    matrix4x4f();

    // Resets to the identity matrix.
    void loadIdentity();
    // Resets to a translation by v (every other transformation dropped).
    void setTranslation(const CVector3& v);
    // Resets to a translation by d along x only.
    void setTranslationX(float d);
    // Resets to a translation by d along y only.
    void setTranslationY(float d);
    // Resets to a translation by d along z only.
    void setTranslationZ(float d);
    // Resets to a rotation by angle degrees (right-hand rule: counter-clockwise
    // seen from the axis' tip) about axis, which need not be unit length.
    // Normalises the caller's axis in place as a side effect.
    void setRotation(float angle, CVector3& axis);
    // See setRotation(float, CVector3&); takes a temporary axis.
    void setRotation(float angle, CVector3&& axis);
    // Resets to a rotation by angle degrees about the x axis (y towards z).
    void setRotationX(float angle);
    // Resets to a rotation by angle degrees about the y axis (z towards x).
    void setRotationY(float angle);
    // Resets to a rotation by angle degrees about the z axis (x towards y).
    void setRotationZ(float angle);
    // Resets to a scale by v.x, v.y, v.z along the axes.
    void setScale(const CVector3& v);
    // Both rewrite p; the fourth row is ignored (no division by w).
    // transformPoint applies the whole matrix, translation included;
    // transformVector only its upper 3x3 (for directions and normals).
    //@{
    void transformPoint(CVector3& p) const;
    void transformVector(CVector3& p) const;
    //@}
    // Element-wise sum.
    matrix4x4f operator+(const matrix4x4f& b) const;
    // Element-wise difference.
    matrix4x4f operator-(const matrix4x4f& b) const;
    // Matrix product this * b: b's transformation applies first, as with
    // glMultMatrixf.
    matrix4x4f operator*(const matrix4x4f& b) const;
    // Every element scaled by s.
    matrix4x4f operator*(float s) const;
    // Degrees to radians.
    static float degToRad(float deg);
    // Radians to degrees.
    static float radToDeg(float rad);
};

static_assert(std::is_standard_layout<matrix4x4f>::value, "matrix4x4f must stay 16 plain floats");
static_assert(sizeof(matrix4x4f) == 16 * sizeof(float), "matrix4x4f must stay 16 plain floats");

#endif
