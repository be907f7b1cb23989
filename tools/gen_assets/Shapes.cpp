/*
 * Distance functions for the painters' shapes plus boxes around them; the signed ones are negative
 * inside.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace shapes {

float roundRect(float px, float py, Box box, float radius) {
    float cx = 0.5f * (box.x0 + box.x1);
    float cy = 0.5f * (box.y0 + box.y1);
    float hx = 0.5f * (box.x1 - box.x0) - radius;
    float hy = 0.5f * (box.y1 - box.y0) - radius;
    // q is how far the point lies beyond the rectangle shrunk by the radius; for box 0..10 with
    // radius 2, the centre gives q = -3 and a result of -5.
    float qx = std::fabs(px - cx) - hx;
    float qy = std::fabs(py - cy) - hy;
    float outside = length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float circle(float px, float py, float cx, float cy, float r) { return length(px - cx, py - cy) - r; }

float ellipse(float px, float py, float cx, float cy, float rx, float ry) {
    float dx = (px - cx) / rx;
    float dy = (py - cy) / ry;
    float k = length(dx, dy);
    // First-order correction keeps the edge about one pixel wide.
    float gx = dx / rx;
    float gy = dy / ry;
    float g = length(gx, gy);
    if (g < 1e-6f) return -std::min(rx, ry);
    // Scaling k-1 by k over the gradient length approximates the true distance; at the centre the
    // gradient vanishes, so minus the smaller radius is returned.
    return (k - 1.0f) * k / g;
}

float segment(float px, float py, float ax, float ay, float bx, float by) {
    float pax = px - ax, pay = py - ay;
    float bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    float t = len2 > 0.0f ? clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return length(pax - bax * t, pay - bay * t);
}

float polygon(float px, float py, const std::vector<Vec2>& v) {
    std::size_t n = v.size();
    // Fewer than three points count as far outside.
    if (n < 3) return 1e9f;
    float d = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0.0f ? clamp01((wx * ex + wy * ey) / len2) : 0.0f;
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        bool c1 = py >= v[i].y;
        bool c2 = py < v[j].y;
        bool c3 = ex * wy > ey * wx;
        // Crossing test: toggles when an edge straddles py with the point on the matching side, so
        // an odd count means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    float dist = std::sqrt(d);
    return inside ? -dist : dist;
}

float gear(float px, float py, float cx, float cy, float rootRadius, float tipRadius, int teeth,
           float phase, float holeRadius) {
    float dx = px - cx, dy = py - cy;
    float r = length(dx, dy);
    float a = std::atan2(dy, dx) + phase;
    // Trapezoid teeth: a clipped triangle wave around the circumference.
    float t = a * static_cast<float>(teeth) / (2.0f * kPi);
    t -= std::floor(t);
    // Triangle wave peaking at 1.8 mid-tooth; clamping gives flat tips where it exceeds 1 and flat
    // roots where it falls below 0.
    float raw = 2.6f * (1.0f - std::fabs(2.0f * t - 1.0f)) - 0.8f;
    float wave = clamp01(raw);
    float profile = lerp(rootRadius, tipRadius, wave);
    // On the tooth flanks the radial distance overstates the true distance:
    // divide by the flank steepness to keep the edge one pixel wide.
    float slope = 0.0f;
    if (raw > 0.0f && raw < 1.0f) {
        // max(r, 1) avoids dividing by zero at the centre.
        slope = (tipRadius - rootRadius) * 5.2f * static_cast<float>(teeth) / (2.0f * kPi * std::max(r, 1.0f));
    }
    float outer = (r - profile) / std::sqrt(1.0f + slope * slope);
    // Without a hole, -1e9 never wins the max.
    float hole = holeRadius > 0.0f ? holeRadius - r : -1e9f;
    return std::max(outer, hole);
}

Box boundsOf(const std::vector<Vec2>& points) {
    // An empty list returns this inverted box.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Box around(float cx, float cy, float r) { return Box{cx - r, cy - r, cx + r, cy + r}; }

} // namespace shapes
