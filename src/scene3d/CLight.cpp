/*
 * Keeps each light's parameters on the CPU and loads them into OpenGL light 0 on enable, recording
 * the last enabled light in a file-level pointer. Move listeners sit in a map keyed by an
 * increasing counter, so they run in the order added. The shadow map's projection and view
 * matrices are rebuilt from fov, aspect, near, far, position, target and up whenever setLight or
 * setPosition runs.
 */
#include "scene3d/CLight.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "render/GLState.h"
#include "render/LightState.h"
#include "render/MatrixStack.h"
#include "core/EngineGlobals.h"

namespace {
// All lights share OpenGL light 0: the one enabled last owns it.
const CLight* lightInOpenGL = nullptr;

std::map<int, std::function<void()>>& moveListeners() {
    // Built on the first call rather than at static initialisation.
    static std::map<int, std::function<void()>> listeners;
    return listeners;
}
// Keys start at 1 and are never reused.
int nextMoveListenerKey = 0;
}  // namespace

CLight::CLight() { computeMatrices(); }

CLight::~CLight() {
    // Clears the record so active() does not point at a destroyed light.
    if (lightInOpenGL == this) lightInOpenGL = nullptr;
}

const CLight* CLight::active() { return lightInOpenGL; }

int CLight::addMoveListener(std::function<void()> listener) {
    const int key = ++nextMoveListenerKey;
    moveListeners()[key] = std::move(listener);
    return key;
}

void CLight::removeMoveListener(int key) { moveListeners().erase(key); }

void CLight::place() const { LightState::placeLight0(position); }

void CLight::computeMatrices() {
    // The graphics core's lens: a frustum fov degrees high at the near plane.
    const double top = std::tan(fov * 3.14159265358979323846 / 360.0) * nearDistance;
    const double right = top * aspect;
    projectionMatrix = MatrixStack::perspectiveFrustum(-right, right, -top, top, nearDistance, farDistance);
    viewMatrix = MatrixStack::lookingAt(position[0], position[1], position[2], target.x, target.y, target.z, up.x,
                                        up.y, up.z);
}

void CLight::setLight(const float p[4], const float d[4], const float a[4], const float s[4]) {
    // Only the flag changes: OpenGL and active() still hold whatever was enabled before.
    enabled = false;
    std::memcpy(position, p, sizeof position);
    std::memcpy(diffuse, d, sizeof diffuse);
    std::memcpy(ambient, a, sizeof ambient);
    std::memcpy(specular, s, sizeof specular);
    computeMatrices();
}

void CLight::disable() {
    enabled = false;
    // Cleared even when another light was the active one.
    lightInOpenGL = nullptr;
    GLState state(GLState::KEEP);
    state.disable(GL_LIGHTING);
    state.disable(GL_LIGHT0);
}

void CLight::enable() {
    enabled = true;
    lightInOpenGL = this;
    LightState::setLight0Colours(specular, diffuse, ambient);
    LightState::placeLight0(position);
    GLState state(GLState::KEEP);
    state.enable(GL_LIGHTING);
    state.enable(GL_LIGHT0);
}

const float* CLight::getPosition() const { return position; }

void CLight::setPosition(float x, float y, float z, float w) {
    position[0] = x;
    position[1] = y;
    position[2] = z;
    position[3] = w;
    // Listeners run before the matrices are recomputed, so getViewMatrix still returns the old
    // view while they run.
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
