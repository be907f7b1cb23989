#ifndef MARTEN_CVECTOR3_H
#define MARTEN_CVECTOR3_H

#include <type_traits>

// Single-precision 3D vector. x, y and z are contiguous so data() can be
// handed straight to OpenGL's vector-taking calls (glVertex3fv, glLightfv...).
// The arithmetic is defined in this header: particles, normals and frustum
// tests call it per element, where a call per operator would cost more than
// the operation.
class CVector3 {
public:
    float x;
    float y;
    float z;

    CVector3() : x(0.0f), y(0.0f), z(0.0f) {}
    CVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    CVector3 operator+(const CVector3& v) const { return CVector3(x + v.x, y + v.y, z + v.z); }
    CVector3 operator-(const CVector3& v) const { return CVector3(x - v.x, y - v.y, z - v.z); }
    CVector3 operator*(float s) const { return CVector3(x * s, y * s, z * s); }
    CVector3 operator*(const CVector3& v) const { return CVector3(x * v.x, y * v.y, z * v.z); }
    CVector3 operator/(float s) const { return CVector3(x / s, y / s, z / s); }
    CVector3 operator/(long long n) const
    {
        const float d = static_cast<float>(n);
        return CVector3(x / d, y / d, z / d);
    }
    // Routes every other arithmetic type to one of the two above (v / 2 to
    // the integer one, v / 2.0 to the float one) instead of leaving the call
    // ambiguous between them.
    template <typename T, typename std::enable_if<std::is_arithmetic<T>::value, int>::type = 0>
    CVector3 operator/(T n) const
    {
        if constexpr (std::is_integral<T>::value)
            return *this / static_cast<long long>(n);
        else
            return *this / static_cast<float>(n);
    }
    float length() const;
    void normalize();
    float* data() { return &x; }
    const float* data() const { return &x; }
    CVector3& operator+=(const CVector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    CVector3& operator-=(const CVector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    CVector3& operator*=(const CVector3& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }
    CVector3& operator/=(const CVector3& v)
    {
        x /= v.x;
        y /= v.y;
        z /= v.z;
        return *this;
    }
    CVector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

static_assert(std::is_standard_layout<CVector3>::value, "CVector3 must stay three contiguous floats");
static_assert(sizeof(CVector3) == 12, "CVector3 must stay three contiguous floats");

#endif
