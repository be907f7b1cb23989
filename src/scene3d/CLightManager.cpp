/*
 * Keeps non-owning pointers to lights in a vector and answers queries by 1-based number. Each
 * query goes through getLight, which turns any number outside 1..count into null, so each caller
 * picks its own fallback value.
 */
#include "scene3d/CLightManager.h"

#include "scene3d/CLight.h"

CLightManager::CLightManager() = default;

void CLightManager::addLight(CLight& light) {
    lights.push_back(&light);
    ++count;
}

// Number n sits at index n - 1. Count grows with each push_back, so it matches the vector's size.
CLight* CLightManager::getLight(uint32_t n) const { return (n >= 1 && n <= count) ? lights[n - 1] : nullptr; }

void CLightManager::enableLight(uint32_t n) {
    if (CLight* light = getLight(n)) light->enable();
}

void CLightManager::disableLight(uint32_t n) {
    if (CLight* light = getLight(n)) light->disable();
}

CVector3 CLightManager::getLightPosition(uint32_t n) const {
    const CLight* light = getLight(n);
    if (!light) return CVector3(0, 0, 0);
    const float* p = light->getPosition();
    return CVector3(p[0], p[1], p[2]);
}

matrix4x4f CLightManager::getLightProjectionMatrix(uint32_t n) const {
    if (const CLight* light = getLight(n)) return light->getProjectionMatrix();
    // Only a number above the count falls back to light 1; 0 gives the identity even when lights
    // exist.
    if (count > 0 && n > count) return lights[0]->getProjectionMatrix();
    return matrix4x4f();
}

matrix4x4f CLightManager::getLightViewMatrix(uint32_t n) const {
    if (const CLight* light = getLight(n)) return light->getViewMatrix();
    return matrix4x4f();
}
