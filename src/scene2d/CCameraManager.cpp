/*
 * Stores the addresses of the owners' camera pointer variables and reads them on every call.
 * cameraAt gives null for an index past the list or for a variable that holds null. Every mover
 * and position getter goes through active() or cameraAt, and in that case does nothing or returns
 * the reset detached vector.
 */
#include "scene2d/CCameraManager.h"

#include "scene2d/CCamera2D.h"
#include "render/MatrixStack.h"
#include "core/EngineGlobals.h"

// With no cameras, index 0 is past the list, so active() gives null.
CCameraManager::CCameraManager() : currentCamera(0) {}

void CCameraManager::addCamera(CCamera2D*& camera) {
    cameras.push_back(&camera);
    // The newest camera becomes active: the third one added gets index 2.
    currentCamera = getCameraCount() - 1;
}

void CCameraManager::setCurrentCamera(unsigned int index) {
    if (index < getCameraCount()) currentCamera = index;
}

CCamera2D* CCameraManager::cameraAt(unsigned int index) const {
    return index < getCameraCount() ? *cameras[index] : nullptr;
}

CCamera2D* CCameraManager::active() const { return cameraAt(currentCamera); }

CVector2& CCameraManager::detached() {
    // Reset on every call, so a value written through an earlier reference never shows up in the
    // next read.
    noCameraPosition = CVector2(0, 0);
    return noCameraPosition;
}

void CCameraManager::applyCamera() {
    if (CCamera2D* camera = active()) {
        const CVector2& p = camera->getPosition();
        MatrixStack::translate(p.x, p.y, 0);
    }
}

void CCameraManager::moveRight(float d) {
    if (CCamera2D* camera = active()) camera->moveRight(d);
}

void CCameraManager::moveLeft(float d) {
    if (CCamera2D* camera = active()) camera->moveLeft(d);
}

void CCameraManager::moveDown(float d) {
    if (CCamera2D* camera = active()) camera->moveDown(d);
}

void CCameraManager::moveUp(float d) {
    if (CCamera2D* camera = active()) camera->moveUp(d);
}

CVector2& CCameraManager::getCameraPosition() {
    CCamera2D* camera = active();
    return camera ? camera->getPosition() : detached();
}

CVector2& CCameraManager::getCameraPosition(unsigned int index) {
    CCamera2D* camera = cameraAt(index);
    return camera ? camera->getPosition() : detached();
}

void CCameraManager::move(float dx, float dy) {
    if (CCamera2D* camera = active()) camera->move(dx, dy);
}
