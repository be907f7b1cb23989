#ifndef MARTEN_CVECTOR3_H
#define MARTEN_CVECTOR3_H

#include <type_traits>

// Single-precision 3D vector. x, y and z are contiguous so data() can be
// handed straight to OpenGL's vector-taking calls (glVertex3fv, glLightfv...).
class CVector3 {
public:
    float x;
    float y;
    float z;

    CVector3();
    CVector3(float x, float y, float z);

    CVector3 operator+(const CVector3& v) const;
    CVector3 operator-(const CVector3& v) const;
    CVector3 operator*(float s) const;
    CVector3 operator*(const CVector3& v) const;
    CVector3 operator/(float s) const;
    CVector3 operator/(long long n) const;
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
    float* data();
    const float* data() const;
    CVector3& operator+=(const CVector3& v);
    CVector3& operator-=(const CVector3& v);
    CVector3& operator*=(const CVector3& v);
    CVector3& operator/=(const CVector3& v);
    CVector3& operator*=(float s);
};

static_assert(std::is_standard_layout<CVector3>::value, "CVector3 must stay three contiguous floats");
static_assert(sizeof(CVector3) == 12, "CVector3 must stay three contiguous floats");

#endif
