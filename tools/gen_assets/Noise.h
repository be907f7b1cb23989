#ifndef MARTEN_GEN_NOISE_H
#define MARTEN_GEN_NOISE_H

#include <array>
#include <cstdint>

// Seeded gradient noise (Perlin style) in one and two dimensions, with
// fractal sums. Values of noise() lie roughly in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed);

    float noise(float x, float y) const;
    float noise(float x) const;
    // Fractal sum normalised to roughly -1..1.
    float fbm(float x, float y, int octaves, float gain = 0.5f) const;
    float fbm(float x, int octaves, float gain = 0.5f) const;
    // Fractal sum remapped to 0..1.
    float fbm01(float x, float y, int octaves, float gain = 0.5f) const;

private:
    int hash(int x, int y) const;
    std::array<std::uint8_t, 512> perm{};
};

#endif
