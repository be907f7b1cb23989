/*
 * Builds and applies column-major 4x4 matrices. Each set* method overwrites all 16 elements, most
 * by starting from loadIdentity. transformPoint and transformVector apply the matrix to a vector
 * in place, and the operators return fresh matrices. Angles arrive in degrees and go through
 * degToRad before sin and cos.
 */
#include "Basic/Matrix4x4f.h"

#include <cmath>

matrix4x4f::matrix4x4f()
{
    loadIdentity();
}

void matrix4x4f::loadIdentity()
{
    for (float& e : m)
        e = 0.0f;
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void matrix4x4f::setTranslation(const CVector3& v)
{
    loadIdentity();
    // Translation goes into the fourth column, so transformPoint adds it and transformVector does
    // not.
    m[12] = v.x;
    m[13] = v.y;
    m[14] = v.z;
}

void matrix4x4f::setTranslationX(float d)
{
    loadIdentity();
    m[12] = d;
}

void matrix4x4f::setTranslationY(float d)
{
    loadIdentity();
    m[13] = d;
}

void matrix4x4f::setTranslationZ(float d)
{
    loadIdentity();
    m[14] = d;
}

void matrix4x4f::setRotation(float angle, CVector3& axis)
{
    const float rad = degToRad(angle);
    const float si = std::sin(rad);
    const float co = std::cos(rad);
    const float t = 1.0f - co;

    // Normalising first keeps the result a pure rotation; a zero axis stays zero, which leaves
    // only co on the diagonal.
    axis.normalize();
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;

    // Axis-angle rotation, written column by column. Example: 90 degrees about (0, 0, 1) gives
    // m[1] = 1 and m[4] = -1, turning (1, 0, 0) into (0, 1, 0).
    m[0] = t * x * x + co;
    m[1] = t * x * y + si * z;
    m[2] = t * x * z - si * y;
    m[3] = 0.0f;

    m[4] = t * x * y - si * z;
    m[5] = t * y * y + co;
    m[6] = t * y * z + si * x;
    m[7] = 0.0f;

    m[8] = t * x * z + si * y;
    m[9] = t * y * z - si * x;
    m[10] = t * z * z + co;
    m[11] = 0.0f;

    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}

void matrix4x4f::setRotation(float angle, CVector3&& axis)
{
    // Inside the function the named rvalue is an lvalue, so this reaches the overload above, which
    // normalises the temporary.
    setRotation(angle, axis);
}

void matrix4x4f::setRotationX(float angle)
{
    const float rad = degToRad(angle);
    const float si = std::sin(rad);
    const float co = std::cos(rad);
    loadIdentity();
    // Example: 90 degrees puts 1 at m[6], which is row 2 of column 1, so y turns into z.
    m[5] = co;
    m[6] = si;
    m[9] = -si;
    m[10] = co;
}

void matrix4x4f::setRotationY(float angle)
{
    const float rad = degToRad(angle);
    const float si = std::sin(rad);
    const float co = std::cos(rad);
    loadIdentity();
    m[0] = co;
    m[2] = -si;
    m[8] = si;
    m[10] = co;
}

void matrix4x4f::setRotationZ(float angle)
{
    const float rad = degToRad(angle);
    const float si = std::sin(rad);
    const float co = std::cos(rad);
    loadIdentity();
    m[0] = co;
    m[1] = si;
    m[4] = -si;
    m[5] = co;
}

void matrix4x4f::setScale(const CVector3& v)
{
    loadIdentity();
    m[0] = v.x;
    m[5] = v.y;
    m[10] = v.z;
}

void matrix4x4f::transformPoint(CVector3& p) const
{
    // The components are copied first because p is overwritten in place while all three are still
    // needed.
    const float x = p.x;
    const float y = p.y;
    const float z = p.z;
    p.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    p.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    p.z = m[2] * x + m[6] * y + m[10] * z + m[14];
}

void matrix4x4f::transformVector(CVector3& p) const
{
    const float x = p.x;
    const float y = p.y;
    const float z = p.z;
    p.x = m[0] * x + m[4] * y + m[8] * z;
    p.y = m[1] * x + m[5] * y + m[9] * z;
    p.z = m[2] * x + m[6] * y + m[10] * z;
}

matrix4x4f matrix4x4f::operator+(const matrix4x4f& b) const
{
    matrix4x4f r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] + b.m[i];
    return r;
}

matrix4x4f matrix4x4f::operator-(const matrix4x4f& b) const
{
    matrix4x4f r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] - b.m[i];
    return r;
}

matrix4x4f matrix4x4f::operator*(const matrix4x4f& b) const
{
    // Same product as glMultMatrixf: r = this * b, so b applies first.
    matrix4x4f r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

matrix4x4f matrix4x4f::operator*(float s) const
{
    matrix4x4f r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] * s;
    return r;
}

float matrix4x4f::degToRad(float deg)
{
    return deg * 0.017453292f;
}

float matrix4x4f::radToDeg(float rad)
{
    return rad * 57.29578f;
}
