#include "Basic/CVector3.h"

#include <cmath>

CVector3::CVector3() : x(0.0f), y(0.0f), z(0.0f) {}

CVector3::CVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

CVector3 CVector3::operator+(const CVector3& v) const
{
    return CVector3(x + v.x, y + v.y, z + v.z);
}

CVector3 CVector3::operator-(const CVector3& v) const
{
    return CVector3(x - v.x, y - v.y, z - v.z);
}

CVector3 CVector3::operator*(float s) const
{
    return CVector3(x * s, y * s, z * s);
}

CVector3 CVector3::operator*(const CVector3& v) const
{
    return CVector3(x * v.x, y * v.y, z * v.z);
}

CVector3 CVector3::operator/(float s) const
{
    return CVector3(x / s, y / s, z / s);
}

CVector3 CVector3::operator/(long long n) const
{
    const float d = static_cast<float>(n);
    return CVector3(x / d, y / d, z / d);
}

float CVector3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void CVector3::normalize()
{
    const float len = length();
    if (len == 0.0f)
        return;
    const float inv = 1.0f / len;
    x *= inv;
    y *= inv;
    z *= inv;
}

float* CVector3::data()
{
    return &x;
}

const float* CVector3::data() const
{
    return &x;
}

CVector3& CVector3::operator+=(const CVector3& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

CVector3& CVector3::operator-=(const CVector3& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

CVector3& CVector3::operator*=(const CVector3& v)
{
    x *= v.x;
    y *= v.y;
    z *= v.z;
    return *this;
}

CVector3& CVector3::operator/=(const CVector3& v)
{
    x /= v.x;
    y /= v.y;
    z /= v.z;
    return *this;
}

CVector3& CVector3::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}
