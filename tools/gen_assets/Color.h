/*
 * A straight-alpha float colour with hex construction, brightness scaling, linear mixing and a
 * lookup along evenly spaced gradient stops, shared by the painters.
 */
#ifndef MARTEN_GEN_COLOR_H
#define MARTEN_GEN_COLOR_H

#include <cstdint>

#include "MathUtil.h"

// Straight (not premultiplied) RGBA colour, each channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // 0xRRGGBB, as art tools show colours.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
        // Each byte is divided by 255, so 0xFF8000 gives (1, 0.502, 0).
        return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
    }

    constexpr Color withAlpha(float alpha) const { return Color(r, g, b, alpha); }
    Color scaled(float k) const {
        // Only the colour channels are scaled and clamped, so brightening stops at 1 and alpha is
        // unchanged.
        return Color(clamp01(r * k), clamp01(g * k), clamp01(b * k), a);
    }
};

inline Color mix(const Color& x, const Color& y, float t) {
    return Color(lerp(x.r, y.r, t), lerp(x.g, y.g, t), lerp(x.b, y.b, t), lerp(x.a, y.a, t));
}

// Colour of a gradient through evenly spaced stops, t in 0..1.
inline Color gradient(const Color* stops, int count, float t) {
    if (count <= 1) return count == 1 ? stops[0] : Color();
    // t is mapped into stop-index space: with 3 stops, t = 0.75 becomes 1.5, so stops 1 and 2 mix
    // half and half.
    t = clamp01(t) * static_cast<float>(count - 1);
    int i = static_cast<int>(t);
    // When t is 1 it lands exactly on the last index, which has no next stop to mix with.
    if (i >= count - 1) return stops[count - 1];
    return mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

#endif
