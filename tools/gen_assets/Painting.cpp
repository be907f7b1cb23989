/*
 * Paints scene props by giving Canvas::fillShape a signed distance lambda from shapes, a flat
 * colour or per-pixel colour lambda, and a box that limits the pixels visited. Each prop is
 * several such calls, and later calls paint over earlier ones, so the call order sets the
 * layering, such as trunk before foliage and rim before face. Props that take a seed build their
 * own Random and Noise from it, so the same seed and arguments give the same shapes. Lambdas that
 * capture local vectors or Noise by reference are used only within the fillShape call that
 * receives them.
 */
#include "Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Random.h"
#include "Shapes.h"

void Painting::conifer(Canvas& c, float x, float baseY, float height, Color color) {
    // Tier half-width at the base; for height 50 it is 21 px, so the lower tier spans x±21 and the
    // upper tier x±15.1.
    float w = height * 0.42f;
    // Two stacked tiers and a short trunk.
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{x - 1.2f, baseY - height * 0.2f, x + 1.2f, baseY}, 0.5f); },
                Color::hex(0x3B2A1E).scaled(0.9f), Box{x - 2.0f, baseY - height * 0.2f, x + 2.0f, baseY});
    // Lower tier: apex at 0.75 of the height, base 0.12 up so the trunk shows below it; for height
    // 50 it runs from baseY-37.5 to baseY-6.
    std::vector<Vec2> lower = {{x, baseY - height * 0.75f}, {x + w, baseY - height * 0.12f}, {x - w, baseY - height * 0.12f}};
    // Upper tier, drawn after the lower one so it overlaps it, reaches the full height with its
    // base at 0.42 of it.
    std::vector<Vec2> upper = {{x, baseY - height}, {x + w * 0.72f, baseY - height * 0.42f}, {x - w * 0.72f, baseY - height * 0.42f}};
    // Splits each tier at the trunk line: the left half is brightened by 12% and the right half
    // darkened by 12%, giving two lit faces.
    auto paint = [=](float px, float) { return px < x ? color.scaled(1.12f) : color.scaled(0.88f); };
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, lower); }, paint, shapes::boundsOf(lower));
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, upper); }, paint, shapes::boundsOf(upper));
}

void Painting::groundShadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    c.paintOver([=](float px, float py) {
        // Normalised elliptical radius, 0 at the centre and 1 on the ellipse edge, so the box
        // below covers every pixel with d up to 1.
        float d = length((px - cx) / rx, (py - cy) / ry);
        // Full alpha out to d = 0.3, fading smoothly to zero at the ellipse edge.
        return Color(0.05f, 0.1f, 0.05f, alpha * (1.0f - smoothstep(0.3f, 1.0f, d)));
    }, Box{cx - rx, cy - ry, cx + rx, cy + ry});
}

