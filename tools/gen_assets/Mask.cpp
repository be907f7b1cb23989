/*
 * Keeps single-channel float coverage row-major in data, at index y * w + x. fromShape fills a
 * mask from a distance function. at, set and combineMax ignore coordinates outside the mask.
 * blurred, dilated and padded build new masks from those calls and leave the source unchanged.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

#include "MathUtil.h"

// Negative sizes clamp to zero, which gives an empty mask with no data.
Mask::Mask(int width, int height)
    : w(std::max(0, width)), h(std::max(0, height)),
      data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f) {}

Mask Mask::fromShape(int width, int height, const std::function<float(float, float)>& sdf) {
    Mask m(width, height);
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Distance maps to coverage linearly: d = -0.5 or less gives 1, d = 0 on the edge
            // gives 0.5, and d = 0.5 or more gives 0.
            m.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(m.w) + static_cast<std::size_t>(x)] =
                clamp01(0.5f - d);
        }
    }
    return m;
}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
}

void Mask::set(int x, int y, float v) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = v;
}

void Mask::combineMax(const Mask& other, int ox, int oy) {
    for (int y = 0; y < other.h; ++y) {
        for (int x = 0; x < other.w; ++x) {
            float v = other.at(x, y);
            // Only raises values; pixels of other that fall outside this mask are dropped by set.
            if (v > at(x + ox, y + oy)) set(x + ox, y + oy, v);
        }
    }
}

namespace {

// One box pass along rows (stride 1) or columns (stride w), radius r.
void boxPass(std::vector<float>& values, int count, int lines, std::size_t step, std::size_t lineStep, int r) {
    // Copying each line first lets results be written back in place while the window still sums
    // the unblurred values.
    std::vector<float> line(static_cast<std::size_t>(count));
    float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        std::size_t base = static_cast<std::size_t>(l) * lineStep;
        for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = values[base + static_cast<std::size_t>(i) * step];
        float sum = 0.0f;
        for (int i = -r; i <= r; ++i) {
            if (i >= 0 && i < count) sum += line[static_cast<std::size_t>(i)];
        }
        // Running window sum: samples past either end count as zero but the divisor stays 2r + 1,
        // so values fade toward the border. With r = 1 the first output is (line[0] + line[1]) /
        // 3.
        for (int i = 0; i < count; ++i) {
            values[base + static_cast<std::size_t>(i) * step] = sum * norm;
            int out = i - r;
            int in = i + r + 1;
            if (out >= 0 && out < count) sum -= line[static_cast<std::size_t>(out)];
            if (in >= 0 && in < count) sum += line[static_cast<std::size_t>(in)];
        }
    }
}

} // namespace

Mask Mask::blurred(float radius) const {
    Mask out = *this;
    if (radius <= 0.0f || empty()) return out;
    // Three box passes of this width approximate a gaussian of sigma ~ radius / 2.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.6f)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(out.data, w, h, 1, static_cast<std::size_t>(w), r);
        boxPass(out.data, h, w, static_cast<std::size_t>(w), 1, r);
    }
    return out;
}

Mask Mask::dilated(float radius) const {
    Mask out(w, h);
    int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    float v = at(x + dx, y + dy);
                    // v * weight can never exceed v, so a sample no larger than best cannot win.
                    if (v <= best) continue;
                    // Weight ramps down at the rim of the disc: with radius 1 a direct neighbour
                    // gets 0.5 and a diagonal one about 0.09.
                    float weight = clamp01(radius + 0.5f - length(static_cast<float>(dx), static_cast<float>(dy)));
                    best = std::max(best, v * weight);
                }
            }
            out.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = best;
        }
    }
    return out;
}

Mask Mask::padded(int margin) const {
    // The source lands at (margin, margin) in a mask 2 * margin wider and taller.
    Mask out(w + 2 * margin, h + 2 * margin);
    out.combineMax(*this, margin, margin);
    return out;
}
