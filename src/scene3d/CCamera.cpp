/*
 * Implements the first-person camera as an eye point, a looked-at point and an up vector. update
 * derives the side and forward vectors, turns the view by the pointer's offset from the window's
 * middle and moves by the held keys. look then applies the look-at matrix and refreshes the
 * frustum. The mouse and key steps use the globals graphicsCore, eventManager and utils, and do
 * nothing while one they need is null.
 */
#include "scene3d/CCamera.h"

#include <cmath>

#include "Basic/C3DMath.h"
#include "core/CUtils.h"
#include "input/CEventManager.h"
#include "input/Keys.h"
#include "render/CGraphicsCore.h"
#include "render/MatrixStack.h"
#include "core/EngineGlobals.h"

CCamera::CCamera() : position(20, 110, 90), view(1, 5, 1), up(0, 1, 0), speed(200) {
    // i % 5 == 0 holds for 0, 5, 10 and 15, the diagonal, so inverseView starts as the identity.
    for (int i = 0; i < 16; ++i) inverseView[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void CCamera::positionCamera(float px, float py, float pz, float vx, float vy, float vz, float ux, float uy,
                             float uz) {
    position = CVector3(px, py, pz);
    view = CVector3(vx, vy, vz);
    up = CVector3(ux, uy, uz);
}

void CCamera::setViewByMouse() {
    if (!graphicsCore || !eventManager) return;
    const int middleX = graphicsCore->getWidth() / 2;
    const int middleY = graphicsCore->getHeight() / 2;
    const int x = eventManager->getMouseX();
    const int y = eventManager->getMouseY();
    if (x == middleX && y == middleY) return;
    eventManager->warpMouse(middleX, middleY);
    // 0.005 radians per pixel: a pointer 100 pixels left of the middle gives angleY 0.5, about 29
    // degrees.
    const float angleY = static_cast<float>(middleX - x) * 0.005f;
    const float angleZ = static_cast<float>(middleY - y) * 0.005f;
    // A vertical offset beyond 200 pixels (1 radian) drops this frame's whole turn, horizontal
    // part included; the pointer is already recentred.
    if (-angleZ > 1.0f || -angleZ < -1.0f) return;
    // The axis is perpendicular to the eye-to-view line and to up, so turning about it tilts the
    // view vertically.
    CVector3 axis = cross(position - view, up);
    axis.normalize();
    rotateView(angleZ, axis.x, axis.y, axis.z);
    rotateView(angleY, 0, 1, 0);
}

void CCamera::rotateView(float angle, float x, float y, float z) {
    const CVector3 d = position - view;
    const float co = std::cos(angle), si = std::sin(angle), t = 1 - co;
    CVector3 r;
    r.x = (co + t * x * x) * d.x + (t * x * y - z * si) * d.y + (t * x * z + y * si) * d.z;
    r.y = (t * x * y + z * si) * d.x + (co + t * y * y) * d.y + (t * y * z - x * si) * d.z;
    r.z = (t * x * z - y * si) * d.x + (t * y * z + x * si) * d.y + (co + t * z * z) * d.z;
    forward = r;
    forward.normalize();
    view = position + r;
}

void CCamera::moveForward(float amount) {
    position += forward * amount;
    view += forward * amount;
}

void CCamera::strafe(float amount) {
    position.x += side.x * amount;
    // Only x and z change, so strafing keeps the eye's height.
    position.z += side.z * amount;
    view.x += side.x * amount;
    view.z += side.z * amount;
}

void CCamera::moveTo(const CVector3& p) {
    view += p - position;
    position = p;
}

void CCamera::checkForMovement() {
    if (!utils || !eventManager) return;
    // At the default speed 200 and a 0.02 s frame, each held key moves 4 units.
    const float amount = speed * utils->getFrameTime();
    const Uint8* keys = eventManager->getKeyState();
    if (keys[KEY_W]) moveForward(amount);
    if (keys[KEY_S]) moveForward(-amount);
    if (keys[KEY_A]) strafe(amount);
    if (keys[KEY_D]) strafe(-amount);
}

void CCamera::update() {
    // side is taken before the mouse turn, so this frame's strafe uses the previous frame's
    // direction.
    side = cross(position - view, up);
    side.normalize();
    // W and S move along the view from the first frame, not only once the
    // mouse has turned it; mouse look sets the same direction again.
    forward = view - position;
    if (forward.length() > 0) forward.normalize();
    setViewByMouse();
    checkForMovement();
}

void CCamera::look() {
    MatrixStack::lookAt(position.x, position.y, position.z, view.x, view.y, view.z, up.x, up.y, up.z);
    // The frustum reads the current matrices, so it must follow lookAt to include the camera's
    // view.
    frustum.calculateFrustum();
}

void CCamera::setSpeed(float s) { speed = s; }

void CCamera::refresh() {}

CFrustum& CCamera::getFrustum() { return frustum; }
CVector3& CCamera::getPosition() { return position; }
CVector3& CCamera::getView() { return view; }

void CCamera::computeInverseView() {
    const float* m = MatrixStack::current(MatrixStack::MODELVIEW).m;
    inverseView[0] = m[0];
    inverseView[1] = m[4];
    inverseView[2] = m[8];
    inverseView[4] = m[1];
    inverseView[5] = m[5];
    inverseView[6] = m[9];
    inverseView[8] = m[2];
    inverseView[9] = m[6];
    inverseView[10] = m[10];
    inverseView[3] = inverseView[7] = inverseView[11] = 0;
    inverseView[15] = 1;
    // The rotation block is transposed, which inverts a pure rotation, and the translation becomes
    // -R^T t: a modelview that only moves by (0, 0, -5) gives an inverse translation of (0, 0, 5).
    inverseView[12] = -(m[12] * m[0] + m[13] * m[1] + m[14] * m[2]);
    inverseView[13] = -(m[12] * m[4] + m[13] * m[5] + m[14] * m[6]);
    inverseView[14] = -(m[12] * m[8] + m[13] * m[9] + m[14] * m[10]);
}

const float* CCamera::getInverseView() const { return inverseView; }