// Draw order is ground shadow, trunk, then the canopy over the trunk top.
void Painting::roundTree(Canvas& c, float x, float baseY, float radius, std::uint32_t seed) {
    Random rng(seed);
    Noise leaves(seed ^ 0xA5A5u);
    // The shadow is shifted right by 0.2 radius and flattened to a quarter of the radius tall.
    groundShadow(c, x + radius * 0.2f, baseY, radius * 1.1f, radius * 0.25f, 0.35f);
    // The trunk rises 1.1 radii while the canopy centre sits 1.75 radii up, so the canopy hides
    // the trunk's top.
    const float trunkTop = baseY - radius * 1.1f;
    c.fillShape([=](float px, float py) {
        // t runs from 0 at the trunk top to 1 at the base, so the half-width tapers from 0.10 to
        // 0.16 of the radius.
        float t = clamp01((py - trunkTop) / (baseY - trunkTop));
        float half = radius * (0.10f + 0.06f * t);
        // The max of horizontal and vertical excess gives a box distance clipped to
        // trunkTop..baseY; the left half gets the lighter brown.
        return std::max(std::fabs(px - x) - half, std::max(trunkTop - py, py - baseY));
    }, [=](float px, float) { return px < x ? Color::hex(0x6B4A2F) : Color::hex(0x4A321F); },
                Box{x - radius * 0.2f, trunkTop, x + radius * 0.2f, baseY});
    struct Blob {
        float x, y, r;
    };
    std::vector<Blob> blobs;
    const float cy = baseY - radius * 1.75f;
    // The first blob is centred and full size; five random blobs of 0.5 to 0.72 radius sit 0.35 to
    // 0.7 radii away, their vertical offset squashed to 70%.
    blobs.push_back(Blob{x, cy, radius});
    for (int i = 0; i < 5; ++i) {
        float a = rng.range(0.0f, 2.0f * kPi);
        float d = rng.range(0.35f, 0.7f) * radius;
        blobs.push_back(Blob{x + std::cos(a) * d, cy + std::sin(a) * d * 0.7f, radius * rng.range(0.5f, 0.72f)});
    }
    // Noise shifts the union's edge by up to about 1.6 px, with features roughly 3 px across.
    auto canopy = [&](float px, float py) {
        float d = 1e9f;
        // Union of the blobs is the minimum of their circle distances; 1e9 only seeds the minimum.
        for (const Blob& b : blobs) d = std::min(d, shapes::circle(px, py, b.x, b.y, b.r));
        // Leafy, slightly ragged edge.
        return d + 1.6f * leaves.noise(px / 3.0f, py / 3.0f);
    };
    // The box spans 2 radii each side, enough for a blob 0.7 radii out with radius 0.72 plus the
    // edge noise.
    Box box{x - radius * 2.0f, cy - radius * 1.8f, x + radius * 2.0f, cy + radius * 1.6f};
    c.fillShape(canopy, [&](float px, float py) {
        float lx = (px - x) / radius, ly = (py - cy) / radius;
        // Brighter toward the upper left: 0.55 at the canopy centre, 0.2 one radius to the right,
        // clamped to 1 one radius up and left.
        float light = clamp01(0.55f - 0.35f * lx - 0.45f * ly);
        Color col = mix(Color::hex(0x24561C), Color::hex(0x7CC046), light);
        float n = leaves.fbm(px / 5.0f, py / 5.0f, 3);
        // Low-frequency fbm varies the brightness by about ±18%.
        return col.scaled(1.0f + 0.18f * n);
    }, box);
}

void Painting::grassBlade(Canvas& c, float x, float baseY, float lean, float len, Color color) {
    // A triangle 2.2 px wide at the base, its tip shifted sideways by lean.
    std::vector<Vec2> blade = {{x - 1.1f, baseY}, {x + 1.1f, baseY}, {x + lean, baseY - len}};
    // Adding 0.15 moves the edge 0.15 px inward, thinning the blade.
    c.fillShape([&](float px, float py) { return shapes::polygon(px, py, blade) + 0.15f; }, color, shapes::boundsOf(blade));
}

void Painting::flower(Canvas& c, float x, float y, float r, Color petal) {
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart and centred one radius out; each has radius 0.8r, so
        // neighbours overlap.
        float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
        float px = x + std::cos(a) * r, py = y + std::sin(a) * r;
        c.fillShape([=](float qx, float qy) { return shapes::circle(qx, qy, px, py, r * 0.8f); }, petal,
                    shapes::around(px, py, r));
    }
    // The centre disc of 0.6r is drawn last and covers the petals' inner ends.
    c.fillShape([=](float qx, float qy) { return shapes::circle(qx, qy, x, y, r * 0.6f); }, Color::hex(0xF2B233),
                shapes::around(x, y, r));
}

void Painting::rock(Canvas& c, float cx, float cy, float rx, float ry, Color color, std::uint32_t seed) {
    Noise n(seed);
    // Noise moves the ellipse edge by up to about 18% of the smaller radius; dividing by half the
    // radii keeps the number of bumps the same for any rock size.
    auto shape = [=, &n](float px, float py) {
        return shapes::ellipse(px, py, cx, cy, rx, ry) + 0.18f * std::min(rx, ry) * n.noise(px / (rx * 0.5f), py / (ry * 0.5f));
    };
    // The box is 1.3 times the radii plus 2 px, leaving room for the bumps and the 1 px rim.
    Box box{cx - rx * 1.3f - 2.0f, cy - ry * 1.3f - 2.0f, cx + rx * 1.3f + 2.0f, cy + ry * 1.3f + 2.0f};
    // A dark rim seats the stone in its surroundings.
    c.fillShape([&](float px, float py) { return shape(px, py) - 1.0f; }, color.scaled(0.4f).withAlpha(0.7f), box);
    // The body uses the undilated shape, so a 1 px band of the dark rim stays visible around it.
    c.fillShape(shape, [=, &n](float px, float py) {
        // Lit from the upper left, 0.5 at the centre.
        float light = clamp01(0.5f - 0.5f * (px - cx) / rx - 0.6f * (py - cy) / ry);
        Color col = mix(color.scaled(0.7f), color.scaled(1.15f), light);
        return col.scaled(1.0f + 0.12f * n.fbm(px / 4.0f, py / 4.0f, 2));
    }, box);
}

