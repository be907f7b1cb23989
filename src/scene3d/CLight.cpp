#include "scene3d/CLight.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "platform/GL.h"
#include "render/CGraphicsCore.h"
#include "core/EngineGlobals.h"

namespace {
// All lights share OpenGL light 0: the one enabled last owns it.
const CLight* lightInOpenGL = nullptr;

std::map<int, std::function<void()>>& moveListeners() {
    static std::map<int, std::function<void()>> listeners;
    return listeners;
}
int nextMoveListenerKey = 0;
}  // namespace

CLight::CLight() { computeMatrices(); }

CLight::~CLight() {
    if (lightInOpenGL == this) lightInOpenGL = nullptr;
}

const CLight* CLight::active() { return lightInOpenGL; }

int CLight::addMoveListener(std::function<void()> listener) {
    const int key = ++nextMoveListenerKey;
    moveListeners()[key] = std::move(listener);
    return key;
}

void CLight::removeMoveListener(int key) { moveListeners().erase(key); }

void CLight::place() const { glLightfv(GL_LIGHT0, GL_POSITION, position); }

void CLight::computeMatrices() {
    glPushMatrix();
    glLoadIdentity();
    if (graphicsCore) {
        graphicsCore->perspective(fov, aspect, nearDistance, farDistance);
    } else {
        const double top = std::tan(fov * 3.14159265358979323846 / 360.0) * nearDistance;
        const double right = top * aspect;
        glFrustum(-right, right, -top, top, nearDistance, farDistance);
    }
    glGetFloatv(GL_MODELVIEW_MATRIX, projectionMatrix.m);
    glLoadIdentity();
    gluLookAt(position[0], position[1], position[2], target.x, target.y, target.z, up.x, up.y, up.z);
    glGetFloatv(GL_MODELVIEW_MATRIX, viewMatrix.m);
    glPopMatrix();
}

void CLight::setLight(const float p[4], const float d[4], const float a[4], const float s[4]) {
    enabled = false;
    std::memcpy(position, p, sizeof position);
    std::memcpy(diffuse, d, sizeof diffuse);
    std::memcpy(ambient, a, sizeof ambient);
    std::memcpy(specular, s, sizeof specular);
    computeMatrices();
}

void CLight::disable() {
    enabled = false;
    lightInOpenGL = nullptr;
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

void CLight::enable() {
    enabled = true;
    lightInOpenGL = this;
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

const float* CLight::getPosition() const { return position; }

void CLight::setPosition(float x, float y, float z, float w) {
    position[0] = x;
    position[1] = y;
    position[2] = z;
    position[3] = w;
    for (const auto& listener : moveListeners()) listener.second();
    computeMatrices();
}

const matrix4x4f& CLight::getProjectionMatrix() const { return projectionMatrix; }
const matrix4x4f& CLight::getViewMatrix() const { return viewMatrix; }
void CLight::setFov(float f) { fov = f; }
float CLight::getFov() const { return fov; }
void CLight::setAspect(float a) { aspect = a; }
float CLight::getAspect() const { return aspect; }
void CLight::setNear(float n) { nearDistance = n; }
float CLight::getNear() const { return nearDistance; }
void CLight::setFar(float f) { farDistance = f; }
float CLight::getFar() const { return farDistance; }
void CLight::setTarget(const CVector3& t) { target = t; }
void CLight::setTarget(float x, float y, float z) { target = CVector3(x, y, z); }
void CLight::setUp(const CVector3& u) { up = u; }
void CLight::setUp(float x, float y, float z) { up = CVector3(x, y, z); }
CVector3& CLight::getTarget() { return target; }
CVector3& CLight::getUp() { return up; }
