/*
 * Small float helpers shared by the asset generators: clamping, interpolation, smoothstep and
 * vector length.
 */
#ifndef MARTEN_GEN_MATHUTIL_H
#define MARTEN_GEN_MATHUTIL_H

#include <algorithm>
#include <cmath>

constexpr float kPi = 3.14159265358979f;

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

inline float smoothstep(float edge0, float edge1, float x) {
    float t = clamp01((x - edge0) / (edge1 - edge0));
    /* Cubic ease over the clamped fraction: t = 0.5 gives 0.5, and t = 0.25 gives 0.15625. */
    return t * t * (3.0f - 2.0f * t);
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

#endif
