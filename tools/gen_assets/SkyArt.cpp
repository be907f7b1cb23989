/*
 * Paints three sky images by computing a colour for every pixel through Canvas::fill: a backdrop
 * with gradient, sun and clouds, a cloud strip with transparent edges, and a dome texture. Clouds
 * come from domain-warped fbm noise thresholded into cover, and are shaded by sampling density one
 * step toward the sun. Each image seeds its own Noise with a fixed number, so its output is
 * repeatable.
 */
#include "SkyArt.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace {

// Parameters of a cloud field: feature size across and down, how much the
// domain is warped (billowing), and the density where cover begins.
struct CloudField {
    float scaleX;
    float scaleY;
    float warp;
    float threshold;
};

// Cloud density 0..1 at a point of a cloud field.
float cloudDensity(const Noise& noise, float x, float y, const CloudField& f) {
    float wx = x / f.scaleX, wy = y / f.scaleY;
    float qx = noise.fbm(wx * 0.5f, wy * 0.5f, 3);
    // The second warp sample is offset so the x and y warps differ.
    float qy = noise.fbm(wx * 0.5f + 5.2f, wy * 0.5f + 1.3f, 3);
    // Six-octave fbm at the warped point gives the density.
    return noise.fbm01(wx + f.warp * qx, wy + f.warp * qy, 6, 0.5f);
}

struct CloudSample {
    float cover = 0.0f; // opacity
    float light = 0.0f; // 0 shadowed .. 1 sunlit
};

CloudSample cloudAt(const Noise& noise, float x, float y, const CloudField& f, float thresholdShift, float sunDx,
                    float sunDy) {
    float d = cloudDensity(noise, x, y, f);
    CloudSample s;
    float threshold = f.threshold + thresholdShift;
    // Cover ramps up over 0.2 above the threshold; a negative shift lowers the threshold and adds
    // cloud.
    s.cover = smoothstep(threshold, threshold + 0.2f, d);
    // Clear pixels return light 0, which callers weight by their zero cover.
    if (s.cover <= 0.0f) return s;
    // Denser towards the sun means this side is in shadow.
    float step = 0.08f * std::min(f.scaleX, f.scaleY);
    // The step is 8% of the smaller feature size, 8.8 px for the backdrop field.
    float toward = cloudDensity(noise, x + sunDx * step, y + sunDy * step, f);
    // Density rising toward the sun darkens the sample; thin edges gain up to 0.3.
    s.light = clamp01(0.7f - (toward - d) * 4.0f + (1.0f - s.cover) * 0.3f);
    return s;
}

Color cloudColor(const CloudSample& s, Color shadow, Color lit) { return mix(shadow, lit, s.light); }

} // namespace

Canvas SkyArt::backdrop(int width, int height) {
    Canvas c(width, height);
    Noise noise(1201u);
    const float sunX = 0.76f * static_cast<float>(width), sunY = 0.22f * static_cast<float>(height);
    const Color stops[] = {Color::hex(0x2F67B8), Color::hex(0x5C93D6), Color::hex(0xA9CDEE), Color::hex(0xDCEAF4),
                           Color::hex(0xF4EEDD)};
    c.fill([&](float x, float y) {
        float t = y / static_cast<float>(height);
        // t is scaled by 0.95, so the bottom row samples the gradient at 0.95.
        Color sky = gradient(stops, 5, t * 0.95f);
        float dist = length(x - sunX, y - sunY);
        // The glow falls by a factor of e every 210 px from the sun.
        float glow = std::exp(-dist / 210.0f);
        sky = mix(sky, Color::hex(0xFFF6DA), 0.55f * glow);
        // Sun disc with a soft rim.
        sky = mix(sky, Color::hex(0xFFFDF2), 1.0f - smoothstep(26.0f, 30.0f, dist));
        // band is 0 above 5% and below 95% of the height and 1 between 25% and 75%, thickening the
        // clouds there.
        float band = smoothstep(0.05f, 0.25f, t) * (1.0f - smoothstep(0.75f, 0.95f, t));
        // The sun direction is roughly the unit vector toward the sun; the +1 avoids dividing by
        // zero at its centre.
        CloudSample s = cloudAt(noise, x, y, CloudField{240.0f, 110.0f, 0.35f, 0.60f}, -0.10f * band,
                                (sunX - x) / (dist + 1.0f), (sunY - y) / (dist + 1.0f));
        if (s.cover > 0.0f) {
            Color lit = mix(Color(1.0f, 1.0f, 1.0f), Color::hex(0xFFF1D0), 0.6f * glow);
            Color cloud = cloudColor(s, Color::hex(0x9FB1CC), lit);
            sky = mix(sky, cloud, s.cover * 0.95f);
        }
        return sky.withAlpha(1.0f);
    });
    return c;
}