void Painting::bush(Canvas& c, float x, float baseY, float radius, std::uint32_t seed) {
    Random rng(seed);
    Noise leaves(seed + 7u);
    std::vector<Vec2> centres;
    for (int i = 0; i < 4; ++i) {
        // Four circle centres scattered ±0.8 radius across and 0.3 to 0.7 radius above the base.
        centres.push_back(Vec2{x + rng.range(-0.8f, 0.8f) * radius, baseY - rng.range(0.3f, 0.7f) * radius});
    }
    auto shape = [&](float px, float py) {
        float d = 1e9f;
        for (const Vec2& p : centres) d = std::min(d, shapes::circle(px, py, p.x, p.y, radius * 0.62f));
        // The max with py - baseY removes everything below the ground line, giving a flat bottom.
        return std::max(d + 1.2f * leaves.noise(px / 2.5f, py / 2.5f), py - baseY);
    };
    c.fillShape(shape, [&](float px, float py) {
        // Brightest toward the upper left of a point half a radius above the base.
        float light = clamp01(0.6f - 0.3f * (px - x) / radius - 0.6f * (py - baseY + radius * 0.5f) / radius);
        return mix(Color::hex(0x1F4A18), Color::hex(0x6DB23E), light).scaled(1.0f + 0.15f * leaves.fbm(px / 4.0f, py / 4.0f, 2));
    }, Box{x - radius * 1.6f, baseY - radius * 1.5f, x + radius * 1.6f, baseY});
}

// Layers, each over the last: dark body, bevelled lit face, recessed web, bolt holes, hub.
void Painting::gear(Canvas& c, float cx, float cy, float root, float tip, int teeth, float phase, Color light,
                    Color dark) {
    // Axle hole radius, cut through both the body and the hub.
    float hole = root * 0.22f;
    auto body = [=](float px, float py) { return shapes::gear(px, py, cx, cy, root, tip, teeth, phase, hole); };
    Box box = shapes::around(cx, cy, tip + 2.0f);
    // Dark edge, then the lit face inset by a bevel.
    c.fillShape(body, dark.scaled(0.55f), box);
    // Adding 1.5 shrinks the face by 1.5 px, leaving a dark bevel around the teeth and the hole.
    c.fillShape([=](float px, float py) { return body(px, py) + 1.5f; }, [=](float px, float py) {
        // Gradient along (0.6, 1): light at the upper left, dark at the lower right, 0.5 at the
        // centre.
        float t = clamp01(0.5f + ((px - cx) * 0.6f + (py - cy)) / (2.4f * tip));
        return mix(light, dark, t);
    }, box);
    // Recessed web between rim and hub, with round cut-outs.
    float webOuter = root * 0.78f, webInner = root * 0.42f;
    c.fillShape([=](float px, float py) {
        float r = length(px - cx, py - cy);
        // Ring between 0.42 and 0.78 of the root radius.
        return std::max(r - webOuter, webInner - r);
    }, [=](float px, float py) {
        // The gradient is reversed from the face's, so the web is darker where the face is lit and
        // reads as sunk.
        float t = clamp01(0.5f - ((px - cx) * 0.6f + (py - cy)) / (2.4f * root));
        return mix(light, dark, 0.35f + 0.5f * t).scaled(0.8f);
    }, box);
    // Six holes for gears of ten or more teeth, four otherwise.
    int holes = teeth >= 10 ? 6 : 4;
    for (int i = 0; i < holes; ++i) {
        // The holes are offset by phase, so they turn with the teeth.
        float a = phase + static_cast<float>(i) * 2.0f * kPi / static_cast<float>(holes);
        float hx = cx + std::cos(a) * root * 0.6f, hy = cy + std::sin(a) * root * 0.6f;
        float hr = root * 0.13f;
        c.fillShape([=](float px, float py) { return shapes::circle(px, py, hx, hy, hr); }, dark.scaled(0.35f).withAlpha(0.9f),
                    shapes::around(hx, hy, hr + 1.0f));
    }
    // Hub with axle hole and a highlight.
    float hub = root * 0.34f;
    // Hub of 0.34 root radius, with the 0.22 root axle hole cut out by the max.
    c.fillShape([=](float px, float py) { return std::max(shapes::circle(px, py, cx, cy, hub), hole - length(px - cx, py - cy)); },
                [=](float px, float py) { return mix(light.scaled(1.1f), dark, clamp01(0.5f + ((px - cx) + (py - cy)) / (3.0f * hub))); },
                shapes::around(cx, cy, hub + 1.0f));
}

