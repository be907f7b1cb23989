#ifndef MARTEN_CFRUSTUM_H
#define MARTEN_CFRUSTUM_H

// The six clipping planes of the current view, taken from the engine's
// projection and modelview matrices (MatrixStack). A point is inside a plane when
// A*x + B*y + C*z + D > 0; the planes are normalised, so that value is the
// signed distance.
class CFrustum {
public:
    // Index of a plane (BACK is the far plane, FRONT the near one).
    enum FrustumSide { RIGHT = 0, LEFT = 1, BOTTOM = 2, TOP = 3, BACK = 4, FRONT = 5 };
    // Index of a plane coefficient.
    enum PlaneData { A = 0, B = 1, C = 2, D = 3 };

    CFrustum();

    // Scales plane `side` so that (A, B, C) has length 1; other sides are
    // ignored.
    void normalizePlane(float planes[6][4], int side);
    // Reads OpenGL's current projection and modelview matrices and computes
    // the planes; CCamera::look calls it.
    void calculateFrustum();
    // Whether the point (world units) is inside all six planes.
    bool pointInFrustum(float x, float y, float z) const;
    // Whether any part of the sphere may be inside (conservative near the
    // corners).
    bool sphereInFrustum(float x, float y, float z, float radius) const;
    // Axis-aligned cube of half-width size.
    bool cubeInFrustum(float x, float y, float z, float size) const;
    // 0 outside, 1 intersecting, 2 entirely inside.
    int boxInFrustum(float x1, float y1, float z1, float x2, float y2, float z2) const;

    // The planes from a projection and a modelview matrix (column-major),
    // as calculateFrustum takes them from the matrix stack.
    void calculateFrom(const float projection[16], const float modelview[16]);
    // A, B, C, D of plane `side` (0 to 5, not checked).
    const float* getPlane(int side) const { return frustum[side]; }

private:
    float frustum[6][4];
};

#endif
