/*
 * Turns the product of the projection and modelview matrices into six normalised planes and tests
 * points, spheres, cubes and boxes against them. Every test rejects as soon as one plane has the
 * whole shape behind it. calculateFrustum feeds calculateFrom from the matrix stack.
 */
#include "scene3d/CFrustum.h"

#include <cmath>

#include "render/MatrixStack.h"

CFrustum::CFrustum() {
    // Until the planes are computed, every point and cube test fails and every sphere of positive
    // radius passes.
    for (auto& plane : frustum)
        for (float& v : plane) v = 0;
}

void CFrustum::normalizePlane(float planes[6][4], int side) {
    if (side < 0 || side >= 6) return;
    float* p = planes[side];
    const float magnitude = std::sqrt(p[A] * p[A] + p[B] * p[B] + p[C] * p[C]);
    p[A] /= magnitude;
    p[B] /= magnitude;
    p[C] /= magnitude;
    p[D] /= magnitude;
}

void CFrustum::calculateFrustum() {
    calculateFrom(MatrixStack::current(MatrixStack::PROJECTION).m, MatrixStack::current(MatrixStack::MODELVIEW).m);
}

void CFrustum::calculateFrom(const float projection[16], const float modelview[16]) {
    float clip[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Column-major product: clip(row, col) sums projection(row, k) times modelview(k,
            // col).
            for (int k = 0; k < 4; ++k) sum += modelview[col * 4 + k] * projection[k * 4 + row];
            clip[col * 4 + row] = sum;
        }
    // Row r of clip is (clip[r], clip[4 + r], clip[8 + r], clip[12 + r]).
    auto write = [&](int side, int row, float sign) {
        // Each plane is row 3 plus or minus row `row`: LEFT is w + x > 0, that is x > -w in clip
        // space.
        for (int i = 0; i < 4; ++i) frustum[side][i] = clip[i * 4 + 3] + sign * clip[i * 4 + row];
        normalizePlane(frustum, side);
    };
    write(RIGHT, 0, -1);
    write(LEFT, 0, 1);
    write(BOTTOM, 1, 1);
    write(TOP, 1, -1);
    write(BACK, 2, -1);
    write(FRONT, 2, 1);
}

bool CFrustum::pointInFrustum(float x, float y, float z) const {
    for (const auto& p : frustum)
        if (p[A] * x + p[B] * y + p[C] * z + p[D] <= 0) return false;
    return true;
}

bool CFrustum::sphereInFrustum(float x, float y, float z, float radius) const {
    for (const auto& p : frustum)
        if (p[A] * x + p[B] * y + p[C] * z + p[D] <= -radius) return false;
    return true;
}

bool CFrustum::cubeInFrustum(float x, float y, float z, float size) const {
    for (const auto& p : frustum) {
        bool anyInside = false;
        for (int corner = 0; corner < 8 && !anyInside; ++corner) {
            // Bits 0, 1 and 2 of corner choose -size or +size in x, y and z.
            const float cx = x + ((corner & 1) ? size : -size);
            const float cy = y + ((corner & 2) ? size : -size);
            const float cz = z + ((corner & 4) ? size : -size);
            if (p[A] * cx + p[B] * cy + p[C] * cz + p[D] > 0) anyInside = true;
        }
        if (!anyInside) return false;
    }
    return true;
}

int CFrustum::boxInFrustum(float x1, float y1, float z1, float x2, float y2, float z2) const {
    const float corners[8][3] = {{x1, y1, z1}, {x2, y1, z1}, {x1, y2, z1}, {x2, y2, z1},
                                 {x1, y1, z2}, {x2, y1, z2}, {x1, y2, z2}, {x2, y2, z2}};
    // outside carries over between planes: once any corner lies behind any plane the result is at
    // most 1, and 0 comes only from a plane with all eight corners behind it.
    bool outside = false;
    for (const auto& p : frustum) {
        bool inside = false;
        for (const auto& c : corners) {
            if (p[A] * c[0] + p[B] * c[1] + p[C] * c[2] + p[D] < 0) outside = true;
            else inside = true;
            if (outside && inside) break;
        }
        if (outside && !inside) return 0;
        (void)inside;
    }
    return outside ? 1 : 2;
}