Canvas SkyArt::cloudBand(int width, int height) {
    Canvas c(width, height);
    Noise noise(3307u);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    c.fill([&](float x, float y) {
        float t = y / fh;
        // Denser at the top, gone at the bottom and at both ends of the strip.
        float profile = (1.0f - smoothstep(0.25f, 0.95f, t)) * smoothstep(0.0f, 90.0f, x) * smoothstep(0.0f, 90.0f, fw - x);
        // Fixed sun direction; clouds thicken where the profile is high.
        CloudSample s = cloudAt(noise, x, y, CloudField{220.0f, 100.0f, 0.35f, 0.62f}, -0.14f * profile, 0.6f, -0.8f);
        // Alpha carries the profile, so the strip's ends and bottom are transparent.
        float a = s.cover * profile * 0.9f;
        Color col = cloudColor(s, Color::hex(0xB6C4DA), Color(1.0f, 1.0f, 1.0f));
        return col.withAlpha(a);
    });
    return c;
}

Canvas SkyArt::dome(int size) {
    Canvas c(size, size);
    Noise noise(4409u);
    const Color zenith = Color::hex(0x1F4FA0);
    const Color mid = Color::hex(0x4F86D0);
    const Color horizon = Color::hex(0xBFD6EC);
    c.fill([&](float px, float py) {
        float u = px / static_cast<float>(size);
        float v = py / static_cast<float>(size);
        // Direction in dome space for this texel (pole on +z).
        float a = (u - 0.5f) * 2.0f * kPi;
        // u maps to azimuth around the pole and v to dy, the sine of latitude, giving a unit
        // direction (dx, dy, dz).
        float dy = std::sin((v - 0.5f) * kPi);
        float r = std::sqrt(std::max(0.0f, 1.0f - dy * dy));
        float dx = r * std::sin(a);
        float dz = r * std::cos(a);
        float elevation = std::asin(clamp01(dz)) / (0.5f * kPi); // 0 horizon .. 1 zenith
        // Elevation 0.35 gives exactly mid; below it blends horizon to mid, above it mid to
        // zenith.
        Color sky = elevation > 0.35f ? mix(mid, zenith, (elevation - 0.35f) / 0.65f)
                                      : mix(horizon, mid, elevation / 0.35f);
        if (dz > 0.02f) {
            // Clouds on a flat layer above the viewer: project onto it.
            float k = 1.0f / (dz + 0.12f);
            // k = 1/(dz+0.12) projects onto a flat layer; the 0.12 keeps k near 7 at the horizon
            // cutoff.
            float cx = dx * k * 260.0f + 1000.0f;
            float cy = dy * k * 260.0f + 1000.0f;
            CloudSample s = cloudAt(noise, cx, cy, CloudField{150.0f, 150.0f, 0.3f, 0.53f}, 0.0f, 0.6f, 0.8f);
            // Clouds fade in between dz 0.02 and 0.25.
            float fadeHorizon = smoothstep(0.02f, 0.25f, dz);
            Color cloud = cloudColor(s, Color::hex(0xA7B4C8), Color(1.0f, 1.0f, 1.0f));
            sky = mix(sky, cloud, s.cover * fadeHorizon * 0.92f);
        }
        return sky.withAlpha(1.0f);
    });
    return c;
}
