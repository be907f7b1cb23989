/*
 * Paints white particle textures procedurally: a radial falloff for the soft blob, a cluster of
 * Gaussian blobs roughened by noise for smoke, and a vertical streak for rain. The seeds are
 * fixed, so the smoke comes out the same on every run.
 */
#include "EffectArt.h"

#include <cmath>
#include <vector>

#include "Noise.h"
#include "Random.h"

Canvas EffectArt::particle() {
    const int size = 64;
    Canvas c(size, size);
    c.fill([&](float x, float y) {
        // r is the distance from the centre in units of 30 pixels, so the body reaches zero 2
        // pixels inside the picture's edge.
        float r = length(x - 32.0f, y - 32.0f) / 30.0f;
        float body = r < 1.0f ? std::pow(1.0f - r * r, 2.2f) : 0.0f;
        float core = std::exp(-r * r * 18.0f);
        return Color(1.0f, 1.0f, 1.0f, clamp01(0.82f * body + 0.18f * core));
    });
    return c;
}

Canvas EffectArt::smoke() {
    const int size = 64;
    Canvas c(size, size);
    Random rng(4242u);
    Noise noise(77u);
    struct Blob {
        float x, y, r;
    };
    std::vector<Blob> blobs;
    blobs.push_back(Blob{32.0f, 33.0f, 15.0f});
    for (int i = 0; i < 7; ++i) {
        // Seven satellite blobs sit evenly around the centre with jittered angles, on a ring
        // squashed to 0.85 vertically.
        float a = static_cast<float>(i) / 7.0f * 2.0f * kPi + rng.range(-0.3f, 0.3f);
        float d = rng.range(8.0f, 12.0f);
        blobs.push_back(Blob{32.0f + std::cos(a) * d, 32.0f + std::sin(a) * d * 0.85f, rng.range(7.0f, 10.5f)});
    }
    auto density = [&](float x, float y) {
        float sum = 0.0f;
        for (const Blob& b : blobs) {
            float d = length(x - b.x, y - b.y) / b.r;
            sum += std::exp(-d * d * 1.4f);
        }
        // Noise scales the summed blob density, breaking up its smooth outline.
        return sum * (0.45f + 1.1f * noise.fbm01(x / 9.0f, y / 9.0f, 5));
    };
    c.fill([&](float x, float y) {
        float d = density(x, y);
        // Alpha fades out between radius 14 and 30.5, keeping the puff inside its square.
        float edge = 1.0f - smoothstep(14.0f, 30.5f, length(x - 32.0f, y - 32.0f));
        float a = std::pow(smoothstep(0.05f, 1.6f, d), 1.3f) * edge * 0.85f;
        // Lit from the upper left: billows facing the light are brighter.
        float towardLight = density(x - 3.0f, y - 4.0f);
        // This compares the density 3 pixels left and 4 up with the density here. Where density
        // rises toward the light the pixel is shaded. For example, a rise of 0.2 gives light 0.42
        // and shade 0.85.
        float light = clamp01(0.6f - (towardLight - d) * 0.9f);
        float shade = 0.74f + 0.26f * light;
        return Color(shade, shade, clamp01(shade * 1.03f), a);
    });
    return c;
}

Canvas EffectArt::rain() {
    const int w = 16, h = 128;
    Canvas c(w, h);
    // The rain quad shows the first image row at its lower edge, so the bright
    // head of the falling drop is at the top of the picture.
    c.fill([&](float x, float y) {
        float t = y / static_cast<float>(h);
        float across = std::exp(-std::pow((x - 8.0f) / 1.5f, 2.0f));
        // Alpha ramps up over the first 7% of the height (about 9 rows) and then fades along the
        // tail, but never drops below a quarter of the across profile.
        float head = smoothstep(0.0f, 0.07f, t);
        float tail = std::pow(1.0f - smoothstep(0.07f, 0.97f, t), 1.4f);
        float a = clamp01(across * head * (0.25f + 0.75f * tail));
        return Color(0.86f, 0.93f, 1.0f, a);
    });
    return c;
}
