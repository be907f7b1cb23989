/*
 * Paints four layers of hills on one canvas of tileWidth x tiles pixels, then crops it into tiles,
 * so ridges, trees and grass run on across the tile joins. The layers are filled from far to near.
 * Each one samples a seeded noise ridge into a HeightProfile and fills everything below it. The
 * three nearer layers then get scattered plants. A single Random generator feeds every scatter
 * loop in turn, so adding or removing one draw shifts all later placements.
 */
#include "LandscapeArt.h"

#include <cmath>

#include "HeightProfile.h"
#include "Noise.h"
#include "Painting.h"
#include "Random.h"
#include "Shapes.h"

namespace {

// One band of hills. The ridge at x is base minus amplitude times noise, so positive noise lifts
// the ridge higher on screen, because y grows downward.
struct HillLayer {
    float base;      // mean ridge height (y)
    float amplitude; // ridge variation
    float scale;     // horizontal feature size
    std::uint32_t seed;
    Color top;       // colour at the ridge
    Color bottom;    // colour further down
    float haze;      // blend towards the sky colour
};

} // namespace

std::vector<Canvas> LandscapeArt::hillTiles(int tileWidth, int tileHeight, int tiles) {
    const int worldW = tileWidth * tiles;
    const float H = static_cast<float>(tileHeight);
    Canvas world(worldW, tileHeight);
    const Color hazeColor = Color::hex(0xC9DDEE);
    const Box all{0.0f, 0.0f, static_cast<float>(worldW), H};

    // Base heights grow from 0.56H to 0.91H. Each nearer layer therefore starts lower and, being
    // painted later, covers the feet of the layers behind it. Haze drops to 0 for the two nearest.
    const HillLayer layers[] = {
        {0.56f * H, 0.15f * H, 650.0f, 11u, Color::hex(0x7E9CC0), Color::hex(0x93AECB), 0.35f},
        {0.68f * H, 0.07f * H, 520.0f, 12u, Color::hex(0x5F8F6E), Color::hex(0x5C8570), 0.18f},
        {0.78f * H, 0.055f * H, 360.0f, 13u, Color::hex(0x5C9A3C), Color::hex(0x3F7530), 0.0f},
        {0.91f * H, 0.035f * H, 240.0f, 14u, Color::hex(0x3C7A2A), Color::hex(0x1F4A1A), 0.0f},
    };
    Noise texture(99u);
    Random rng(2718u);
    for (std::size_t li = 0; li < 4; ++li) {
        const HillLayer& L = layers[li];
        Noise ridgeNoise(L.seed);
        // Broad swells plus finer bumps.
        const HeightProfile ridge(worldW, [&](float x) {
            return L.base - L.amplitude * (0.75f * ridgeNoise.fbm(x / L.scale, 4) +
                                           0.25f * std::sin(x / L.scale * 0.9f + static_cast<float>(li)));
        });
        // ridge.below is negative under the ridge, so the filled shape reaches from the ridge down
        // to the canvas bottom.
        auto shape = [&](float x, float y) { return ridge.below(x, y); };
        world.fillShape(shape,
                        [&](float x, float y) {
                            float h = ridge(x);
                            float depth = clamp01((y - h) / (0.25f * H));
                            Color col = mix(L.top, L.bottom, depth);
                            // Slopes facing the sun (upper left) are lighter.
                            float slope = ridge(x + 2.0f) - ridge(x - 2.0f);
                            // The factor 1 + clamp01(0.08 s + 0.5) x 0.16 - 0.08 stays within
                            // 0.92..1.08; a flat slope s = 0 gives exactly 1.
                            col = col.scaled(1.0f + clamp01(slope * 0.08f + 0.5f) * 0.16f - 0.08f);
                            // Meadow texture.
                            float n = texture.fbm(x / 40.0f, y / 14.0f + static_cast<float>(li) * 10.0f, 3);
                            col = col.scaled(1.0f + n * (0.05f + 0.03f * static_cast<float>(li)));
                            // Sunlit rim along the ridge.
                            col = mix(col, Color::hex(0xE8F2C8), 0.25f * (1.0f - smoothstep(0.0f, 5.0f, y - h)) *
                                                                     (li >= 2 ? 1.0f : 0.4f));
                            // Mist settles at the foot of each layer.
                            col = mix(col, hazeColor, L.haze + 0.12f * smoothstep(0.0f, 0.25f * H, y - h) * (li < 3 ? 1.0f : 0.0f));
                            return col.withAlpha(1.0f);
                        },
                        all);

        if (li == 1) {
            // Distant conifers along the middle ridge.
            for (float x = rng.range(10.0f, 60.0f); x < static_cast<float>(worldW); x += rng.range(14.0f, 70.0f)) {
                // Trees stand 4 pixels below the ridge so their bases sink into it.
                float h = ridge(x) + 4.0f;
                float th = rng.range(16.0f, 28.0f);
                Painting::conifer(world, x, h, th, mix(Color::hex(0x36624A), hazeColor, 0.2f));
            }
        } else if (li == 2) {
            // Round trees dotted over the near hills.
            for (float x = rng.range(20.0f, 120.0f); x < static_cast<float>(worldW); x += rng.range(60.0f, 260.0f)) {
                float h = ridge(x) + rng.range(6.0f, 30.0f);
                Painting::roundTree(world, x, h, rng.range(16.0f, 26.0f), rng.next());
            }
        } else if (li == 3) {
            // Grass blades and flowers on the foreground crest.
            for (float x = 0.0f; x < static_cast<float>(worldW); x += rng.range(2.0f, 5.0f)) {
                // One blade every 2 to 5 pixels across the whole width, rooted 2 pixels under the
                // ridge.
                float h = ridge(x) + 2.0f;
                float len = rng.range(5.0f, 13.0f);
                float lean = rng.range(-3.0f, 3.0f);
                Painting::grassBlade(world, x, h, lean, len, mix(Color::hex(0x4E9A32), Color::hex(0x2E6A22), rng.uniform()));
            }
            for (float x = rng.range(10.0f, 40.0f); x < static_cast<float>(worldW); x += rng.range(25.0f, 90.0f)) {
                float y = ridge(x) + rng.range(8.0f, 40.0f);
                Color petal = rng.uniform() < 0.5f ? Color::hex(0xFFF3A8) : Color::hex(0xF7B6D2);
                Painting::flower(world, x, y, rng.range(1.6f, 2.6f), petal);
            }
        }
    }
    std::vector<Canvas> out;
    // Tile i takes columns i x tileWidth up to (i + 1) x tileWidth of the panorama, at full
    // height.
    for (int i = 0; i < tiles; ++i) out.push_back(world.crop(i * tileWidth, 0, tileWidth, tileHeight));
    return out;
}
