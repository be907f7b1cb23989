#ifndef MARTEN_CENTITY_H
#define MARTEN_CENTITY_H

#include "Basic/CVector3.h"
#include "Basic/Matrix4x4f.h"

// The base of every model: its placement in the world and its bounding box
// carried into world space for the visibility tests.
class CEntity {
public:
    CEntity();
    virtual ~CEntity() = default;

    // Carries both points, in place, from model space to world space:
    // scale, then turn about y, then translate.
    virtual void transformPoints(CVector3& a, CVector3& b);
    // Stores the corners and carries them to world space. The box always
    // turns about y, whatever rotationAxis holds.
    virtual void setBounds(const CVector3& min, const CVector3& max);
    // Multiplies the current modelview matrix by the placement.
    virtual void applyTransform();

    // The position set last (world units).
    CVector3 getPosition() const { return position; }
    // The angle set last, in degrees.
    float getRotation() const { return rotationAngle; }
    // The model's box in world space (its corners carried by the placement);
    // the visibility tests use it.
    //@{
    CVector3 getBoundsMin() const { return boundsMin; }
    CVector3 getBoundsMax() const { return boundsMax; }
    //@}

    // The twelve edges of the box from min to max as lines, in the current
    // colour and state (the models' bounding-box outlines).
    static void drawBoxEdges(const CVector3& min, const CVector3& max);
    // The same edges unlit and untextured in the colour given, then the colour
    // back to white: lighting is put back, texturing stays off.
    static void drawBoxOutline(const CVector3& min, const CVector3& max, float red, float green, float blue);

    // Written directly by the models and the 3D game object.
    // Where the model's origin is, in world units ((0, 0, 0) at first).
    CVector3 position;
    // Scale along the model's own axes ((1, 1, 1) at first).
    CVector3 scale;
    float rotationAngle;         // degrees
    // The axis the drawing turns about ((0, 1, 0) at first).
    CVector3 rotationAxis;
    matrix4x4f transform;        // scratch
    // The box in world space, as setBounds carried it.
    //@{
    CVector3 boundsMin;
    CVector3 boundsMax;
    //@}

protected:
    // What the models' placement setters forward to: store the value, then
    // carry the model's own box to world space (refreshBounds).
    //@{
    void placeAt(const CVector3& p);
    void scaleTo(const CVector3& s);
    void turnTo(float angle);
    //@}
    // Carries the box modelBounds gives to world space; without one the
    // bounds stay as they are.
    void refreshBounds();
    // The model-space box of what is drawn now; false when there is none.
    virtual bool modelBounds(CVector3& min, CVector3& max) const;
};

#endif
