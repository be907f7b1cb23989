/*
 * Produces seeded gradient noise in one and two dimensions, plus fractal sums of it. The
 * constructor shuffles 0..255 into a permutation table, and hash reads lattice corners from it.
 * noise blends the corner contributions with a quintic fade. fbm adds octaves, each at double the
 * frequency and gain times the amplitude of the last.
 */
#include "Noise.h"

#include <cmath>
#include <utility>

#include "MathUtil.h"
#include "Random.h"

namespace {

// Computes 6t^5 - 15t^4 + 10t^3, which runs from 0 to 1 with zero first and second derivatives at
// both ends, so neighbouring cells join smoothly.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight evenly spread gradient directions.
const float kGradX[8] = {0.7071f, 0.7071f, -0.7071f, -0.7071f, 1.0f, -1.0f, 0.0f, 0.0f};
const float kGradY[8] = {0.7071f, -0.7071f, 0.7071f, -0.7071f, 0.0f, 0.0f, 1.0f, -1.0f};

inline float grad2(int h, float x, float y) { return 1.4142f * (kGradX[h & 7] * x + kGradY[h & 7] * y); }

} // namespace

Noise::Noise(std::uint32_t seed) {
    Random rng(seed);
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (int i = 255; i > 0; --i) {
        int j = rng.rangeInt(0, i);
        std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)]);
    }
    // The doubled table lets hash add y & 255 to a value up to 255, reaching index 510 without
    // wrapping.
    for (std::size_t i = 0; i < 512; ++i) perm[i] = p[i & 255];
}

int Noise::hash(int x, int y) const {
    return perm[static_cast<std::size_t>(perm[static_cast<std::size_t>(x & 255)] + (y & 255))];
}

float Noise::noise(float x, float y) const {
    float fx = std::floor(x);
    float fy = std::floor(y);
    int ix = static_cast<int>(fx);
    int iy = static_cast<int>(fy);
    float dx = x - fx;
    float dy = y - fy;
    float u = fade(dx);
    float v = fade(dy);
    float n00 = grad2(hash(ix, iy), dx, dy);
    float n10 = grad2(hash(ix + 1, iy), dx - 1.0f, dy);
    float n01 = grad2(hash(ix, iy + 1), dx, dy - 1.0f);
    float n11 = grad2(hash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
    return 0.7071f * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

float Noise::noise(float x) const {
    float fx = std::floor(x);
    int ix = static_cast<int>(fx);
    float dx = x - fx;
    // Maps a hash of 0..255 to a slope of -1..1: 0 gives -1 and 255 gives 1. The 17 fixes the row
    // of the 2D table.
    float g0 = (static_cast<float>(hash(ix, 17)) / 127.5f) - 1.0f;
    float g1 = (static_cast<float>(hash(ix + 1, 17)) / 127.5f) - 1.0f;
    return 2.0f * lerp(g0 * dx, g1 * (dx - 1.0f), fade(dx));
}

float Noise::fbm(float x, float y, int octaves, float gain) const {
    float sum = 0.0f;
    float amp = 1.0f;
    float norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Offsets keep the octaves from lining up at the origin.
        sum += amp * noise(x + 19.1f * static_cast<float>(i), y - 7.3f * static_cast<float>(i));
        norm += amp;
        amp *= gain;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Dividing by norm makes a weighted average of the octaves: four octaves at gain 0.5 have norm
    // 1.875.
    return sum / norm * 1.6f;
}

float Noise::fbm(float x, int octaves, float gain) const {
    float sum = 0.0f;
    float amp = 1.0f;
    float norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise(x + 31.7f * static_cast<float>(i));
        norm += amp;
        amp *= gain;
        x *= 2.0f;
    }
    return sum / norm * 1.4f;
}

float Noise::fbm01(float x, float y, int octaves, float gain) const {
    // Halves and shifts fbm into 0..1 and clips whatever lands outside.
    return clamp01(0.5f + 0.5f * fbm(x, y, octaves, gain));
}
