#ifndef MARTEN_CCAMERA_H
#define MARTEN_CCAMERA_H

#include "Basic/CVector3.h"
#include "scene3d/CFrustum.h"

// The engine's first-person 3D camera: an eye point, a point looked at and
// an up vector, turned by the mouse and moved with W/A/S/D.
class CCamera {
public:
    CCamera();

    void positionCamera(float px, float py, float pz, float vx, float vy, float vz, float ux, float uy, float uz);
    // Turns the view by the pointer's distance from the window's middle and
    // puts the pointer back there.
    void setViewByMouse();
    // Angle in radians; the axis is used as given.
    void rotateView(float angle, float x, float y, float z);
    void moveForward(float amount);
    // Along the side vector in x and z only.
    void strafe(float amount);
    // Moves the eye to p and the view point with it, so the viewing
    // direction stays.
    void moveTo(const CVector3& p);
    void checkForMovement();
    void update();
    // Multiplies the modelview matrix by the camera's look-at view, then
    // takes the frustum of the new view.
    void look();
    void setSpeed(float speed);
    void refresh();
    CFrustum& getFrustum();
    CVector3& getPosition();
    CVector3& getView();
    // The inverse of the current modelview matrix, for a modelview made of
    // rotations and translations.
    void computeInverseView();
    const float* getInverseView() const;

    CVector3& getUp() { return up; }
    const CVector3& getSide() const { return side; }
    const CVector3& getForward() const { return forward; }
    float getSpeed() const { return speed; }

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