// Layers: dark rounded square, planks inset 2 px, cross braces, then a frame.
void Painting::crate(Canvas& c, float x, float y, float s) {
    Box box{x, y, x + s, y + s};
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, box, 2.0f); }, Color::hex(0x3A2412), box);
    Box inner{x + 2.0f, y + 2.0f, x + s - 2.0f, y + s - 2.0f};
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, inner, 1.0f); }, [=](float px, float py) {
        // Planks with grain.
        float plank = std::floor((py - y) / (s / 4.0f));
        // The plank index splits the square into four rows; for s = 32 each plank is 8 px tall.
        float grain = 0.06f * std::sin(px * 0.7f + plank * 3.1f) + 0.04f * std::sin(px * 2.3f);
        // fmod makes alternate planks 8% brighter; the grain adds up to about ±10%.
        return Color::hex(0xB07A42).scaled(0.9f + 0.08f * std::fmod(plank, 2.0f) + grain);
    }, box);
    // Cross braces.
    c.fillShape([=](float px, float py) {
        // Two diagonal segments 4 px in from the corners, made into 4 px wide capsules by
        // subtracting 2.
        return std::min(shapes::segment(px, py, x + 4.0f, y + 4.0f, x + s - 4.0f, y + s - 4.0f),
                        shapes::segment(px, py, x + s - 4.0f, y + 4.0f, x + 4.0f, y + s - 4.0f)) - 2.0f;
    }, Color::hex(0x7A4E26), box);
    // Absolute distance minus 1.2 gives a 2.4 px outline along a rectangle inset 3 px.
    c.fillShape([=](float px, float py) { return std::fabs(shapes::roundRect(px, py, Box{x + 3.0f, y + 3.0f, x + s - 3.0f, y + s - 3.0f}, 1.0f)) - 1.2f; },
                Color::hex(0x7A4E26), box);
}

// Layers: dark rim, gradient face, vertical slot, then a white highlight.
void Painting::coin(Canvas& c, float cx, float cy, float r) {
    c.fillShape([=](float px, float py) { return shapes::circle(px, py, cx, cy, r); }, Color::hex(0x9A6A10), shapes::around(cx, cy, r + 1.0f));
    c.fillShape([=](float px, float py) { return shapes::circle(px, py, cx, cy, r - 1.3f); }, [=](float px, float py) {
        // Diagonal gradient from pale at the upper left to deeper gold at the lower right.
        float t = clamp01(0.5f + ((px - cx) + (py - cy)) / (3.0f * r));
        return mix(Color::hex(0xFFF1A0), Color::hex(0xE2A62A), t);
    }, shapes::around(cx, cy, r));
    // The slot is 0.36r wide and r tall, with corners of radius 0.15r.
    c.fillShape([=](float px, float py) { return shapes::roundRect(px, py, Box{cx - r * 0.18f, cy - r * 0.5f, cx + r * 0.18f, cy + r * 0.5f}, r * 0.15f); },
                Color::hex(0xC98B1A), shapes::around(cx, cy, r));
    // Highlight of radius 0.22r at 70% white, 0.4r up and left of the centre.
    c.fillShape([=](float px, float py) { return shapes::circle(px, py, cx - r * 0.4f, cy - r * 0.4f, r * 0.22f); },
                Color(1.0f, 1.0f, 1.0f, 0.7f), shapes::around(cx, cy, r));
}
