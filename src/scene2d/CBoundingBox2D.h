#ifndef MARTEN_CBOUNDINGBOX2D_H
#define MARTEN_CBOUNDINGBOX2D_H

#include "Basic/CVector2.h"

// Axis-aligned box of a 2D game object: its two corners and the size used
// for the next refresh and for the debug outline.
class CBoundingBox2D {
public:
    // Corners at (0, 0), size not a number.
    CBoundingBox2D();
    virtual ~CBoundingBox2D() = default;

    // The size in pixels; the corners are not changed.
    virtual void setSize(float width, float height);
    // Sets both corners (top left and bottom right, screen pixels); the size
    // is not changed.
    virtual void setCorners(const CVector2& min, const CVector2& max);
    // Moves both corners by `delta`.
    virtual void move(const CVector2& delta);
    // Red wireframe outline of the stored size with its top-left corner at
    // `at`. Leaves the wireframe mode, texturing and colour as it found them.
    virtual void draw(const CVector2& at);

    // Top left and bottom right corners in pixels (y grows downwards).
    //@{
    CVector2 min;
    CVector2 max;
    //@}
    // Size in pixels. Not a number until setSize.
    //@{
    float width;
    float height;
    //@}
};

#endif
