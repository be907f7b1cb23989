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
    // The three components; in the 3D scene world units, y up (OpenGL's
    // right-handed axes).
    //@{
    float x;
    float y;
    float z;
    //@}

    CVector3() : x(0.0f), y(0.0f), z(0.0f) {}
    // The vector (x_, y_, z_); the default constructor gives (0, 0, 0).
    CVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Component-wise sum, as a new vector.
    CVector3 operator+(const CVector3& v) const { return CVector3(x + v.x, y + v.y, z + v.z); }
    // Component-wise difference this - v, as a new vector.
    CVector3 operator-(const CVector3& v) const { return CVector3(x - v.x, y - v.y, z - v.z); }
    // This vector scaled by s, as a new vector.
    CVector3 operator*(float s) const { return CVector3(x * s, y * s, z * s); }
    // Component-wise product (x * v.x, y * v.y, z * v.z), as a new vector.
    CVector3 operator*(const CVector3& v) const { return CVector3(x * v.x, y * v.y, z * v.z); }
    // This vector divided by s, as a new vector (no check for s == 0).
    CVector3 operator/(float s) const { return CVector3(x / s, y / s, z / s); }
    // This vector divided by an integer n (converted to float), as a new vector;
    // no check for n == 0.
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
    // Euclidean length, sqrt(x * x + y * y + z * z).
    float length() const;
    // Scales the vector to length 1 in place; a zero length leaves it as it is.
    void normalize();
    // Pointer to x, y and z, contiguous, for OpenGL's vector calls (glVertex3fv,
    // glLightfv...). Valid while the vector lives.
    float* data() { return &x; }
    // See data().
    const float* data() const { return &x; }
    // Adds v component-wise to this vector; returns it.
    CVector3& operator+=(const CVector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    // Subtracts v component-wise from this vector; returns it.
    CVector3& operator-=(const CVector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    // Multiplies this vector component-wise by v; returns it.
    CVector3& operator*=(const CVector3& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }
    // Divides this vector component-wise by v (no check for zeros); returns it.
    CVector3& operator/=(const CVector3& v)
    {
        x /= v.x;
        y /= v.y;
        z /= v.z;
        return *this;
    }
    // Scales this vector by s; returns it.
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
