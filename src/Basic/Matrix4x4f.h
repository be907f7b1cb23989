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
    float m[16];

    matrix4x4f();

    void loadIdentity();
    void setTranslation(const CVector3& v);
    void setTranslationX(float d);
    void setTranslationY(float d);
    void setTranslationZ(float d);
    // Normalises the caller's axis in place as a side effect.
    void setRotation(float angle, CVector3& axis);
    void setRotation(float angle, CVector3&& axis);
    void setRotationX(float angle);
    void setRotationY(float angle);
    void setRotationZ(float angle);
    void setScale(const CVector3& v);
    // Both rewrite p; the fourth row is ignored (no division by w).
    void transformPoint(CVector3& p) const;
    void transformVector(CVector3& p) const;
    matrix4x4f operator+(const matrix4x4f& b) const;
    matrix4x4f operator-(const matrix4x4f& b) const;
    matrix4x4f operator*(const matrix4x4f& b) const;
    matrix4x4f operator*(float s) const;
    static float degToRad(float deg);
    static float radToDeg(float rad);
};

static_assert(std::is_standard_layout<matrix4x4f>::value, "matrix4x4f must stay 16 plain floats");
static_assert(sizeof(matrix4x4f) == 16 * sizeof(float), "matrix4x4f must stay 16 plain floats");

#endif
