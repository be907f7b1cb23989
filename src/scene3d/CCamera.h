#ifndef MARTEN_CCAMERA_H
#define MARTEN_CCAMERA_H

#include "Basic/CVector3.h"
#include "scene3d/CFrustum.h"

// The engine's first-person 3D camera: an eye point, a point looked at and
// an up vector, turned by the mouse and moved with W/A/S/D.
class CCamera {
public:
    CCamera();

    // Puts the eye at (px, py, pz) looking at the point (vx, vy, vz) with up
    // vector (ux, uy, uz), all in world units (up usually (0, 1, 0)).
    void positionCamera(float px, float py, float pz, float vx, float vy, float vz, float ux, float uy, float uz);
    // Turns the view by the pointer's distance from the window's middle and
    // puts the pointer back there.
    void setViewByMouse();
    // Angle in radians; the axis is used as given.
    void rotateView(float angle, float x, float y, float z);
    // Moves the eye and the view point `amount` world units along the last
    // viewing direction (negative: back).
    void moveForward(float amount);
    // Along the side vector in x and z only.
    void strafe(float amount);
    // Moves the eye to p and the view point with it, so the viewing
    // direction stays.
    void moveTo(const CVector3& p);
    // Moves by the held keys: W and S forward and back, A and D sideways, at
    // speed x frame time.
    void checkForMovement();
    // One frame of first-person control: mouse look (the pointer is held in
    // the window's middle) and W/A/S/D movement. Call it each frame before
    // look when the player steers the camera.
    void update();
    // Multiplies the modelview matrix by the camera's look-at view, then
    // takes the frustum of the new view.
    void look();
    // Movement speed in world units per second (200 by default).
    //@{
    void setSpeed(float speed);
    // Does nothing; kept for compatibility.
    void refresh();
    // The view's clipping planes as of the last look.
    CFrustum& getFrustum();
    // The eye point, world units; may be changed in place.
    CVector3& getPosition();
    // The point looked at, world units; may be changed in place.
    CVector3& getView();
    // The inverse of the current modelview matrix, for a modelview made of
    // rotations and translations.
    void computeInverseView();
    // 16 floats, column-major, as computeInverseView left them (the identity
    // at first).
    const float* getInverseView() const;

    // The up vector.
    CVector3& getUp() { return up; }
    // Unit vector to the camera's left, as update computed it.
    const CVector3& getSide() const { return side; }
    // Unit viewing direction, as update or rotateView left it.
    const CVector3& getForward() const { return forward; }
    float getSpeed() const { return speed; }
    //@}

private:
    CVector3 position;
    CVector3 view;
    CVector3 up;
    CVector3 side;      // zero until the first update
    CVector3 forward;
    float speed;
    CFrustum frustum;
    float inverseView[16];
};

#endif
